// The window on Wayland (see wayland.h).
#include "platform/sdl/wayland.h"

#include "platform/sdl/wayland_surface.h"

namespace platform::sdl {

namespace {

class WaylandSystem : public WindowSystem {
 public:
  WaylandSystem(SDL_Window* window, wl_display* display, wl_surface* surface)
      : WindowSystem(window), display_(display), surface_(surface) {
    int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSize(window, &points_w, &points_h);
    SDL_GetWindowSizeInPixels(window, &pixels_w, &pixels_h);
    if (points_w > 0 && pixels_w >= points_w && pixels_w % points_w == 0) density_ = pixels_w / points_w;
  }

  int PixelsPerPoint() const override { return density_; }
  void AddScaleSources(ScaleSources& sources) const override { sources.output_scale = density_; }
  std::unique_ptr<Surface> OpenSurface(int game_w, int game_h, int scale) override {
    return WaylandSurface::Open(window_, display_, surface_, game_w, game_h, scale, density_);
  }

 private:
  wl_display* display_;
  wl_surface* surface_;
  int density_ = 1;  // the output's scale
};

}  // namespace

std::unique_ptr<WindowSystem> OpenWayland(SDL_Window* window, wl_display* display, wl_surface* surface) {
  return std::make_unique<WaylandSystem>(window, display, surface);
}

}  // namespace platform::sdl
