// The one compositor: the damaged part of the window, and composing it from the layers.
#pragma once

#include <vector>

#include "platform/bitmap.h"
#include "platform/painter.h"
#include "platform/rect.h"

namespace platform {

class Compositor {
 public:
  // Stacks a layer behind those stacked before it.
  void Stack(const Pane& layer) { layers_.push_back(&layer); }

  // Marks a rectangle of the window to compose again: one rectangle holds every mark.
  void Damage(const Rect& r) { damage_ = damage_.Union(r); }
  const Rect& Damaged() const { return damage_; }

  // The whole window as it shows now: the damaged part is composed again from the layers
  // over the window's back colour; the rest is kept from before.
  const Bitmap& Compose(int width, int height, Colour back);
  // The part of the window the last Compose drew anew: all a host has to present.
  const Rect& LastComposed() const { return last_composed_; }

 private:
  std::vector<const Pane*> layers_;  // front first
  Rect damage_{0, 0, 1 << 20, 1 << 20};
  Rect last_composed_;
  Bitmap screen_;
};

}  // namespace platform
