// How the composed window reaches the screen: one Surface per way of getting pixels
// there, chosen with the window system (see window_system.h). Each shows exactly the
// rectangle the compose drew, each game pixel an exact block of scale x scale pixels.
#pragma once

#include <memory>

#include "platform/bitmap.h"
#include "platform/rect.h"

struct SDL_Window;

namespace platform::sdl {

class Surface {
 public:
  virtual ~Surface() = default;

  // Shows the window for the first time with the whole frame on it.
  virtual void Reveal(const Bitmap& frame) = 0;
  // Puts the area (game pixels) of the composed frame on the screen.
  virtual void Show(const Bitmap& frame, Rect area) = 0;
};

// Puts the area (game pixels, inside the frame) of the frame into a picture of 32-bit
// pixels, pitch bytes a row, each game pixel a block of scale x scale: 0x00BBGGRR as it
// is, or swapped to 0x00RRGGBB (the usual layout of X11, Windows and Wayland) where swap.
void PutScaled(const Bitmap& frame, Rect area, int scale, bool swap, void* pixels, int pitch);

// SDL's window surface: a picture in the window's memory that SDL sends to the window
// system (X11's shared memory or requests, a Windows bitmap). Null, having said why on
// stderr, when the window has none.
std::unique_ptr<Surface> OpenWindowSurface(SDL_Window* window, int scale);

}  // namespace platform::sdl
