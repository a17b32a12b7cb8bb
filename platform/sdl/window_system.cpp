// SDL's own ways for any window system, and the choice of the window system (see
// window_system.h).
#include "platform/sdl/window_system.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

#if ZUZAZ_X11
#include "platform/sdl/x11.h"
#endif
#if ZUZAZ_WAYLAND
#include "platform/sdl/wayland.h"
#endif
#if ZUZAZ_WINDOWS
#include "platform/sdl/windows.h"
#endif

namespace platform::sdl {

// Supplies the defaults a window system inherits, picks the class that fits SDL's window and works
// out the scale to draw at. WindowSystemOf comes first, since DesktopScale asks the chosen object
// for its scale sources and its density.
std::unique_ptr<Surface> WindowSystem::OpenSurface(int, int, int scale) { return OpenWindowSurface(window_, scale); }

void WindowSystem::Shown() { SDL_RaiseWindow(window_); }

// SDL's wait counts whole milliseconds: the last millisecond before a deadline is slept
// with the microsecond clock.
bool WindowSystem::NextEvent(const Form& form, const MonotonicClock& clock, SDL_Event& e) {
  // A queued event wins over a deadline already past, so true does not mean that no timer is due.
  if (SDL_PollEvent(&e) == 1) return true;
  const auto next = form.NextDeadline();
  if (!next) return SDL_WaitEvent(&e) == 1;
  const std::int64_t left_us = *next * 1000 - clock.NowUs();
  if (left_us <= 0) return false;
  if (left_us > 2000) {
    // Stops short on purpose: with 5400 us left it waits at most 4 ms, and the next call sleeps
    // the remaining 1400 us or so.
    return SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::int64_t>(left_us / 1000 - 1, INT_MAX))) == 1;
  }
  // An event that arrives during this sleep is noticed only after it, at most about 2 ms late.
  std::this_thread::sleep_for(std::chrono::microseconds(left_us));
  return SDL_PollEvent(&e) == 1;
}

std::unique_ptr<WindowSystem> WindowSystemOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct, so it must be set before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info)) {
    switch (info.subsystem) {
#if ZUZAZ_X11
      case SDL_SYSWM_X11:
        return OpenX11(window, info.info.x11.display, info.info.x11.window);
#endif
#if ZUZAZ_WAYLAND
      case SDL_SYSWM_WAYLAND:
        return OpenWayland(window, info.info.wl.display, info.info.wl.surface);
#endif
#if ZUZAZ_WINDOWS
      case SDL_SYSWM_WINDOWS:
        return OpenWindows(window);
#endif
      default:
        break;
    }
  }
  return std::make_unique<WindowSystem>(window);
}

int DesktopScale(const WindowSystem& system, SDL_Window* window, int game_w, int game_h) {
  ScaleSources sources;
  sources.zuzaz_scale = std::getenv("ZUZAZ_SCALE");
  sources.gdk_scale = std::getenv("GDK_SCALE");
  system.AddScaleSources(sources);
  SDL_Rect usable{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, 0, 0};
  const int density = system.PixelsPerPoint();
  // Usable bounds come in window points: 1280 points at density 2 are 2560 screen pixels.
  return ChooseScale(sources, game_w, game_h, usable.w * density, usable.h * density);
}

}  // namespace platform::sdl
