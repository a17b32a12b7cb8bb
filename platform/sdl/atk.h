// The window for screen readers on Linux: ATK objects made from the accessible view
// (platform/accessible.h), handed to AT-SPI by Debian's ATK bridge.
//
// The tree is the application "Zuzaz", its window (a frame "Zuzaz", active while the
// window has the keyboard), the screen in front (a panel named after it) and a push
// button per button of the view, in reading order, each placed where it lies on the
// screen (X11: the window's position plus the button's place at the window's scale; where
// the window system does not tell the position, relative to the window). A label keeps
// its object for the whole run. Every move of the keyboard focus is a focus event; a
// reader's click or grab-focus is the view's Click or FocusOn, run by Act on the loop's
// thread. The view's news is set as the description of the object the reader last had
// as its focus (the focused button, else the window): Orca 43 speaks a changed
// description of its focus verbatim, and later ones do too, while ATK's announcement
// would be spoken by later ones only, and twice beside the description. The description
// is emptied again at once: a reader presenting the button later reads no old news with
// it, and a sentence said again word for word is a change again.
//
// The bridge starts once a thread of its own has found that the accessibility bus and its
// registry answer (bus_probe.h), so that a bus that does not answer never holds up the
// game. GLib's sources are then served from the loop's own wait (SideWait): no thread, and
// no wake-up unless the bus has something. Nothing of GLib or ATK runs when the bridge
// does not start: NO_AT_BRIDGE=1 (no thread either), no accessibility bus (the game says
// nothing of it), or one that does not answer (one line on stderr).
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/accessibility.h"

namespace platform::sdl {

// The screen readers' host of a window on Linux; null when the bridge does not start, or
// where the window system's wait takes no descriptors of others.
std::unique_ptr<AccessibilityHost> OpenAtk(SDL_Window* window, WindowSystem& system, int scale, Form& form,
                                           std::unique_ptr<Describer> describer);

}  // namespace platform::sdl
