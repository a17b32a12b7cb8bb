// The composed window through SDL's window surface (see surface.h).
#include <SDL.h>

#include "platform/sdl/surface.h"

namespace platform::sdl {

namespace {

// Draws the game's frame, enlarged by a whole factor, into the surface SDL keeps for the window.
// Reveal and the public Show both go through the private Show, which clips the area and picks a
// copy by the surface's pixel layout. It then presents just that rectangle, except for Reveal,
// which presents the whole surface once the window is up.
class WindowSurface : public Surface {
 public:
  WindowSurface(SDL_Window* window, int scale) : window_(window), scale_(scale) {}

  void Reveal(const Bitmap& frame) override {
    Show(frame, frame.Bounds(), false);  // into the hidden window, so that it shows complete
    SDL_ShowWindow(window_);
    SDL_UpdateWindowSurface(window_);
  }

  void Show(const Bitmap& frame, Rect area) override { Show(frame, area, true); }

 private:
  void Show(const Bitmap& frame, Rect area, bool update) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const int s = scale_;
    // Clipping in game pixels, before enlarging, keeps the copy inside the surface: at scale 3 a
    // surface 1000 wide takes 333 game pixels, and 333 * 3 = 999.
    area = area.Intersect(frame.Bounds()).Intersect(Rect{0, 0, surface->w / s, surface->h / s});
    if (area.Empty()) return;
    const SDL_Rect to{area.x * s, area.y * s, area.width * s, area.height * s};
    const Uint32 format = surface->format->format;
    // A frame's pixel has red in its low byte; these two layouts have blue there, so red and blue
    // change places.
    const bool swap = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    const bool same = format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888;
    if (swap || same) {
      Copy(frame, area, surface, swap);
    } else {
      CopyAny(frame, area, surface, to);
    }
    if (update) SDL_UpdateWindowSurfaceRects(window_, &to, 1);
  }

  void Copy(const Bitmap& frame, Rect area, SDL_Surface* surface, bool swap) {
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    PutScaled(frame, area, scale_, swap, surface->pixels, surface->pitch);
    if (locked) SDL_UnlockSurface(surface);
  }

  // For a window surface in a layout the copy above does not know.
  static void CopyAny(const Bitmap& frame, Rect area, SDL_Surface* surface, SDL_Rect to) {
    // The view borrows the frame's pixels, so the frame must outlive it, with rows exactly width *
    // 4 bytes apart.
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Colour*>(frame.Row(0)), frame.Width(), frame.Height(), 32,
                                           frame.Width() * 4, SDL_PIXELFORMAT_XBGR8888);
    if (!view) return;
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_Rect from{area.x, area.y, area.width, area.height};
    if (from.w == to.w) {
      SDL_BlitSurface(view, &from, surface, &to);
    } else {
      SDL_BlitScaled(view, &from, surface, &to);  // nearest neighbour
    }
    SDL_FreeSurface(view);
  }

  SDL_Window* window_;
  int scale_;
};

}  // namespace

std::unique_ptr<Surface> OpenWindowSurface(SDL_Window* window, int scale) {
  return std::make_unique<WindowSurface>(window, scale);
}

}  // namespace platform::sdl
