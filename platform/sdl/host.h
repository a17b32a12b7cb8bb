// The SDL host: runs a Form in a real window on the desktop.
//
// Implements: a borderless window of the form's client size times a whole-number scale N,
// centred on first show, raised and given the keyboard focus, with no taskbar button, the
// form's icon and title text; the composed window shown without GL, every game pixel an
// exact N x N block, presented only when something changed and exactly the rectangle the
// compose drew; pointer motion and the left button as the form's pointer events at game
// pixels (window pixel x, y is game pixel x / N, y / N, rounded down), except the second
// press and release of a double click, which are no click at all; Tab, Shift+Tab, the
// arrows, Enter (either), Space and Escape for the form's keyboard focus
// (platform/keyboard.h), a held Enter or Space clicking once; the hand cursor (the
// form's custom cursor picture and hot spot, N times as large) wherever the form asks for
// it, the system arrow elsewhere; a press where no clickable label lies, held and moved,
// moving the window (handed to the window manager: on X11 once past the drag threshold,
// on Wayland from the press alone); a fixed size (minimum = maximum), so that tiling
// window managers float it; a launcher's startup id (X11) or activation token (Wayland)
// used and not passed on; the raise with a real X server time; the window manager's close
// command, a window destroyed from outside (quietly) and SIGINT/SIGTERM ending the run
// like the form's End(); timers fired from the loop's own deadlines on the main thread,
// the loop blocked in one wait per wake-up in between; sound through platform/sdl/audio.h.
// N is ZUZAZ_SCALE, else GDK_SCALE, else the Wayland output's scale or the X resource
// Xft.dpi / 96, or on Windows the monitor's DPI / 96 (see scale.h), lowered until the
// window fits the screen's usable area.
// On X11 the pictures go through SDL's window surface, on Wayland through shared memory
// at the output's density, each commit damaging only what changed (wayland_surface.h);
// any other window system SDL knows gets SDL's window surface and SDL's own wait and drag
// (window_system.h), Windows too (windows.h). On Windows SIGINT/SIGTERM do not apply;
// Alt+F4 is the close command. Screen readers read and play the window through
// accessibility.h where the window system has a host for it (on Windows, MSAA: msaa.h).
// Lacks: other keys (they do nothing), other mouse buttons, the wheel, touch,
// resizing.
//
// The files: host.cpp the run and its loop; startup.cpp SDL's start and the window at its
// scale; game_window.cpp input, cursor, drag and presenting; window_system.cpp what a
// window system adds (x11*.cpp, wayland.cpp, windows.cpp) and SDL's own ways; surface.h
// how pixels reach the screen (window_surface.cpp, wayland_surface.cpp); trace.cpp the
// clock and figures; console.cpp the standard streams of a Windows program.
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

#include "platform/accessible.h"
#include "platform/form.h"

namespace platform::sdl {

// Opens the window, runs the form's Load handler, shows the window centred and runs the
// event loop until the form ends or the window is closed. Returns the exit status: 0, or
// 1 with one line on stderr when no window can be opened.
int RunWindow(Form& form, const char* title);

// The same, with the form built once the window system has started, so that whatever the
// form does as it is built can overlap SDL's start-up (main decodes the title's picture
// meanwhile), and shown to screen readers as describe's describer names it
// (accessibility.h). first_frame_shown runs once the first frame is on the screen, before
// anything else the window readies then (main starts decoding the other pictures there).
using DescriberOf = std::function<std::unique_ptr<Describer>(Form&)>;
int RunWindow(const std::function<std::unique_ptr<Form>()>& make_form, const char* title,
              const DescriberOf& describe = {}, const std::function<void()>& first_frame_shown = {});

}  // namespace platform::sdl
