// The one compositor: the damaged part of the window, and composing it from the layers.
#pragma once

#include <vector>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/rect.h"

namespace platform {

class Compositor {
 public:
  // Marks a rectangle of the window (already cut to it) to compose again.
  void Damage(const Rect& r) { damage_ = damage_.Union(r); }
  const Rect& Damaged() const { return damage_; }

  // The whole window as it shows now: the damaged part is composed again from the layers
  // (listed front first) over the window's back colour; the rest is kept from before.
  const Bitmap& Compose(int width, int height, Colour back, const std::vector<PictureBox*>& layers);
  // The part of the window the last Compose drew anew.
  const Rect& LastComposed() const { return last_composed_; }

 private:
  Rect damage_{0, 0, 1 << 20, 1 << 20};
  Rect last_composed_;
  Bitmap screen_;
};

}  // namespace platform
