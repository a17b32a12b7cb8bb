// The keyboard focus: the pointer's stand-in for a player without a mouse. It walks the
// hotspots of the screen in front and gives the focused one exactly the events the
// pointer would give it, so the game's own handlers draw every highlight.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rect.h"

namespace platform {

class Form;
class Label;
class PictureBox;

// The keys the focus answers; a host maps its own key events onto these.
enum class Key { Tab, BackTab, Left, Right, Up, Down, Enter, Space, Escape };

// A control the pointer can use now: a visible, enabled label with a Click or MouseMove
// handler, reached by hit-testing at `point` (window pixels), on the screen in front.
struct Hotspot {
  Label* label = nullptr;
  Rect place;  // where the label lies on the window, in window pixels
  int x = 0, y = 0;
};

class KeyboardFocus {
 public:
  explicit KeyboardFocus(Form& form) : form_(form) {}
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // The front-most visible layer of the window, and within it the front-most visible child
  // layer, and so on: a result panel over the play field is a screen of its own. The
  // client area itself while no layer shows.
  const PictureBox* ScreenInFront() const;
  // The hotspots of the screen in front (its top-level layer and every layer in it), in
  // reading order: by their top-left corners, top to bottom, then left to right.
  std::vector<Hotspot> Hotspots() const;

  // The hotspot holding the focus, or nothing. While the pointer has control it is the one
  // the next key resumes from.
  Label* Focused() const { return focus_; }
  // Whether the last input was a key rather than the mouse.
  bool KeysHaveControl() const { return keys_; }

  // A key came (Form::PressKey).
  void Press(Key key);
  // Moves the focus to a hotspot of the screen in front and lights it, as a key would (for
  // a host whose page moves the focus itself, as a screen reader does). False when it is
  // not a hotspot now.
  bool FocusOn(const Label& label);
  // Focuses a hotspot and clicks it, as Enter would.
  bool Activate(const Label& label);

  // ---- for the form ----
  // The mouse moved: the pointer has control; the focus is kept to resume from.
  void PointerMoved();
  // After every event: a changed screen in front drops the focus; a focused hotspot that is
  // no hotspot any more hands it to the next in reading order, lit if a key moved it there.
  void Settle(bool after_key = false);

 private:
  void MoveTo(const Hotspot& h);  // focuses h and lights it
  void Light(const Hotspot& h);
  void Click(const Hotspot& h);

  Form& form_;
  Label* focus_ = nullptr;
  Rect place_;                          // where the focused hotspot lies on the window
  const PictureBox* screen_ = nullptr;  // the screen in front when the focus was set
  bool keys_ = false;
  bool lit_ = false;        // the focused hotspot had the last move the form was given
  bool injecting_ = false;  // the focus is giving the form its pointer events
};

}  // namespace platform
