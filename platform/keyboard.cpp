// The keyboard focus: which labels are hotspots, the order Tab walks them in, the nearest
// one in an arrow's direction, and the pointer events that stand in for the mouse.
#include "platform/keyboard.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/controls.h"
#include "platform/form.h"

namespace platform {

namespace {

// A pixel of the label that hit-testing gives to the label: its centre when nothing lies
// over that, else the first such pixel row by row.
std::optional<std::pair<int, int>> ReachedAt(const Form& form, const Label& label, const Rect& place) {
  const Rect shown = place.Intersect({0, 0, form.ClientWidth(), form.ClientHeight()});
  if (shown.Empty()) return std::nullopt;
  const int cx = place.x + place.width / 2, cy = place.y + place.height / 2;
  if (shown.Contains(cx, cy) && form.HitTest(cx, cy).label == &label) return std::pair{cx, cy};
  for (int y = shown.y; y < shown.Bottom(); ++y) {
    for (int x = shown.x; x < shown.Right(); ++x) {
      if (form.HitTest(x, y).label == &label) return std::pair{x, y};
    }
  }
  return std::nullopt;
}

// The front-most visible child layer of a layer, or null.
PictureBox* FrontLayer(const PictureBox& layer) {
  for (Control* c : layer.Children()) {
    if (c->Windowed() && c->Visible()) return static_cast<PictureBox*>(c);
  }
  return nullptr;
}

// The hotspots among a visible control and everything in it.
void Collect(const Form& form, Control& c, std::vector<Hotspot>& out) {
  if (c.Windowed()) {
    for (Control* child : static_cast<PictureBox&>(c).Children()) {
      if (child->Visible()) Collect(form, *child, out);
    }
    return;
  }
  auto* label = dynamic_cast<Label*>(&c);
  if (!label || !label->Enabled() || (!label->Click && !label->MouseMove)) return;
  const Rect place = label->OnWindow();
  if (const auto at = ReachedAt(form, *label, place)) out.push_back({label, place, at->first, at->second});
}

struct Centre {
  long x, y;
};
Centre CentreOf(const Rect& r) { return {2L * r.x + r.width, 2L * r.y + r.height}; }  // doubled: whole numbers

}  // namespace

const PictureBox* KeyboardFocus::ScreenInFront() const {
  const PictureBox* screen = &form_.Client();
  while (const PictureBox* front = FrontLayer(*screen)) screen = front;
  return screen;
}

std::vector<Hotspot> KeyboardFocus::Hotspots() const {
  std::vector<Hotspot> out;
  // The front-most visible layer of the window and every layer in it.
  if (PictureBox* top = FrontLayer(form_.Client())) Collect(form_, *top, out);
  std::stable_sort(out.begin(), out.end(), [](const Hotspot& a, const Hotspot& b) {
    return a.place.y != b.place.y ? a.place.y < b.place.y : a.place.x < b.place.x;
  });
  return out;
}

void KeyboardFocus::Press(Key key) {
  std::vector<Hotspot> hotspots = Hotspots();
  auto at = std::find_if(hotspots.begin(), hotspots.end(), [&](const Hotspot& h) { return h.label == focus_; });
  if (!keys_) {
    // Back from the mouse: resume from the hotspot last focused if it is still one.
    keys_ = true;
    lit_ = false;
    if (at == hotspots.end()) focus_ = nullptr;
  }
  if (hotspots.empty()) return;
  const bool focused = at != hotspots.end();
  switch (key) {
    case Key::Tab:
      MoveTo(!focused || at + 1 == hotspots.end() ? hotspots.front() : *(at + 1));
      break;
    case Key::BackTab:
      MoveTo(!focused || at == hotspots.begin() ? hotspots.back() : *(at - 1));
      break;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
      if (!focused) {
        MoveTo(hotspots.front());
        break;
      }
      // The nearest centre beyond the focused hotspot's edge on that side, a step aside
      // counting twice a step ahead; none there keeps the focus where it is.
      const Rect& p = at->place;
      const Centre from = CentreOf(p);
      const Hotspot* best = nullptr;
      long best_distance = std::numeric_limits<long>::max();
      for (const Hotspot& h : hotspots) {
        const Centre to = CentreOf(h.place);
        const bool beyond = key == Key::Left    ? to.x < 2L * p.x
                            : key == Key::Right ? to.x > 2L * p.Right()
                            : key == Key::Up    ? to.y < 2L * p.y
                                                : to.y > 2L * p.Bottom();
        const bool across = key == Key::Left || key == Key::Right;
        const long distance =
            std::labs(across ? to.x - from.x : to.y - from.y) + 2 * std::labs(across ? to.y - from.y : to.x - from.x);
        if (!beyond || distance >= best_distance) continue;
        best = &h;
        best_distance = distance;
      }
      if (best) MoveTo(*best);
      break;
    }
    case Key::Enter:
    case Key::Space:
      if (focused) Click(*at);
      break;
    case Key::Escape:
      break;  // ends nothing and loses nothing
  }
}

bool KeyboardFocus::FocusOn(const Label& label) {
  for (const Hotspot& h : Hotspots()) {
    if (h.label != &label) continue;
    keys_ = true;
    if (focus_ != h.label || !lit_) MoveTo(h);
    return true;
  }
  return false;
}

bool KeyboardFocus::Activate(const Label& label) {
  for (const Hotspot& h : Hotspots()) {
    if (h.label != &label) continue;
    keys_ = true;
    if (focus_ != h.label) {
      focus_ = h.label;
      place_ = h.place;
      screen_ = ScreenInFront();
      lit_ = false;
    }
    Click(h);
    Settle(true);
    return true;
  }
  return false;
}

void KeyboardFocus::PointerMoved() {
  if (injecting_) return;
  keys_ = false;
  lit_ = false;
}

void KeyboardFocus::Settle(bool after_key) {
  if (injecting_ || !focus_) return;
  if (ScreenInFront() != screen_) {
    focus_ = nullptr;
    lit_ = false;
    return;
  }
  // While the pointer has control the next key looks again.
  if (!keys_) return;
  const std::vector<Hotspot> hotspots = Hotspots();
  if (std::any_of(hotspots.begin(), hotspots.end(), [&](const Hotspot& h) { return h.label == focus_; })) return;
  focus_ = nullptr;
  lit_ = false;
  if (hotspots.empty()) return;
  // The next in reading order from the place the focus had (one at the same corner too).
  const Rect was = place_;
  auto next = std::find_if(hotspots.begin(), hotspots.end(), [&](const Hotspot& h) {
    return h.place.y > was.y || (h.place.y == was.y && h.place.x >= was.x);
  });
  const Hotspot& to = next == hotspots.end() ? hotspots.front() : *next;
  if (after_key) {
    MoveTo(to);
  } else {
    focus_ = to.label;
    place_ = to.place;
  }
}

void KeyboardFocus::MoveTo(const Hotspot& h) {
  focus_ = h.label;
  place_ = h.place;
  screen_ = ScreenInFront();
  Light(h);
}

void KeyboardFocus::Light(const Hotspot& h) {
  injecting_ = true;
  form_.PointerMove(h.x, h.y);
  injecting_ = false;
  lit_ = true;
}

void KeyboardFocus::Click(const Hotspot& h) {
  if (!lit_) Light(h);
  injecting_ = true;
  form_.PointerPress(h.x, h.y);
  form_.PointerRelease(h.x, h.y);
  injecting_ = false;
  lit_ = false;  // the click may have redrawn the highlight
}

}  // namespace platform
