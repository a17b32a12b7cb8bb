// The one compositor: the damaged part of the window, and composing it from the layers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/rect.h"

namespace platform {

class Compositor {
 public:
  // Marks a rectangle of the window (already cut to it) to compose again.
  void Damage(const Rect& r) {
    damage_ = damage_.Union(r);
    ++epoch_;
    epoch_label_ = nullptr;
    alone_ = nullptr;
  }
  // Marks r, where the caption of label changed, to compose again. (x, y) is where the
  // label's parent's client area lies on the window; `bare` says nothing is painted over r
  // after the label.
  void DamageCaption(const Rect& r, const Label& label, int x, int y, bool bare);
  const Rect& Damaged() const { return damage_; }
  // Changes with every damage except a label's caption changes in a row: while it stays,
  // what lies beneath that label's caption on the window stays as it was.
  std::uint64_t Epoch() const { return epoch_; }

  // The whole window as it shows now: the damaged part is composed again from the layers
  // (listed front first) over the window's back colour; the rest is kept from before.
  const Bitmap& Compose(int width, int height, Colour back, const std::vector<PictureBox*>& layers);
  // The part of the window the last Compose drew anew.
  const Rect& LastComposed() const { return last_composed_; }

 private:
  Rect damage_{0, 0, 1 << 20, 1 << 20};
  Rect last_composed_;
  Bitmap screen_;
  std::uint64_t epoch_ = 0;
  const Label* epoch_label_ = nullptr;  // whose caption changes keep the epoch
  // The label whose caption made all the damage since the last compose, with nothing over
  // it, and where its parent's client area lies; null otherwise.
  const Label* alone_ = nullptr;
  int alone_x_ = 0, alone_y_ = 0;
};

}  // namespace platform
