// Composing the damaged part of the window, and nothing that cannot show there: a layer
// that covers the whole damaged part hides every layer behind it and the window's back
// colour, as a child layer does within its parent.
#include "platform/compositor.h"

namespace platform {

const Bitmap& Compositor::Compose(int width, int height, Colour back) {
  if (screen_.Width() != width || screen_.Height() != height) {
    screen_ = Bitmap(width, height, back);
    Damage(screen_.Bounds());
  }
  last_composed_ = damage_.Intersect(screen_.Bounds());
  damage_ = {};
  if (last_composed_.Empty()) return screen_;

  std::size_t rear = layers_.size();  // one past the rearmost layer to paint
  bool covered = false;
  for (std::size_t i = 0; i < layers_.size() && !covered; ++i) {
    const Pane& p = *layers_[i];
    // A hidden layer's picture may not even be decoded yet: it is not asked its size.
    if (p.Visible() && p.Bounds().Contains(last_composed_)) rear = i + 1, covered = true;
  }
  Painter window(screen_, last_composed_);
  if (!covered) window.Fill(last_composed_, back);
  for (std::size_t i = rear; i-- > 0;) {
    if (layers_[i]->Visible()) layers_[i]->Paint(window);
  }
  return screen_;
}

}  // namespace platform
