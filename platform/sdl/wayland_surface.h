// The window's pictures on Wayland, put straight into the compositor's shared memory:
// SDL 2 has no window surface there, and its stand-in is sized in points, which the
// compositor would blur up to the output's scale. Here the surface is dense (one buffer
// pixel per screen pixel) and each picture sends only the part that changed.
//
// The pictures go to a surface of our own laid over SDL's (a desynchronized subsurface,
// which takes no input): SDL damages its window's whole surface each time the compositor
// has shown a frame of it, which would make every frame a whole-window frame. SDL's own
// surface is committed once, with a black picture, and the compositor then repaints only
// what ours damages.
#pragma once

#include <memory>

#include "platform/sdl/surface.h"

struct wl_display;
struct wl_surface;

namespace platform::sdl {

class WaylandSurface : public Surface {
 public:
  // Buffers for a game of game_w x game_h pixels drawn scale times its size on a surface
  // of pixels_per_point (the output's scale), on SDL's own surface of the window. Null,
  // having said why on stderr, when the compositor gives no shared memory.
  static std::unique_ptr<WaylandSurface> Open(SDL_Window* window, wl_display* display, wl_surface* surface, int game_w,
                                              int game_h, int scale, int pixels_per_point);
  ~WaylandSurface() override;
  WaylandSurface(const WaylandSurface&) = delete;
  WaylandSurface& operator=(const WaylandSurface&) = delete;

  // A Wayland surface takes no picture before the compositor has placed it: the window
  // shows first.
  void Reveal(const Bitmap& frame) override;
  // Sends the area of the frame (game pixels), enlarged, and shows it.
  void Show(const Bitmap& frame, Rect area) override;

  struct Buffer;  // defined in the .cpp
  struct Shared;

 private:
  WaylandSurface() = default;
  Buffer* FreeBuffer();
  void Damage(wl_surface* surface, Rect area, int n) const;

  SDL_Window* window_ = nullptr;
  wl_display* display_ = nullptr;
  wl_surface* surface_ = nullptr;
  std::unique_ptr<Shared> shared_;
  int scale_ = 1;
  int pixels_per_point_ = 1;
};

}  // namespace platform::sdl
