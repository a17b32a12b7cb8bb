// Start-up of the window host: SDL's video on the window system the session offers, and
// the hidden window at the desktop's scale with its window system and surface.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/form.h"
#include "platform/sdl/surface.h"
#include "platform/sdl/window_system.h"

namespace platform::sdl {

// Prepares and starts SDL's video; says why on stderr and returns false when there is no
// display to open a window on.
bool StartVideo();

struct OpenedWindow {
  SDL_Window* window = nullptr;
  std::unique_ptr<WindowSystem> system;
  std::unique_ptr<Surface> surface;
  int scale = 1;  // screen pixels per game pixel
};

// Opens the hidden window for the form at the desktop's scale, centred; says why on
// stderr and returns false when it cannot.
bool OpenWindow(const Form& form, const char* title, OpenedWindow& opened);

}  // namespace platform::sdl
