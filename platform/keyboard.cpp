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
  if (!keys_) {
    // Back from the mouse: resume from the hotspot last focused, or from where it waits.
    keys_ = true;
    lit_ = false;
  }
  const std::vector<Hotspot> hotspots = Hotspots();
  if (hotspots.empty()) return;
  const auto at =
      waiting_ ? hotspots.end()
               : std::find_if(hotspots.begin(), hotspots.end(), [&](const Hotspot& h) { return h.label == focus_; });
  const bool focused = at != hotspots.end();
  // A waiting focus goes on from its place: where it would stand in reading order.
  const bool placed = focused || focus_ != nullptr;
  const Rect& p = focused ? at->place : place_;
  const auto after = focused ? at + 1 : std::find_if(hotspots.begin(), hotspots.end(), [&](const Hotspot& h) {
    return h.place.y > p.y || (h.place.y == p.y && h.place.x >= p.x);
  });
  const auto before = focused ? at : after;
  switch (key) {
    case Key::Tab:
      MoveTo(!placed || after == hotspots.end() ? hotspots.front() : *after);
      break;
    case Key::BackTab:
      MoveTo(!placed || before == hotspots.begin() ? hotspots.back() : *(before - 1));
      break;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
      if (!placed) {
        MoveTo(hotspots.front());
        break;
      }
      // The nearest centre beyond the focused hotspot's edge on that side, a step aside
      // counting twice a step ahead; none there keeps the focus where it is.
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
      if (focused) Click(*at);  // a waiting focus clicks nothing
      break;
    case Key::Escape:
      break;  // ends nothing and loses nothing
  }
}

bool KeyboardFocus::FocusOn(const Label& label) {
  for (const Hotspot& h : Hotspots()) {
    if (h.label != &label) continue;
    keys_ = true;
    if (focus_ != h.label || waiting_ || !lit_) MoveTo(h);
    return true;
  }
  return false;
}

bool KeyboardFocus::Activate(const Label& label) {
  for (const Hotspot& h : Hotspots()) {
    if (h.label != &label) continue;
    keys_ = true;
    if (focus_ != h.label || waiting_) {
      focus_ = h.label;
      place_ = h.place;
      screen_ = ScreenInFront();
      waiting_ = false;
      lit_ = false;
    }
    Click(h);
    Settle();
    return true;
  }
  return false;
}

void KeyboardFocus::PointerMoved() {
  if (injecting_) return;
  keys_ = false;
  lit_ = false;
}

void KeyboardFocus::Settle() {
  if (injecting_ || !focus_) return;
  if (ScreenInFront() != screen_) {
    focus_ = nullptr;
    waiting_ = false;
    lit_ = false;
    return;
  }
  const std::vector<Hotspot> hotspots = Hotspots();
  const auto here = std::find_if(hotspots.begin(), hotspots.end(), [&](const Hotspot& h) {
    return waiting_ ? IsOrStandsFor(h.label, focus_) : h.label == focus_;
  });
  if (here == hotspots.end()) {
    // Gone from under the focus, most often by its own click: the focus waits for it
    // rather than landing on a neighbour, which the next Enter would click unseen.
    waiting_ = true;
    lit_ = false;
    return;
  }
  if (!waiting_) {
    place_ = here->place;  // where to go on from should it go
    return;
  }
  // Back: lit if the keys have control, else kept for the next key to resume from.
  if (keys_) {
    MoveTo(*here);
  } else {
    focus_ = here->label;
    place_ = here->place;
    waiting_ = false;
  }
}

bool KeyboardFocus::IsOrStandsFor(const Label* shown, const Label* waited) const {
  if (shown == waited) return true;
  return std::any_of(same_control_.begin(), same_control_.end(), [&](const auto& pair) {
    return (pair.first == shown && pair.second == waited) || (pair.first == waited && pair.second == shown);
  });
}

void KeyboardFocus::MoveTo(const Hotspot& h) {
  focus_ = h.label;
  place_ = h.place;
  waiting_ = false;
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
