// The accessible view: the keyboard focus's hotspots, named by the game's describer.
#include "platform/accessible.h"

#include "platform/form.h"

namespace platform {

AccessibleView::Changes AccessibleView::Update() {
  Changes changes;
  std::string screen = describer_.ScreenName();
  changes.screen = screen != screen_;
  screen_ = std::move(screen);

  const KeyboardFocus& keys = form_.Keyboard();
  if (hotspots_generation_ != form_.HitGeneration()) {
    hotspots_ = keys.Hotspots();
    hotspots_generation_ = form_.HitGeneration();
  }
  std::vector<AccessibleButton> buttons;
  int focus = -1;
  for (const Hotspot& h : hotspots_) {
    if (keys.KeysHaveControl() && h.label == keys.Focused()) focus = static_cast<int>(buttons.size());
    // Readers are told the part a player can see: a label may run past the window's edge.
    buttons.push_back(
        {h.label, h.place.Intersect({0, 0, form_.ClientWidth(), form_.ClientHeight()}), describer_.NameOf(*h.label)});
  }
  changes.buttons = buttons != buttons_;
  buttons_ = std::move(buttons);
  changes.focus = focus != focus_;
  focus_ = focus;
  changes.news = describer_.Changes();
  return changes;
}

Label* AccessibleView::At(int index) const {
  if (form_.Ended() || index < 0 || static_cast<std::size_t>(index) >= buttons_.size()) return nullptr;
  return buttons_[static_cast<std::size_t>(index)].label;
}

bool AccessibleView::FocusOn(int index) {
  Label* label = At(index);
  return label && form_.Keyboard().FocusOn(*label);
}

bool AccessibleView::Click(int index) {
  Label* label = At(index);
  return label && form_.Keyboard().Activate(*label);
}

}  // namespace platform
