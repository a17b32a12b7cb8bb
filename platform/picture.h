// Decoding the embedded picture files.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace platform {

// Decodes a PNG into a Bitmap. Returns null and says why on stderr when the bytes are not
// a picture it can read.
std::shared_ptr<const Bitmap> DecodePicture(std::span<const std::uint8_t> file, const char* name);

// A picture with transparency (the cursor, the icon): 0xAARRGGBB per pixel.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
// Empty, with a line on stderr, when the bytes are not a picture it can read.
RgbaPicture DecodeRgbaPicture(std::span<const std::uint8_t> file, const char* name);

}  // namespace platform
