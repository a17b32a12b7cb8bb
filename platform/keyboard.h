// The keyboard focus: the pointer's stand-in for a player without a mouse. It walks the
// hotspots of the screen in front and gives the focused one exactly the events the
// pointer would give it, so the game's own handlers draw every highlight.
#pragma once

#include <cstdint>
#include <utility>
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
  // the next key resumes from. While the focus waits it is nothing: a screen reader sees
  // no button focused until the control is back, and then a move of the focus onto it.
  Label* Focused() const { return waiting_ ? nullptr : focus_; }
  // The control the focus waits on, or nothing. A focused hotspot that stops being one (the
  // boat leaving, a figure loaded) keeps the focus waiting at its place on the same screen:
  // nothing is lit, Enter and Space do nothing, Tab and the arrows go on from that place,
  // and the control has the focus back as soon as it is a hotspot again, lit if keys have
  // control. The focus never jumps to another hotspot by itself.
  Label* Waiting() const { return waiting_ ? focus_ : nullptr; }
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
  // Two labels that are one control to the player, shown now by one and now by the other
  // (the boat at either bank): a focus waiting on either comes back on whichever returns.
  void SameControl(const Label& a, const Label& b) { same_control_.emplace_back(&a, &b); }

  // ---- for the form ----
  // The mouse moved: the pointer has control; the focus is kept to resume from.
  void PointerMoved();
  // After every event: a changed screen in front drops the focus; a focused hotspot that is
  // no hotspot any more keeps it waiting, and the control waited on takes it back.
  void Settle();

 private:
  void MoveTo(const Hotspot& h);  // focuses h and lights it
  bool IsOrStandsFor(const Label* shown, const Label* waited) const;
  void Light(const Hotspot& h);
  void Click(const Hotspot& h);

  Form& form_;
  Label* focus_ = nullptr;
  Rect place_;                          // where the focused hotspot lies on the window
  const PictureBox* screen_ = nullptr;  // the screen in front when the focus was set
  bool keys_ = false;
  bool waiting_ = false;    // focus_ and place_ are the control waited on and where it was
  bool lit_ = false;        // the focused hotspot had the last move the form was given
  bool injecting_ = false;  // the focus is giving the form its pointer events
  std::vector<std::pair<const Label*, const Label*>> same_control_;
};

}  // namespace platform
