// The window on Wayland: what the window system adds there beyond SDL (see
// window_system.h). The window is a high-density surface: its size in pixels is its size
// in points times the output's scale, which counts for the game's scale, and its pictures
// go straight to the compositor through shared memory (wayland_surface.h). SDL's
// hit-test hands a drag to the compositor. The loop waits in SDL's own wait, except while
// other descriptors are to be served too (the screen readers' bridge): then it waits on
// the display's descriptor beside them, with a timeout in nanoseconds.
#pragma once

#include <memory>

#include "platform/sdl/window_system.h"

struct wl_display;
struct wl_surface;

namespace platform::sdl {

std::unique_ptr<WindowSystem> OpenWayland(SDL_Window* window, wl_display* display, wl_surface* surface);

// Whether the compositor the environment names offers a seat (where keyboards and
// pointers come from), which SDL's Wayland video needs to start. True where it cannot be
// told without taking SDL's connection: no compositor answers (SDL then says so itself),
// or the launcher handed over a connected socket (WAYLAND_SOCKET), which serves once.
bool WaylandOffersSeat();

}  // namespace platform::sdl
