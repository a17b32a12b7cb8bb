// Pictures in memory and the block transfer that every frame of the game is made of.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/rect.h"

namespace platform {

// A colour as the game stores it: 0x00BBGGRR (red in the low byte).
using Colour = std::uint32_t;

constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr std::uint8_t RedOf(Colour c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t GreenOf(Colour c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BlueOf(Colour c) { return static_cast<std::uint8_t>(c >> 16); }

constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kBlack = 0x00000000;

// Width x height pixels, row after row, each 0x00BBGGRR; the top byte stays 0.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Colour fill = kWhite);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  bool Contains(int x, int y) const { return Bounds().Contains(x, y); }

  Colour At(int x, int y) const { return pixels_[Index(x, y)]; }
  const Colour* Row(int y) const { return pixels_.data() + Index(0, y); }
  const std::vector<Colour>& Pixels() const { return pixels_; }

  // Every way of writing notes what it touched, so that whatever draws into a layer's
  // image shows at the layer's Refresh.
  void Set(int x, int y, Colour c) { *Write({x, y, 1, 1}) = c & 0x00FFFFFF; }
  void Fill(Colour c);
  // A row to write into, noted as written whole.
  Colour* Row(int y) { return Write({0, y, width_, 1}); }
  // The pixels of r (inside the bitmap, not empty) to write into: r's top-left pixel, its
  // rows Width() apart. r is noted as written.
  Colour* Write(const Rect& r) {
    written_ = written_.Union(r);
    return pixels_.data() + Index(r.x, r.y);
  }
  // The rectangle written since it was last taken, and forgets it; empty when nothing was.
  Rect TakeWritten() { return std::exchange(written_, Rect{}); }

  friend bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Colour> pixels_;
  Rect written_;
};

enum class RasterOp {
  SrcCopy,     // dest = src
  SrcAnd,      // dest = dest AND src
  MergePaint,  // dest = dest OR (NOT src)
};

// Copies a w x h block from src at (sx, sy) to dst at (x, y), combining bit by bit over
// the 24-bit colour. Only destination pixels that lie inside dst and whose source pixel
// lies inside src change; everything else in the rectangle keeps its value. A block with
// no width or height changes nothing. Returns whether any pixel was written.
bool BitBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, RasterOp op);

}  // namespace platform
