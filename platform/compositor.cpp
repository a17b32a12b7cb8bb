// Composing the damaged part of the window, and nothing that cannot show there: a layer
// that covers the whole damaged part hides every layer behind it and the window's back
// colour, as a child layer does within its parent.
#include "platform/compositor.h"

namespace platform {

void Compositor::DamageCaption(const Rect& r, const Label& label, int x, int y, bool bare) {
  // A caption's change leaves what lies beneath it alone, though not beneath another's.
  if (&label != epoch_label_) ++epoch_, epoch_label_ = &label;
  if (damage_.Empty()) {
    alone_ = bare ? &label : nullptr;
    alone_x_ = x, alone_y_ = y;
  } else if (alone_ != &label || !bare) {
    alone_ = nullptr;
  }
  damage_ = damage_.Union(r);
}

const Bitmap& Compositor::Compose(int width, int height, Colour back, const std::vector<PictureBox*>& layers) {
  if (screen_.Width() != width || screen_.Height() != height) {
    screen_ = Bitmap(width, height, ResolveColour(back));
    Damage(screen_.Bounds());
  }
  last_composed_ = damage_.Intersect(screen_.Bounds());
  damage_ = {};
  const Label* alone = alone_;
  alone_ = nullptr;
  if (last_composed_.Empty()) return screen_;

  Painter window(screen_, last_composed_);
  // Only a caption changed, and nothing lies over it: the label alone may show it.
  if (alone && alone->PaintAlone(window.Within({alone_x_, alone_y_, 1 << 20, 1 << 20}),
                                 last_composed_.Translated(-alone_x_, -alone_y_), epoch_)) {
    return screen_;
  }
  std::size_t rear = layers.size();  // one past the rearmost layer to paint
  bool covered = false;
  for (std::size_t i = 0; i < layers.size() && !covered; ++i) {
    const PictureBox& p = *layers[i];
    // A hidden layer's picture may not even be decoded yet: it is not asked its size.
    if (p.Visible() && p.Bounds().Contains(last_composed_)) rear = i + 1, covered = true;
  }
  if (!covered) window.Fill(last_composed_, ResolveColour(back));
  for (std::size_t i = rear; i-- > 0;) {
    if (layers[i]->Visible()) layers[i]->Paint(window);
  }
  return screen_;
}

}  // namespace platform
