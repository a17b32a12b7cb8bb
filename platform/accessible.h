// What a host for screen readers asks the game in words, and the one view of the window
// that every such host shows: the screen in front, a button per hotspot of the keyboard
// focus named in the game's words, the focus among them, and what changed. The browser's
// buttons, the desktop's ATK objects and the Windows window's IAccessible objects are all
// made from this view; no host keeps its own idea of what is on screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/rect.h"

namespace platform {

class Form;
class Label;

class Describer {
 public:
  virtual ~Describer() = default;
  // The hotspot's name as a button would carry it, such as "START" or "Play Again".
  virtual std::string NameOf(const Label& hotspot) const = 0;
  // The screen in front, named for a panel that holds its buttons, such as "The title screen".
  virtual std::string ScreenName() const = 0;
  // Short plain sentences saying what changed since the last call; empty when nothing did.
  virtual std::string Changes() = 0;
};

// A hotspot of the screen in front as a screen reader sees it.
struct AccessibleButton {
  Label* label = nullptr;
  Rect place;  // where it lies on the window, in window pixels
  std::string name;
  bool operator==(const AccessibleButton&) const = default;
};

class AccessibleView {
 public:
  AccessibleView(Form& form, Describer& describer) : form_(form), describer_(describer) {}

  // What the last Update found changed since the one before.
  struct Changes {
    bool screen = false;   // the screen's name changed
    bool buttons = false;  // a button came or went, or its name or place changed
    bool focus = false;    // the focused button changed (another index, or none)
    std::string news;      // sentences to say; empty when nothing happened worth saying
  };
  // Looks at the window again: after every event the host handled, before it waits.
  Changes Update();

  const std::string& ScreenName() const { return screen_; }
  const std::vector<AccessibleButton>& Buttons() const { return buttons_; }
  // The button with the keyboard focus while keys have control, else -1.
  int Focus() const { return focus_; }

  // A screen reader moved its focus to button i, or clicked it (as Enter would). False
  // when i is no button now. The host calls Update afterwards, as after any event.
  bool FocusOn(int index);
  bool Click(int index);

 private:
  Label* At(int index) const;

  Form& form_;
  Describer& describer_;
  // The keyboard's hotspots as the form's hit generation last found them: looked for again
  // only when what decides them has changed, not at every clock tick that redraws digits.
  std::vector<Hotspot> hotspots_;
  std::optional<std::uint64_t> hotspots_generation_;
  std::string screen_;
  std::vector<AccessibleButton> buttons_;
  int focus_ = -1;
};

}  // namespace platform
