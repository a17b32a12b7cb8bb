// The one rectangle of the toolkit: bitmaps, damage, hit-testing and layers all use it.
#pragma once

#include <algorithm>

namespace platform {

// x, y is the top-left pixel; the rectangle holds width x height pixels from there. A
// rectangle with no width or no height is empty, wherever it lies.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;

  static constexpr Rect FromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
  }
  constexpr int Right() const { return x + width; }    // one past the last column
  constexpr int Bottom() const { return y + height; }  // one past the last row
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < Right() && py < Bottom(); }
  // Whether every pixel of r lies inside; an empty r lies inside anything.
  constexpr bool Contains(const Rect& r) const {
    return r.Empty() || (r.x >= x && r.y >= y && r.Right() <= Right() && r.Bottom() <= Bottom());
  }
  // The pixels in both; empty when they do not meet.
  constexpr Rect Intersect(const Rect& r) const {
    const Rect i =
        FromEdges(std::max(x, r.x), std::max(y, r.y), std::min(Right(), r.Right()), std::min(Bottom(), r.Bottom()));
    return i.Empty() ? Rect{} : i;
  }
  // The smallest rectangle that holds both; an empty one adds nothing.
  constexpr Rect Union(const Rect& r) const {
    if (r.Empty()) return Empty() ? Rect{} : *this;
    if (Empty()) return r;
    return FromEdges(std::min(x, r.x), std::min(y, r.y), std::max(Right(), r.Right()), std::max(Bottom(), r.Bottom()));
  }
  constexpr Rect Translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
