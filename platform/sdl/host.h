// The SDL host: runs a Form in a real window on the desktop.
//
// Implements: a borderless window of the form's client size, centred on first show, with
// no taskbar button, the form's icon and title text; the composed window shown pixel for
// pixel through SDL's software window surface (no GL), presented only when something
// changed and only the rows that changed; pointer motion and the left button as the
// form's pointer events at window pixels; the hand cursor (the form's custom cursor
// picture and hot spot) wherever the form asks for it, the system arrow elsewhere; the
// window manager's close command (and SIGINT/SIGTERM) ending the run like the form's
// End(); timers fired from the loop's own deadlines on the main thread, the loop blocked
// in SDL_WaitEventTimeout in between; sound through platform/sdl/audio.h.
// Lacks: keyboard input (no key does anything), other mouse buttons, the wheel, touch,
// high-DPI scaling (one window pixel is one screen pixel), moving or resizing the window.
//
// With ZUZAZ_REPORT_FIRST_FRAME=1 in the environment, the moment the first frame is on
// the screen is written to stderr as
//   "zuzaz: first frame at <seconds since the epoch> after <ms> ms of CPU".
// With ZUZAZ_TRACE_TIMERS=<file>, every timer firing (with the deadline it serves) and
// every compose and present (with its CPU time) is appended to that file, for the
// figures in bench/; off by default.
#pragma once

#include <functional>
#include <memory>

#include "platform/form.h"

namespace platform::sdl {

// Opens the window, runs the form's Load handler, shows the window centred and runs the
// event loop until the form ends or the window is closed. Returns the exit status: 0, or
// 1 with one line on stderr when no window can be opened.
int RunWindow(Form& form, const char* title);

// The same, with the form built once the window system has started, so that whatever the
// form does as it is built can overlap SDL's start-up (main decodes the pictures meanwhile).
int RunWindow(const std::function<std::unique_ptr<Form>()>& make_form, const char* title);

}  // namespace platform::sdl
