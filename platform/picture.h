// Decoding the embedded picture files.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace platform {

// Decodes a PNG into a Bitmap. Returns null and says why on stderr when the bytes are not
// a picture it can read.
std::shared_ptr<const Bitmap> DecodePicture(std::span<const std::uint8_t> file, const char* name);

// A picture that may still be decoding. Whoever first needs its pixels waits for them;
// until then the decoding holds nobody up. It decodes on a thread of its own, or, where
// there are no threads, on the spot when first needed.
class PendingPicture {
 public:
  using Decoder = std::function<std::shared_ptr<const Bitmap>()>;
  enum class Decoding { OnItsOwnThread, WhenFirstNeeded };

  PendingPicture() : PendingPicture(std::shared_ptr<const Bitmap>()) {}
  // A picture already in memory.
  PendingPicture(std::shared_ptr<const Bitmap> ready);
  // A decoding already under way.
  PendingPicture(std::shared_future<std::shared_ptr<const Bitmap>> decoding) : picture_(std::move(decoding)) {}
  static PendingPicture Start(Decoder decode, Decoding how);

  // The picture, once decoded (null when there is none); the first call may wait.
  const std::shared_ptr<const Bitmap>& Get() const { return picture_.get(); }
  // Whether Get would return at once.
  bool Ready() const;

 private:
  std::shared_future<std::shared_ptr<const Bitmap>> picture_;
};

// A picture with transparency (the cursor, the icon): 0xAARRGGBB per pixel.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
// Empty, with a line on stderr, when the bytes are not a picture it can read.
RgbaPicture DecodeRgbaPicture(std::span<const std::uint8_t> file, const char* name);

}  // namespace platform
