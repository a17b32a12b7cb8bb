// Drawing into a window bitmap through an origin and a clip, so that a control paints in
// its own coordinates and can never touch a pixel outside the part it was given.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/rect.h"

namespace platform {

// Text as coverage 0..255 per pixel, to blend in a colour.
struct CaptionImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

class Painter {
 public:
  // Draws into target inside clip (target pixels), with the origin at target's (0, 0).
  Painter(Bitmap& target, const Rect& clip) : target_(&target), clip_(clip.Intersect(target.Bounds())) {}

  // A painter whose origin is (area.x, area.y) of this one and whose clip is narrowed to area.
  Painter Within(const Rect& area) const;

  // The clip in this painter's own coordinates.
  Rect Clip() const { return clip_.Translated(-x_, -y_); }
  bool Empty() const { return clip_.Empty(); }

  void Fill(const Rect& r, Colour c);
  // Fills the clip except r: what shows around a picture that covers r.
  void FillAround(const Rect& r, Colour c);
  // Each pixel becomes itself AND NOT pen.
  void MaskNot(const Rect& r, Colour pen);
  // src with its (0, 0) at (x, y).
  void Copy(const Bitmap& src, int x, int y);
  // c over what lies beneath, by the image's coverage, with its top-left at (x, y).
  void Blend(const CaptionImage& image, Colour c, int x, int y);

 private:
  Painter(Bitmap* target, const Rect& clip, int x, int y) : target_(target), clip_(clip), x_(x), y_(y) {}
  // r in target pixels, cut to the clip.
  Rect OnTarget(const Rect& r) const { return r.Translated(x_, y_).Intersect(clip_); }
  // Blends over t (target pixels) with the image's (0, 0) at (left, top) of the target.
  void BlendOver(const CaptionImage& image, Colour c, const Rect& t, int left, int top);

  Bitmap* target_;
  Rect clip_;  // target pixels
  int x_ = 0, y_ = 0;
};

}  // namespace platform
