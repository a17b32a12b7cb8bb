// The one compositor: the damaged part of the window, and the screen's bitmap that the
// window's client area is composed into.
#pragma once

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/rect.h"

namespace platform {

class Compositor {
 public:
  // Marks a rectangle of the window to compose again: one rectangle holds every mark.
  void Damage(const Rect& r) { damage_ = damage_.Union(r); }
  const Rect& Damaged() const { return damage_; }

  // The whole window as it shows now: the damaged part is painted again from the client
  // area, the root of the window's tree; the rest is kept from before.
  const Bitmap& Compose(const PictureBox& client);
  // The part of the window the last Compose drew anew: all a host has to present.
  const Rect& LastComposed() const { return last_composed_; }

 private:
  Rect damage_{0, 0, 1 << 20, 1 << 20};
  Rect last_composed_;
  Bitmap screen_;
};

}  // namespace platform
