// The window class and the window icon at several sizes (see icon.h).
#include "platform/sdl/icon.h"

#include <SDL.h>
#ifndef _WIN32
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#endif

#include <cstdlib>
#include <vector>

#include "platform/picture.h"

namespace platform::sdl {

#ifdef _WIN32
// Windows knows a program by its executable, whose resources hold its icon.
void SetApplicationId(const char*) {}
#else
void SetApplicationId(const char* id) {
  setenv("SDL_VIDEO_X11_WMCLASS", id, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 0);
}

namespace {

// _NET_WM_ICON: for each picture its width, its height and its pixels as 0xAARRGGBB, each
// in a C long, as Xlib passes 32-bit properties.
void SetX11Icons(SDL_Window* window, const std::vector<RgbaPicture>& pictures) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  std::vector<unsigned long> data;
  for (const RgbaPicture& p : pictures) {
    data.push_back(static_cast<unsigned long>(p.width));
    data.push_back(static_cast<unsigned long>(p.height));
    data.insert(data.end(), p.pixels.begin(), p.pixels.end());
  }
  Display* display = info.info.x11.display;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(display);
}

}  // namespace
#endif

void ShowIcon(SDL_Window* window, const Form& form) {
  std::vector<RgbaPicture> pictures;
  for (const auto& file : form.IconImages()) {
    RgbaPicture p = DecodeRgbaPicture(file, "icon");
    if (!p.pixels.empty()) pictures.push_back(std::move(p));
  }
  if (pictures.empty()) return;
  RgbaPicture& largest = pictures.back();
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(largest.pixels.data(), largest.width, largest.height, 32,
                                                          largest.width * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
  }
#ifndef _WIN32
  SetX11Icons(window, pictures);  // replaces the one picture SDL gave X11 with every size
#endif
}

}  // namespace platform::sdl
