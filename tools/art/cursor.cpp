// The hand cursor of every hotspot and the program's window icon, as 32x32 RGBA.
#include "cursor.h"

#include <array>
#include <cstdint>

namespace art {
namespace {

using PixelArt = std::array<const char*, 32>;

// Drawn pixel by pixel: a cursor this small reads best without any blending.
constexpr PixelArt kHand = {
    "................................",
    "...........KKKK.................",
    "..........KWWWWK................",
    "..........KWWWWK................",
    "..........KWWWgK................",
    "..........KWWWgK................",
    "..........KWWWgK................",
    "..........KWWWgK................",
    "..........KWWWgKKKK.............",
    "..........KWWWgKWWWKKKK.........",
    "..........KWWWgKWWgKWWWKKKK.....",
    "..........KWWWgKWWgKWWgKWWWK....",
    "..........KWWWgKWWgKWWgKWWgK....",
    "......KKK.KWWWWKWWgKWWgKWWgK....",
    ".....KWWWKKWWWWgWWWgWWWgWWgK....",
    ".....KWWWWKWWWWWWWWWWWWWWWgK....",
    ".....KWWWWWgWWWWWWWWWWWWWWgK....",
    "......KWWWWWgWWWWWWWWWWWWWgK....",
    "......KWWWWWWWWWWWWWWWWWWWgK....",
    ".......KWWWWWWWWWWWWWWWWWWgK....",
    ".......KWWWWWWWWWWWWWWWWWgK.....",
    "........KWWWWWWWWWWWWWWWWgK.....",
    ".........KWWWWWWWWWWWWWWggK.....",
    ".........KKKKKKKKKKKKKKKKKK.....",
    ".........KLLLLLLLLLLLLLLLLK.....",
    ".........KBBBBBBBBBBBBBBBBK.....",
    ".........KBBBBBBBBBBBBBBBBK.....",
    ".........KDDDDDDDDDDDDDDDDK.....",
    ".........KKKKKKKKKKKKKKKKKK.....",
    "................................",
    "................................",
    "................................",
};

std::uint32_t Colour(char c) {
  switch (c) {
    case 'K': return 0xFF000000u;  // outline
    case 'W': return 0xFFFFFFFFu;  // skin, kept white as a pointer should be
    case 'g': return 0xFFB4B4C0u;  // shadow between the fingers
    case 'L': return 0xFF6EA0FFu;  // cuff, lit edge
    case 'B': return 0xFF1E50DCu;  // cuff
    case 'D': return 0xFF0F2D8Cu;  // cuff, shaded edge
    default: return 0x00000000u;   // transparent
  }
}

Surface FromPixelArt(const PixelArt& art) {
  Surface s = NewSurface(CAIRO_FORMAT_ARGB32, 32, 32);
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < 32; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < 32; ++x) row[x] = Colour(art[y][x]);
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

}  // namespace

Surface HandCursor() { return FromPixelArt(kHand); }

Surface ProgramIcon() {
  Surface s = NewSurface(CAIRO_FORMAT_ARGB32, 32, 32);
  Context c = NewContext(s.get());
  cairo_t* cr = c.get();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Drop shadow, then the window: white body, black frame, cyan title strip.
  SetColour(cr, Rgb8(128, 128, 128));
  cairo_rectangle(cr, 5, 6, 26, 24);
  cairo_fill(cr);
  SetColour(cr, Rgb8(0, 0, 0));
  cairo_rectangle(cr, 1, 2, 27, 25);
  cairo_fill(cr);
  SetColour(cr, Rgb8(255, 255, 255));
  cairo_rectangle(cr, 2, 3, 25, 23);
  cairo_fill(cr);
  SetColour(cr, Rgb8(0, 255, 255));
  cairo_rectangle(cr, 2, 3, 25, 5);
  cairo_fill(cr);
  SetColour(cr, Rgb8(0, 0, 0));
  cairo_rectangle(cr, 2, 8, 25, 1);
  cairo_fill(cr);
  // Three small title-bar buttons, and a few lines of "text" in the body.
  SetColour(cr, Rgb8(0, 128, 128));
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 13 + 4 * i, 4, 3, 3);
  }
  cairo_fill(cr);
  SetColour(cr, Rgb8(192, 192, 192));
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, 5, 12 + 3 * i, i % 2 == 0 ? 18 : 13, 1);
  }
  cairo_fill(cr);
  return s;
}

}  // namespace art
