// The window class and the window icon at several sizes (see icon.h).
#include "platform/sdl/icon.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/picture.h"
#include "platform/sdl/window_system.h"

namespace platform::sdl {

#ifdef _WIN32
// Windows knows a program by its executable, whose resources hold its icon.
void SetApplicationId(const char*) {}
#else
void SetApplicationId(const char* id) {
  setenv("SDL_VIDEO_X11_WMCLASS", id, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 0);
}
#endif

void ShowIcon(SDL_Window* window, WindowSystem& system, const Form& form) {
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
  system.ShowIcons(pictures);
}

}  // namespace platform::sdl
