// Bitmap storage and the clipped block transfer.
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

namespace platform {

Bitmap::Bitmap(int width, int height, Colour fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill & 0x00FFFFFF) {}

void Bitmap::Fill(Colour c) {
  if (!Empty()) std::fill_n(Write(Bounds()), pixels_.size(), c & 0x00FFFFFF);
}

namespace {

// One row of each operation, written so the compiler can vectorise it.
void RowAnd(Colour* d, const Colour* s, int n) {
  for (int i = 0; i < n; ++i) d[i] &= s[i];
}
void RowMergePaint(Colour* d, const Colour* s, int n) {
  for (int i = 0; i < n; ++i) d[i] = (d[i] | ~s[i]) & 0x00FFFFFFu;
}

}  // namespace

bool BitBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, RasterOp op) {
  if (w <= 0 || h <= 0) return false;
  // Clip in 64 bits: positions and sizes may be anything an int holds.
  long long left = 0, top = 0, right = w, bottom = h;  // offsets within the block
  left = std::max({left, -static_cast<long long>(x), -static_cast<long long>(sx)});
  top = std::max({top, -static_cast<long long>(y), -static_cast<long long>(sy)});
  right = std::min({right, static_cast<long long>(dst.Width()) - x, static_cast<long long>(src.Width()) - sx});
  bottom = std::min({bottom, static_cast<long long>(dst.Height()) - y, static_cast<long long>(src.Height()) - sy});
  if (left >= right || top >= bottom) return false;
  // Within one picture the block may overlap itself: read it whole before writing.
  if (&dst == &src) {
    const Bitmap copy = src;
    return BitBlt(dst, x, y, w, h, copy, sx, sy, op);
  }

  const int n = static_cast<int>(right - left);
  const std::size_t pitch = static_cast<std::size_t>(dst.Width()), src_pitch = static_cast<std::size_t>(src.Width());
  Colour* d = dst.Write({static_cast<int>(x + left), static_cast<int>(y + top), n, static_cast<int>(bottom - top)});
  const Colour* s = src.Row(static_cast<int>(sy + top)) + (sx + left);
  for (long long j = top; j < bottom; ++j, d += pitch, s += src_pitch) {
    switch (op) {
      case RasterOp::SrcCopy:
        std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(Colour));
        break;
      case RasterOp::SrcAnd:
        RowAnd(d, s, n);
        break;
      case RasterOp::MergePaint:
        RowMergePaint(d, s, n);
        break;
    }
  }
  return true;
}

}  // namespace platform
