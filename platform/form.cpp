// Stacking, hit-testing, mouse routing, timer scheduling and composing of the window.
//
// Within one parent there are three depths: at the back the parent's own picture, in
// front of it the labels and shapes, in front of those the child picture layers. Within
// a depth the control listed first is in front. Hidden or disabled labels take no mouse
// events, so a pointer over a disabled label reaches whatever enabled label lies behind
// it, or else the layer itself.
#include "platform/form.h"

#include <algorithm>

namespace platform {

namespace {

struct Rect {
  int l, t, r, b;  // half-open
  Rect Intersect(const Rect& o) const {
    return {std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)};
  }
  bool Empty() const { return l >= r || t >= b; }
  bool Contains(int x, int y) const { return x >= l && y >= t && x < r && y < b; }
};

Rect LayerRect(const PictureBox& p, int ox, int oy) {
  const int x = ox + TwipsToPixels(p.Left()), y = oy + TwipsToPixels(p.Top());
  return {x, y, x + p.PixelWidth(), y + p.PixelHeight()};
}

// Copies the part of src that falls inside clip, with src's (0, 0) at (x, y).
void CopyClipped(Bitmap& dst, const Bitmap& src, int x, int y, const Rect& clip) {
  const Rect r = clip.Intersect({x, y, x + src.Width(), y + src.Height()});
  if (r.Empty()) return;
  BitBlt(dst, r.l, r.t, r.r - r.l, r.b - r.t, src, r.l - x, r.t - y, RasterOp::SrcCopy);
}

void FillClipped(Bitmap& dst, const Rect& area, Colour c) {
  const Rect r = area.Intersect({0, 0, dst.Width(), dst.Height()});
  for (int y = r.t; y < r.b; ++y) std::fill(dst.Row(y) + r.l, dst.Row(y) + r.r, c);
}

// Blends a caption in colour c with its top-left at (x, y), inside clip.
void BlendCaption(Bitmap& dst, const CaptionImage& cap, Colour c, int x, int y, const Rect& clip) {
  const Rect r = clip.Intersect({x, y, x + cap.width, y + cap.height});
  if (r.Empty()) return;
  for (int py = r.t; py < r.b; ++py) {
    Colour* row = dst.Row(py);
    const std::uint8_t* cov = cap.coverage.data() + static_cast<std::size_t>(py - y) * cap.width - x;
    for (int px = r.l; px < r.r; ++px) {
      const unsigned a = cov[px];
      if (a == 0) continue;
      const Colour d = row[px];
      auto mix = [a](unsigned fg, unsigned bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
      row[px] = Rgb(static_cast<std::uint8_t>(mix(RedOf(c), RedOf(d))),
                    static_cast<std::uint8_t>(mix(GreenOf(c), GreenOf(d))),
                    static_cast<std::uint8_t>(mix(BlueOf(c), BlueOf(d))));
    }
  }
}

void DrawLayer(Bitmap& dst, const PictureBox& p, int ox, int oy, const Rect& clip) {
  const Rect outer = LayerRect(p, ox, oy);
  const Rect visible = clip.Intersect(outer);
  if (visible.Empty()) return;
  const int bw = p.BorderWidth();
  if (bw) FillClipped(dst, visible, ResolveColour(kSysWindowFrame));
  const Rect client{outer.l + bw, outer.t + bw, outer.r - bw, outer.b - bw};
  const Rect inner = visible.Intersect(client);
  if (inner.Empty()) return;
  FillClipped(dst, inner, ResolveColour(p.BackColor));
  CopyClipped(dst, p.Image(), client.l, client.t, inner);

  const auto& kids = p.Children();
  // Labels and shapes, back to front.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if (!(*it)->Visible()) continue;
    if (auto* shape = dynamic_cast<const Shape*>(*it)) {
      shape->PaintOnto(dst, client.l, client.t, inner.l, inner.t, inner.r, inner.b);
    } else if (auto* label = dynamic_cast<const Label*>(*it)) {
      if (label->Caption().empty() || !label->GetFont()) continue;
      const Rect lr{client.l + label->PixelLeft(), client.t + label->PixelTop(),
                    client.l + label->PixelLeft() + label->PixelWidth(),
                    client.t + label->PixelTop() + label->PixelHeight()};
      BlendCaption(dst, label->RenderedCaption(), ResolveColour(label->ForeColor()), lr.l, lr.t,
                   inner.Intersect(lr));
    }
  }
  // Child layers, back to front.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if (auto* child = dynamic_cast<const PictureBox*>(*it); child && child->Visible()) {
      DrawLayer(dst, *child, client.l, client.t, inner);
    }
  }
}

// p's outer rectangle is at (ox, oy)-relative place; (x, y) is a window pixel inside it.
Hit HitLayer(PictureBox& p, int ox, int oy, int x, int y) {
  const Rect outer = LayerRect(p, ox, oy);
  const int bw = p.BorderWidth();
  const int cx = outer.l + bw, cy = outer.t + bw;
  for (Control* c : p.Children()) {
    if (auto* child = dynamic_cast<PictureBox*>(c); child && child->Visible()) {
      if (LayerRect(*child, cx, cy).Contains(x, y)) return HitLayer(*child, cx, cy, x, y);
    }
  }
  for (Control* c : p.Children()) {
    if (auto* label = dynamic_cast<Label*>(c);
        label && label->Visible() && label->Enabled() && label->HitsPixel(x - cx, y - cy)) {
      return {label, nullptr, x - cx - label->PixelLeft(), y - cy - label->PixelTop()};
    }
  }
  return {nullptr, &p, x - cx, y - cy};
}

// Window pixel of a layer's client (0, 0).
void ClientOrigin(const PictureBox& p, int& x, int& y) {
  x = 0, y = 0;
  for (const PictureBox* a = &p; a; a = a->Parent()) {
    x += TwipsToPixels(a->Left()) + a->BorderWidth();
    y += TwipsToPixels(a->Top()) + a->BorderWidth();
  }
}

float ToTwips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

}  // namespace

Form::Form(int client_width, int client_height, Colour back_colour)
    : width_(client_width), height_(client_height), back_colour_(back_colour) {}

void Form::Adopt(Control& c, PictureBox* parent) {
  c.form_ = this;
  c.parent_ = parent;
  if (auto* p = dynamic_cast<PictureBox*>(&c)) {
    for (Control* child : p->Children()) Adopt(*child, p);
  }
}

void Form::AddLayer(PictureBox& layer) {
  layers_.push_back(&layer);
  Adopt(layer, nullptr);
  Invalidate();
}

void Form::InvalidateRect(int x, int y, int w, int h) {
  const Rect add = Rect{x, y, x + w, y + h}.Intersect({0, 0, width_, height_});
  if (add.Empty()) return;
  if (damage_.Empty()) {
    damage_ = {add.l, add.t, add.r - add.l, add.b - add.t};
    return;
  }
  const int l = std::min(damage_.x, add.l), t = std::min(damage_.y, add.t);
  const int r = std::max(damage_.x + damage_.w, add.r), b = std::max(damage_.y + damage_.h, add.b);
  damage_ = {l, t, r - l, b - t};
}

void Form::InvalidateControl(const Control& c) {
  const auto* w = dynamic_cast<const Windowless*>(&c);
  if (!w || !c.Parent()) {
    Invalidate();
    return;
  }
  int x, y;
  ClientOrigin(*c.Parent(), x, y);
  InvalidateRect(x + w->PixelLeft(), y + w->PixelTop(), w->PixelWidth(), w->PixelHeight());
}

void Form::InvalidateLayerArea(const PictureBox& layer, int x, int y, int w, int h) {
  int ox, oy;
  ClientOrigin(layer, ox, oy);
  InvalidateRect(ox + x, oy + y, w, h);
}

void Form::AddTimer(Timer& timer) {
  timers_.push_back(&timer);
  timer.form_ = this;
  if (timer.enabled_) Schedule(timer);
}

void Form::Schedule(Timer& t) {
  t.deadline_ = Now() + t.Interval;
  t.sequence_ = ++timer_sequence_;
}

void Form::SetCustomCursor(std::span<const std::uint8_t> image, int hot_x, int hot_y) {
  cursor_image_ = image;
  cursor_hot_x_ = hot_x;
  cursor_hot_y_ = hot_y;
}

void Form::RunLoad() {
  if (Load) Load();
  Invalidate();
}

Hit Form::HitTest(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  for (PictureBox* layer : layers_) {
    if (layer->Visible() && LayerRect(*layer, 0, 0).Contains(x, y)) return HitLayer(*layer, 0, 0, x, y);
  }
  return {};
}

MousePointer Form::CursorAt(int x, int y) const {
  const Hit hit = HitTest(x, y);
  return hit.label ? hit.label->Pointer() : MousePointer::Default;
}

void Form::PointerMove(int x, int y) {
  if (ended_) return;
  const Hit hit = HitTest(x, y);
  const std::int16_t button = button_down_ ? 1 : 0;
  if (hit.label) {
    if (hit.label->MouseMove) hit.label->MouseMove(hit.label->Index(), button, 0, ToTwips(hit.x), ToTwips(hit.y));
  } else if (hit.layer && hit.layer->MouseMove) {
    hit.layer->MouseMove(button, 0, ToTwips(hit.x), ToTwips(hit.y));
  }
}

void Form::PointerPress(int x, int y) {
  if (ended_) return;
  button_down_ = true;
  pressed_ = HitTest(x, y).label;
}

void Form::PointerRelease(int x, int y) {
  if (ended_) return;
  Label* pressed = pressed_;
  pressed_ = nullptr;
  button_down_ = false;
  if (pressed && HitTest(x, y).label == pressed && pressed->Click) pressed->Click(pressed->Index());
}

std::optional<std::int64_t> Form::NextDeadline() const {
  std::optional<std::int64_t> next;
  for (const Timer* t : timers_) {
    if (t->enabled_ && t->Interval > 0 && (!next || t->deadline_ < *next)) next = t->deadline_;
  }
  return next;
}

void Form::FireDueTimers(std::int64_t now) {
  std::vector<Timer*> due;
  for (Timer* t : timers_) {
    if (t->enabled_ && t->Interval > 0 && t->deadline_ <= now) due.push_back(t);
  }
  std::sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) {
    return a->deadline_ != b->deadline_ ? a->deadline_ < b->deadline_ : a->sequence_ < b->sequence_;
  });
  for (Timer* t : due) {
    if (ended_) return;
    // A handler before this one may have stopped or restarted it.
    if (!t->enabled_ || t->deadline_ > now) continue;
    const std::int64_t served = t->deadline_;
    const std::int64_t behind = (now - t->deadline_) / t->Interval;
    t->deadline_ += (behind + 1) * t->Interval;
    if (OnTimerFired) OnTimerFired(*t, served, now);
    if (t->OnTimer) t->OnTimer();
  }
}

const Bitmap& Form::Compose() {
  if (screen_.Width() != width_ || screen_.Height() != height_) {
    screen_ = Bitmap(width_, height_, ResolveColour(back_colour_));
    Invalidate();
  }
  const Rect clip = Rect{damage_.x, damage_.y, damage_.x + damage_.w, damage_.y + damage_.h}.Intersect(
      {0, 0, width_, height_});
  damage_ = {};
  last_composed_ = {};
  if (clip.Empty()) return screen_;
  last_composed_ = {clip.l, clip.t, clip.r - clip.l, clip.b - clip.t};
  // Layers behind one that covers the whole window cannot show.
  std::size_t first_hidden = layers_.size();
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const PictureBox& p = *layers_[i];
    if (!p.Visible()) continue;  // a hidden layer's picture may not even be decoded yet
    const Rect r = LayerRect(p, 0, 0);
    if (r.l <= 0 && r.t <= 0 && r.r >= width_ && r.b >= height_ && p.BorderWidth() == 0) {
      first_hidden = i + 1;
      break;
    }
  }
  if (first_hidden == layers_.size()) FillClipped(screen_, clip, ResolveColour(back_colour_));
  for (std::size_t i = first_hidden; i-- > 0;) {
    if (layers_[i]->Visible()) DrawLayer(screen_, *layers_[i], 0, 0, clip);
  }
  return screen_;
}

}  // namespace platform
