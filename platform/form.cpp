// Mouse routing and the timers of the window. Hit-testing is a walk of the tree from the
// client area (platform/controls.cpp): hidden or disabled labels take no mouse events, so
// a pointer over a disabled label reaches whatever enabled label lies behind it, or else
// the layer itself.
#include "platform/form.h"

#include <algorithm>

namespace platform {

namespace {
float ToTwips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }
}  // namespace

Form::Form(int client_width, int client_height, Colour back_colour)
    : width_(client_width), height_(client_height), client_(*this, back_colour) {}

// Layers stack in the order they are added, the first in front.
void Form::AddLayer(PictureBox& layer) {
  client_.Add(layer);
  Invalidate();
}

void Form::AddTimer(Timer& timer) { timers_.Add(timer); }

void Form::FireDueTimers(std::int64_t now) {
  timers_.FireDue(
      now, [this] { return ended_; }, OnTimerFired);
  keyboard_.Settle();
}

void Form::SetCustomCursor(std::span<const std::uint8_t> image, int hot_x, int hot_y) {
  cursor_image_ = image;
  cursor_hot_x_ = hot_x;
  cursor_hot_y_ = hot_y;
}

void Form::RunLoad() {
  if (Load) Load();
  Invalidate();
  keyboard_.Settle();
}

Hit Form::HitTest(int x, int y) const {
  if (!Bounds().Contains(x, y)) return {};
  const Hit hit = const_cast<ClientArea&>(client_).HitClient(x, y);
  // HitClient answers with the client area itself when no layer takes the point, so that case
  // becomes an empty hit, as for a point outside the window.
  return hit.layer == &client_ ? Hit{} : hit;  // the bare window is no layer's
}

MousePointer Form::CursorAt(int x, int y) const {
  const Hit hit = HitTest(x, y);
  return hit.label ? hit.label->Pointer() : MousePointer::Default;
}

std::pair<int, int> Form::BarePoint() const {
  // Null when a label or the bare window lies at the centre; any layer will then do below.
  const PictureBox* front = HitTest(width_ / 2, height_ / 2).layer;
  for (const int inset : {0, 1, 2, 4, 8, 16, 32}) {
    // The four corners are tried at growing insets: in a 640 by 480 window, inset 4 gives x 4 or
    // 635 and y 4 or 475.
    const int right = width_ - 1 - inset, bottom = height_ - 1 - inset;
    for (const auto& [x, y] :
         {std::pair{inset, inset}, std::pair{right, inset}, std::pair{inset, bottom}, std::pair{right, bottom}}) {
      const Hit hit = HitTest(x, y);
      if (!hit.label && hit.layer && (hit.layer == front || !front)) return {x, y};
    }
  }
  return {width_ / 2, height_ / 2};
}

void Form::PointerMove(int x, int y) {
  if (ended_) return;
  keyboard_.PointerMoved();
  const Hit hit = HitTest(x, y);
  const std::int16_t button = button_down_ ? 1 : 0;
  if (hit.label) {
    // A label without a handler still swallows the move; the layer beneath is not told.
    if (hit.label->MouseMove) hit.label->MouseMove(hit.label->Index(), button, 0, ToTwips(hit.x), ToTwips(hit.y));
  } else if (hit.layer && hit.layer->MouseMove) {
    hit.layer->MouseMove(button, 0, ToTwips(hit.x), ToTwips(hit.y));
  }
  keyboard_.Settle();
}

void Form::PointerPress(int x, int y) {
  if (ended_) return;
  button_down_ = true;
  pressed_ = HitTest(x, y).label;
  keyboard_.Settle();
}

void Form::PointerRelease(int x, int y) {
  if (ended_) return;
  // The press is forgotten before Click runs, so a handler that comes back into the form finds the
  // button up. A label hidden or disabled since the press fails the hit test and gets no click.
  Label* pressed = pressed_;
  pressed_ = nullptr;
  button_down_ = false;
  if (pressed && HitTest(x, y).label == pressed && pressed->Click) pressed->Click(pressed->Index());
  keyboard_.Settle();
}

void Form::PressKey(Key key) {
  if (ended_) return;
  keyboard_.Press(key);
  keyboard_.Settle();
}

void VirtualClock::Advance(Form& form, std::int64_t ms) {
  const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
  while (!form.Ended()) {
    const auto next = form.NextDeadline();
    if (!next || *next > target) break;
    // The clock stops at each deadline in turn: from 100, advancing 50 with a timer due at 120
    // fires it at 120 and ends at 150. An overdue deadline never turns the clock back.
    now_ = std::max(now_, *next);
    form.FireDueTimers(now_);
  }
  now_ = target;
}

}  // namespace platform
