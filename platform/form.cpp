// Hit-testing, mouse routing, and where a change shows on the window.
//
// Within one parent there are three depths: at the back the parent's own picture, in
// front of it the labels and shapes, in front of those the child picture layers. Within
// a depth the control listed first is in front. Hidden or disabled labels take no mouse
// events, so a pointer over a disabled label reaches whatever enabled label lies behind
// it, or else the layer itself.
#include "platform/form.h"

#include <array>
#include <span>
#include <utility>

namespace platform {

namespace {
float ToTwips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }
}  // namespace

Form::Form(int client_width, int client_height, Colour back_colour)
    : width_(client_width), height_(client_height), back_colour_(back_colour) {}

void Form::AddLayer(PictureBox& layer) {
  layers_.push_back(&layer);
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

void Form::DamageInParent(const Control& c, const Rect& r, const Label* caption) {
  if (r.Empty() || compositor_.Damaged().Contains(Bounds())) return;
  // A read-out that counts on damages the same label again and again, with nothing
  // shown, hidden, moved or resized between: where its parent lies, and that nothing lies
  // over it, is known from the last time.
  if (caption && caption == clear_.label && clear_.generation == hit_generation_) {
    const Rect area = r.Translated(clear_.x, clear_.y).Intersect(clear_.shown);
    if (!area.Empty()) compositor_.DamageCaption(area, *caption, clear_.x, clear_.y, true);
    return;
  }
  if (!c.OnScreen()) return;
  // The parents from the window inwards: where each one's client area starts and how
  // much of it shows through its own parents.
  // Layers nest a few deep: the chain is kept on the stack (a tick passes here).
  constexpr std::size_t kDeepest = 16;
  std::array<const PictureBox*, kDeepest> chain;  // filled up to depth
  std::size_t depth = 0;
  for (const PictureBox* p = c.Parent(); p; p = p->Parent()) {
    if (depth == kDeepest) {
      compositor_.Damage(Bounds());  // deeper than any window of ours: all of it, to be sure
      return;
    }
    chain[depth++] = p;
  }
  const std::span<const PictureBox* const> parents(chain.data(), depth);
  std::array<std::pair<int, int>, kDeepest + 1> origins;  // [i]: parents[i]'s client, up to depth
  Rect shown = Bounds();
  int x = 0, y = 0;
  for (std::size_t i = parents.size(); i-- > 0;) {
    const PictureBox& p = *parents[i];
    const Rect outer = p.Bounds().Translated(x, y);
    shown = shown.Intersect(p.ClientRect().Translated(outer.x, outer.y));
    x = outer.x + p.BorderWidth();
    y = outer.y + p.BorderWidth();
    origins[i] = {x, y};
  }
  // Whether a layer in front covers all of `area`, at every depth; `bare` turns false
  // when anything at all is painted over some of it, or may be.
  auto covered = [&](const Rect& area, bool& bare) {
    const Control* self = &c;
    for (std::size_t level = 0; level <= parents.size(); ++level) {
      const auto [ox, oy] = level < parents.size() ? origins[level] : std::pair{0, 0};
      auto covers = [&, ox = ox, oy = oy](const Control* sibling) {
        if (!sibling->Visible()) return false;
        if (!sibling->Measured()) {
          bare = false;
          return false;
        }
        const Rect b = sibling->Bounds().Translated(ox, oy);
        if (bare && !b.Intersect(area).Empty()) bare = false;
        return sibling->Windowed() && b.Contains(area);
      };
      if (level < parents.size()) {
        // Only child layers cover, and those listed after a layer lie behind it.
        for (const Control* sibling : parents[level]->WindowedChildren()) {
          if (sibling == self) break;
          if (covers(sibling)) return true;
        }
        if (bare && level == 0) {
          // The windowless controls listed before c lie over it.
          for (const Control* sibling : parents[0]->WindowlessChildren()) {
            if (sibling == self || !bare) break;
            covers(sibling);
          }
        }
        self = parents[level];
      } else {
        for (const PictureBox* layer : layers_) {
          if (layer == self) break;
          if (covers(layer)) return true;
        }
      }
    }
    return false;
  };
  if (caption && !parents.empty()) {
    bool bare = true;
    covered(c.Bounds().Translated(x, y).Intersect(shown), bare);
    if (bare) clear_ = {caption, hit_generation_, x, y, shown};
  }
  const Rect area = r.Translated(x, y).Intersect(shown);
  if (area.Empty()) return;
  bool bare = caption != nullptr;
  if (covered(area, bare)) return;
  if (caption && !parents.empty()) {
    compositor_.DamageCaption(area, *caption, origins[0].first, origins[0].second, bare);
  } else {
    compositor_.Damage(area);
  }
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
  keyboard_.Settle(true);
}

}  // namespace platform
