// Drawing into a window bitmap through an origin and a clip, so that a control paints in
// its own coordinates and can never touch a pixel outside the part it was given.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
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

// Blends kept beside the pixels they were made over, each under words that fix the
// coverage and the colour blended: the same blend over the same pixels again is a copy of
// what it gave before. A read-out that counts blends the same few digits at the same
// places again and again.
class BlendMemo {
 public:
  static constexpr int kLargest = 4096;    // pixels of one blend kept at most
  static constexpr int kPixels = 1 << 16;  // pixels of every blend kept, at most: under 600 KB
  // How many blends were copies of one kept, for tests.
  std::uint64_t Recalled() const { return recalled_; }

 private:
  friend class Painter;
  struct Entry {
    std::vector<std::uint64_t> key;
    int width = 0, height = 0;
    std::uint64_t used = 0;
    std::uint64_t epoch = 0;  // the window's damage epoch when beneath was last seen there
    std::vector<Colour> beneath, result;
  };
  std::unordered_map<std::uint64_t, Entry> entries_;  // by a hash of the key
  std::uint64_t clock_ = 0;
  std::uint64_t recalled_ = 0;
  int pixels_ = 0;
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
  // Blend with the image at (0, 0), keeping what area (inside the clip) held before and
  // after in the memo under key, words that fix the coverage and the colour over area, as
  // made at the window's damage epoch.
  void BlendKept(const CaptionImage& image, Colour c, const Rect& area, BlendMemo& memo,
                 std::span<const std::uint64_t> key, std::uint64_t epoch);
  // Copies the blend the memo keeps under key over area, when area lies inside the clip and
  // holds the pixels that blend was made over; false otherwise. At the epoch the blend was
  // made or last recalled at, those pixels are known to be there without looking; with
  // only_known, area holds something else and nothing else is recalled.
  bool Recall(BlendMemo& memo, const Rect& area, std::span<const std::uint64_t> key, std::uint64_t epoch,
              bool only_known = false);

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
