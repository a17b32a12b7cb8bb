// Screen readers and the window: what a desktop's accessibility layer (ATK and its AT-SPI
// bridge on Linux, MSAA on Windows) shows of the form, made from the one accessible view
// (platform/accessible.h). The run loop asks it to do what a reader asked for once it has
// handled what woke it, and to tell the readers what changed before it waits again.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/accessible.h"
#include "platform/form.h"

namespace platform::sdl {

class WindowSystem;

class AccessibilityHost {
 public:
  virtual ~AccessibilityHost() = default;
  // Does what a screen reader asked for since the last call (a click on a button, a move of
  // the focus), as the keys would, on the loop's thread; true when something ran (the loop
  // presents what it changed).
  virtual bool Act() = 0;
  // After a turn in which the game may have changed (an event came, a tick drew something,
  // or a reader's action ran), before the loop waits: tells the readers what changed (the
  // screen, the buttons, the focus, the sentences). A turn that changed nothing costs
  // nothing here.
  virtual void Update() = 0;
};

// The accessibility host for the window's system, showing the form as the describer names
// it at scale screen pixels per game pixel; null where this build has none, or where the
// window system cannot take one. It may join its own descriptors into the system's wait
// (WindowSystem::AlsoWaitOn) for as long as it lives.
std::unique_ptr<AccessibilityHost> OpenAccessibility(SDL_Window* window, WindowSystem& system, int scale, Form& form,
                                                     std::unique_ptr<Describer> describer);

}  // namespace platform::sdl
