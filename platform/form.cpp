// Hit-testing, mouse routing, and where a change shows on the window.
//
// Within one parent there are three depths: at the back the parent's own picture, in
// front of it the labels and shapes, in front of those the child picture layers. Within
// a depth the control listed first is in front. Hidden or disabled labels take no mouse
// events, so a pointer over a disabled label reaches whatever enabled label lies behind
// it, or else the layer itself.
#include "platform/form.h"

namespace platform {

namespace {
float ToTwips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }
}  // namespace

Form::Form(int client_width, int client_height, Colour back_colour)
    : width_(client_width), height_(client_height), back_colour_(back_colour) {}

void Form::AddLayer(PictureBox& layer) {
  layers_.push_back(&layer);
  compositor_.Stack(layer);
  static_cast<Control&>(layer).Attach(this, nullptr);
  Invalidate();
  HitAreaChanged();
}

void Form::AddTimer(Timer& timer) {
  timer.form_ = this;
  timers_.Add(timer, Now());
}

void Form::FireDueTimers(std::int64_t now) {
  timers_.FireDue(
      now, [this] { return ended_; }, OnTimerFired);
  keyboard_.Settle();
}

void Form::DamageInParent(const Control& c, const Rect& r) {
  if (r.Empty() || compositor_.Damaged().Contains(Bounds()) || !c.OnScreen()) return;
  // Whether a control in front of the area (in the same pixels as its bounds) hides all of
  // it: only layers do, and one whose picture is still decoding is not waited for here.
  auto covers = [](const Control& front, const Rect& area) {
    return front.Visible() && front.Windowed() && front.Measured() && front.Bounds().Contains(area);
  };
  // From c's parent outwards: cut to each parent's client area, unless a child layer listed
  // before the one it lies in covers it, then on into the pixels of the parent's parent.
  Rect area = r;
  const Control* self = &c;
  for (const PictureBox* p = c.Parent(); p; self = p, p = p->Parent()) {
    area = area.Intersect(p->Image().Bounds());
    for (const Control* sibling : p->WindowedChildren()) {
      if (sibling == self) break;
      if (covers(*sibling, area)) return;
    }
    const Rect outer = p->Bounds();
    area = area.Translated(outer.x + p->BorderWidth(), outer.y + p->BorderWidth());
  }
  area = area.Intersect(Bounds());
  if (area.Empty()) return;
  for (const PictureBox* layer : layers_) {
    if (layer == self) break;
    if (covers(*layer, area)) return;
  }
  compositor_.Damage(area);
}

void Form::DamageLayerClient(const PictureBox& layer, const Rect& r) {
  const Rect outer = layer.Bounds();
  DamageInParent(
      layer,
      r.Intersect(layer.Image().Bounds()).Translated(outer.x + layer.BorderWidth(), outer.y + layer.BorderWidth()));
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
  Hit hit;
  for (PictureBox* layer : layers_) {
    if (layer->TakesPointer(x, y, hit)) return hit;
  }
  return {};
}

MousePointer Form::CursorAt(int x, int y) const {
  const Hit hit = HitTest(x, y);
  return hit.label ? hit.label->Pointer() : MousePointer::Default;
}

void Form::PointerMove(int x, int y) {
  if (ended_) return;
  keyboard_.PointerMoved();
  const Hit hit = HitTest(x, y);
  const std::int16_t button = button_down_ ? 1 : 0;
  if (hit.label) {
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

}  // namespace platform
