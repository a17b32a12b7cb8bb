// Start-up of the window host (see startup.h).
#include "platform/sdl/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if ZUZAZ_WAYLAND
#include "platform/sdl/wayland.h"
#endif

namespace platform::sdl {

namespace {

#ifndef _WIN32
// The window systems to try, unless the user named a video driver: X11 where DISPLAY is
// set, Wayland where WAYLAND_DISPLAY is. SDL would otherwise fall back to an offscreen
// window nobody sees. Empty when there is no display at all.
std::string WindowSystems() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  std::string list;
  if (set("DISPLAY")) list = "x11";
  if (set("WAYLAND_DISPLAY")) list += list.empty() ? "wayland" : ",wayland";
  return list;
}
#endif

#if ZUZAZ_WAYLAND
// SDL 2.26's Wayland video takes the compositor's seat for granted as it starts and
// crashes where there is none yet (a headless compositor, a kiosk started before its
// input devices). Takes Wayland out of the list of window systems to try where the
// compositor offers none; with nothing left, X11 where DISPLAY is set (XWayland). False,
// having said why, when no window system is left.
bool LeaveSeatlessWayland(std::string& systems) {
  std::string others;
  bool wayland = false;
  for (std::size_t at = 0; at <= systems.size();) {
    const std::size_t end = std::min(systems.find(',', at), systems.size());
    const std::string name = systems.substr(at, end - at);
    if (name == "wayland") {
      wayland = true;
    } else if (!name.empty()) {
      others += (others.empty() ? "" : ",") + name;
    }
    at = end + 1;
  }
  if (!wayland || WaylandOffersSeat()) return true;
  const char* display = std::getenv("DISPLAY");
  if (others.empty() && display && *display) others = "x11";
  if (others.empty()) {
    std::fprintf(stderr,
                 "zuzaz: cannot open a window: the Wayland compositor offers no seat (no keyboard or pointer) and "
                 "DISPLAY names no X server to use instead\n");
    return false;
  }
  systems = others;
  return true;
}
#endif

LaunchTokens launch;

#ifndef _WIN32
// Takes a variable out of the environment.
std::string Take(const char* name) {
  const char* value = std::getenv(name);
  std::string taken = value ? value : "";
  unsetenv(name);
  return taken;
}
#endif

}  // namespace

const LaunchTokens& Launch() { return launch; }

bool StartVideo() {
#ifndef _WIN32  // Windows launchers hand over nothing of the kind
  launch.startup_id = Take("DESKTOP_STARTUP_ID");
  launch.activation_token = Take("XDG_ACTIVATION_TOKEN");
#endif
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // a plain window surface: no GL at start-up
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on the window counts
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#ifdef _WIN32
  // Windows has one window system, SDL's choice. (Wine passes DISPLAY on to Windows
  // programs, which must not take it as a call for X11.)
#else
  // SDL talks to the session bus for things the game never uses (screen saver, input
  // methods). Where no session bus is named, the D-Bus library would start one through the
  // X server (dbus-launch): a fork at every start, and a start that can hang where no
  // session exists. A bus address that refuses at once keeps it from trying.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 0);
  const char* named = std::getenv("SDL_VIDEODRIVER");
  std::string systems = named && *named ? named : WindowSystems();
  if (systems.empty()) {
    std::fprintf(stderr, "zuzaz: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    return false;
  }
#if ZUZAZ_WAYLAND
  if (!LeaveSeatlessWayland(systems)) return false;
#endif
  // Over SDL_VIDEODRIVER as well, which may have lost Wayland above.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, systems.c_str(), SDL_HINT_OVERRIDE);
  // The game takes no key, so X11's input method needs no compose table; reading the
  // locale's (thousands of lines) would be most of SDL's start-up. Wayland's keyboard
  // library takes an empty table for an error and says so, so there it keeps its own.
  if (systems.rfind("x11", 0) == 0) setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
  // A borderless window has no decorations to draw, so on Wayland it needs no decoration
  // library (and its plug-ins) either.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zuzaz: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return false;
  }
  return true;
}

bool OpenWindow(const Form& form, const char* title, OpenedWindow& opened) {
  // On Wayland the window is a high-density surface (see wayland.h).
  const char* driver = SDL_GetCurrentVideoDriver();
  const Uint32 dense = driver && std::strcmp(driver, "wayland") == 0 ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
  const int game_w = form.ClientWidth(), game_h = form.ClientHeight();
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, game_w, game_h,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | dense);
  if (!window) {
    std::fprintf(stderr, "zuzaz: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  std::unique_ptr<WindowSystem> system = WindowSystemOf(window);
  // Sized to the scale and centred again before it first shows. Where the game's size at
  // the scale is not a whole number of points, the window is the next size up, and the
  // strip left over is black.
  const int scale = DesktopScale(*system, window, game_w, game_h);
  const int density = system->PixelsPerPoint();
  if (scale != density) {
    const auto points = [&](int pixels) { return (pixels * scale + density - 1) / density; };
    SDL_SetWindowSize(window, points(game_w), points(game_h));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  std::unique_ptr<Surface> surface = system->OpenSurface(game_w, game_h, scale);
  if (!surface) {
    system.reset();
    SDL_DestroyWindow(window);
    return false;
  }
  opened.window = window;
  opened.system = std::move(system);
  opened.surface = std::move(surface);
  opened.scale = scale;
  return true;
}

}  // namespace platform::sdl
