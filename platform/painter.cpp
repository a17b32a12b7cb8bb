// The painter's clipped drawing operations.
#include "platform/painter.h"

#include <algorithm>
#include <cstring>

namespace platform {

Painter Painter::Within(const Rect& area) const { return Painter(target_, OnTarget(area), x_ + area.x, y_ + area.y); }

void Painter::Fill(const Rect& r, Colour c) {
  const Rect t = OnTarget(r);
  if (t.Empty()) return;
  Colour* row = target_->Write(t);
  for (int i = 0; i < t.height; ++i, row += target_->Width()) std::fill_n(row, t.width, c);
}

void Painter::FillAround(const Rect& r, Colour c) {
  const Rect keep = OnTarget(r);
  if (keep == clip_) return;  // r covers all there is to fill
  if (keep.Empty()) {
    Fill(Clip(), c);
    return;
  }
  // Above, below, then left and right of what is kept.
  const Rect parts[] = {Rect::FromEdges(clip_.x, clip_.y, clip_.Right(), keep.y),
                        Rect::FromEdges(clip_.x, keep.Bottom(), clip_.Right(), clip_.Bottom()),
                        Rect::FromEdges(clip_.x, keep.y, keep.x, keep.Bottom()),
                        Rect::FromEdges(keep.Right(), keep.y, clip_.Right(), keep.Bottom())};
  for (const Rect& part : parts) Fill(part.Translated(-x_, -y_), c);
}

void Painter::MaskNot(const Rect& r, Colour pen) {
  const Rect t = OnTarget(r);
  if (t.Empty()) return;
  const Colour keep = ~pen & 0x00FFFFFFu;
  Colour* row = target_->Write(t);
  for (int i = 0; i < t.height; ++i, row += target_->Width()) {
    for (int x = 0; x < t.width; ++x) row[x] &= keep;
  }
}

void Painter::Copy(const Bitmap& src, int x, int y) {
  const Rect t = OnTarget(src.Bounds().Translated(x, y));
  if (t.Empty()) return;
  if (&src == target_) {  // the block may overlap itself
    BitBlt(*target_, t.x, t.y, t.width, t.height, src, t.x - x - x_, t.y - y - y_, RasterOp::SrcCopy);
    return;
  }
  // The rows straight across: a tick composes a few dozen short ones.
  const std::size_t row_bytes = static_cast<std::size_t>(t.width) * sizeof(Colour);
  const std::size_t to_pitch = static_cast<std::size_t>(target_->Width());
  const std::size_t from_pitch = static_cast<std::size_t>(src.Width());
  Colour* to = target_->Write(t);
  const Colour* from = src.Row(t.y - y - y_) + (t.x - x - x_);
  for (int i = 0; i < t.height; ++i, to += to_pitch, from += from_pitch) std::memcpy(to, from, row_bytes);
}

// The three channels of a colour in 16-bit lanes of one word (red lowest), so that one
// multiplication weighs all three.
constexpr std::uint64_t Spread(Colour c) {
  return (c & 0xFFu) | (static_cast<std::uint64_t>(c & 0xFF00u) << 8) |
         (static_cast<std::uint64_t>(c & 0xFF0000u) << 16);
}

void Painter::BlendOver(const CaptionImage& image, Colour c, const Rect& t, int left, int top) {
  const Colour solid = Rgb(RedOf(c), GreenOf(c), BlueOf(c));
  const std::uint64_t pen = Spread(solid);
  constexpr std::uint64_t kLanes = 0x00FF00FF00FFull;
  Colour* row = target_->Write(t) - t.x;
  for (int py = t.y; py < t.Bottom(); ++py, row += target_->Width()) {
    const std::uint8_t* cov = image.coverage.data() + static_cast<std::size_t>(py - top) * image.width;
    for (int px = t.x; px < t.Right(); ++px) {
      const unsigned a = cov[px - left];
      if (a == 0) continue;
      if (a == 255) {  // the inside of a stroke: the colour itself
        row[px] = solid;
        continue;
      }
      // Per channel (pen * a + beneath * (255 - a) + 127) / 255, each at most 65152, so no
      // lane carries into the next; v / 255 is (v + 1 + v / 256) / 256 over that range.
      const std::uint64_t v = pen * a + Spread(row[px]) * (255 - a) + 0x007F007F007Full;
      const std::uint64_t q = ((v + 0x000100010001ull + ((v >> 8) & kLanes)) >> 8) & kLanes;
      row[px] = static_cast<Colour>((q & 0xFFu) | ((q >> 8) & 0xFF00u) | ((q >> 16) & 0xFF0000u));
    }
  }
}

void Painter::Blend(const CaptionImage& image, Colour c, int x, int y) {
  const Rect t = OnTarget(Rect{x, y, image.width, image.height});
  if (!t.Empty()) BlendOver(image, c, t, x + x_, y + y_);
}

}  // namespace platform
