// Composing the damaged part of the window, and nothing else.
#include "platform/compositor.h"

#include "platform/painter.h"

namespace platform {

const Bitmap& Compositor::Compose(const PictureBox& client) {
  const Rect window = client.Bounds();
  if (screen_.Width() != window.width || screen_.Height() != window.height) {
    screen_ = Bitmap(window.width, window.height);
    Damage(screen_.Bounds());
  }
  last_composed_ = damage_.Intersect(screen_.Bounds());
  damage_ = {};
  if (last_composed_.Empty()) return screen_;
  Painter painter(screen_, last_composed_);
  client.PaintClient(painter);
  return screen_;
}

}  // namespace platform
