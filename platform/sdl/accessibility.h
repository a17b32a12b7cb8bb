// Screen readers and the window: what a desktop's accessibility layer (MSAA on Windows)
// shows of the form, made from the one accessible view (platform/accessible.h). The run
// loop asks it to do what a reader asked for after each event it took, and to tell the
// readers what changed before it waits again.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/accessible.h"
#include "platform/form.h"

namespace platform::sdl {

class AccessibilityHost {
 public:
  virtual ~AccessibilityHost() = default;
  // Does what a screen reader asked for since the last call (a click on a button, a move of
  // the focus), as the keys would, on the loop's thread; the loop presents what it changed.
  virtual void Act() = 0;
  // After everything the loop handled in a turn, before it waits: tells the readers what
  // changed (the screen, the buttons, the focus, the sentences).
  virtual void Update() = 0;
};

// The accessibility host for the window's system, showing the form as the describer names
// it at scale screen pixels per game pixel; null where this build has none, or where the
// window system cannot take one (having said why in one line on stderr).
std::unique_ptr<AccessibilityHost> OpenAccessibility(SDL_Window* window, int scale, Form& form,
                                                     std::unique_ptr<Describer> describer);

}  // namespace platform::sdl
