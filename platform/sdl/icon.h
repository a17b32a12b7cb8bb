// The program's name and icon as the desktop knows them.
//
// Implements: the window class (X11 WM_CLASS, Wayland app id) that ties the window to its
// desktop entry; the form's icon at every size it carries in the X11 window's
// _NET_WM_ICON, and the largest through SDL on other window systems.
// Lacks: icons on Wayland, where SDL sets none (the desktop entry's icon shows instead).
#pragma once

#include "platform/form.h"

struct SDL_Window;

namespace platform::sdl {

class WindowSystem;

// Names the program for the window system; call before the window host starts. An id the
// user set in SDL's environment variables stays.
void SetApplicationId(const char* id);

// Gives the window the form's icon, all its sizes where the window system takes several.
void ShowIcon(SDL_Window* window, WindowSystem& system, const Form& form);

}  // namespace platform::sdl
