// The floor: the least an SDL2 program can do that wakes as often as the game idling, in
// the same kind of window (632 x 434, borderless, a plain software window surface) and
// with the same wait (on the X connection, up to the next deadline). The figures compare
// the game's idle costs against it.
//
//   zuzaz_floor A   one 50 ms timer that draws nothing (the game on its title screen)
//   zuzaz_floor B   a 50 ms timer that draws and presents a 60 x 20 rectangle, and a second
//                   50 ms timer, 25 ms out of phase, that draws nothing (the play field)
//
// On Wayland, where SDL 2 has no window surface, the pictures go through the game's own
// shared-memory surface (platform/sdl/wayland_surface.h), each sending only its rectangle.
//
// Runs until SIGTERM or SIGINT, or the window is closed.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/bitmap.h"
#include "platform/sdl/wayland_surface.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;  // set by the signal handler only
void Stop(int) { g_stop = 1; }

std::int64_t NowUs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

int X11Socket(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

struct Tick {
  std::int64_t deadline_us;
  bool draws;
};

}  // namespace

int main(int argc, char** argv) {
  const bool b = argc > 1 && std::strcmp(argv[1], "B") == 0;
  if (argc < 2 || (!b && std::strcmp(argv[1], "A") != 0)) {
    std::fprintf(stderr, "usage: zuzaz_floor A|B\n");
    return 2;
  }
  std::signal(SIGTERM, Stop);
  std::signal(SIGINT, Stop);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zuzaz_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 632, 434,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
  if (!window) {
    std::fprintf(stderr, "zuzaz_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  std::unique_ptr<platform::sdl::WaylandSurface> wayland;
  platform::Bitmap frame(632, 434);
  SDL_Surface* surface = nullptr;
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WAYLAND) {
    wayland = platform::sdl::WaylandSurface::Open(window, info.info.wl.display, info.info.wl.surface, 632, 434, 1, 1);
    if (!wayland) return 1;
    for (int y = 0; y < 434; ++y) std::fill_n(frame.Row(y), 632, 0x00FF0000u);  // blue, as 0x00BBGGRR
    wayland->Reveal(frame);
  } else {
    surface = SDL_GetWindowSurface(window);
    if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
    SDL_ShowWindow(window);
    SDL_UpdateWindowSurface(window);
  }
  std::fprintf(stderr, "zuzaz_floor: window shown\n");

  const int socket = X11Socket(window);
  const std::int64_t start = NowUs();
  Tick ticks[2] = {{start + 50000, b}, {start + 75000, false}};
  const int timers = b ? 2 : 1;
  Uint8 shade = 0;
  SDL_Event e;
  while (!g_stop) {
    bool quit = false;
    while (SDL_PollEvent(&e) == 1) quit = quit || e.type == SDL_QUIT;
    if (quit) break;
    int next = 0;
    for (int i = 1; i < timers; ++i) {
      if (ticks[i].deadline_us < ticks[next].deadline_us) next = i;
    }
    const std::int64_t left = ticks[next].deadline_us - NowUs();
    if (left > 0) {
      if (socket >= 0) {
        pollfd fd{socket, POLLIN, 0};
        const timespec wait{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
        ppoll(&fd, 1, &wait, nullptr);
      } else {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(left / 1000));
      }
      continue;
    }
    Tick& t = ticks[next];
    t.deadline_us += 50000;
    if (!t.draws) continue;
    shade = static_cast<Uint8>(shade + 8);
    if (wayland) {
      for (int y = 24; y < 44; ++y) std::fill_n(frame.Row(y) + 296, 60, 0x00FF0000u | shade);
      wayland->Show(frame, platform::Rect{296, 24, 60, 20});
      continue;
    }
    if (!surface) continue;
    const SDL_Rect area{296, 24, 60, 20};
    SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, shade, 0, 255));
    SDL_UpdateWindowSurfaceRects(window, &area, 1);
  }
  wayland.reset();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
