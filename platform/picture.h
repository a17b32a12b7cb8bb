// Decoding the embedded picture files into Bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/bitmap.h"

namespace platform {

// Decodes a PNG (or any format the image library knows) into a Bitmap. Returns null and
// says why on stderr when the bytes are not a picture.
std::shared_ptr<const Bitmap> DecodePicture(std::span<const std::uint8_t> file, const char* name);

}  // namespace platform
