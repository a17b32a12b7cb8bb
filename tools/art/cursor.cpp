// The hand cursor of every hotspot, as 32x32 RGBA.
#include "cursor.h"

#include <array>
#include <cstdint>

namespace art {
namespace {

using PixelArt = std::array<const char*, 32>;

// Drawn pixel by pixel: a cursor this small reads best without any blending.
constexpr PixelArt kHand = {
    "................................", "...........KKKK.................", "..........KWWWWK................",
    "..........KWWWWK................", "..........KWWWgK................", "..........KWWWgK................",
    "..........KWWWgK................", "..........KWWWgK................", "..........KWWWgKKKK.............",
    "..........KWWWgKWWWKKKK.........", "..........KWWWgKWWgKWWWKKKK.....", "..........KWWWgKWWgKWWgKWWWK....",
    "..........KWWWgKWWgKWWgKWWgK....", "......KKK.KWWWWKWWgKWWgKWWgK....", ".....KWWWKKWWWWgWWWgWWWgWWgK....",
    ".....KWWWWKWWWWWWWWWWWWWWWgK....", ".....KWWWWWgWWWWWWWWWWWWWWgK....", "......KWWWWWgWWWWWWWWWWWWWgK....",
    "......KWWWWWWWWWWWWWWWWWWWgK....", ".......KWWWWWWWWWWWWWWWWWWgK....", ".......KWWWWWWWWWWWWWWWWWgK.....",
    "........KWWWWWWWWWWWWWWWWgK.....", ".........KWWWWWWWWWWWWWWggK.....", ".........KKKKKKKKKKKKKKKKKK.....",
    ".........KLLLLLLLLLLLLLLLLK.....", ".........KBBBBBBBBBBBBBBBBK.....", ".........KBBBBBBBBBBBBBBBBK.....",
    ".........KDDDDDDDDDDDDDDDDK.....", ".........KKKKKKKKKKKKKKKKKK.....", "................................",
    "................................", "................................",
};

std::uint32_t Colour(char c) {
  switch (c) {
    case 'K':
      return 0xFF000000u;  // outline
    case 'W':
      return 0xFFFFFFFFu;  // skin, kept white as a pointer should be
    case 'g':
      return 0xFFB4B4C0u;  // shadow between the fingers
    case 'L':
      return 0xFF6EA0FFu;  // cuff, lit edge
    case 'B':
      return 0xFF1E50DCu;  // cuff
    case 'D':
      return 0xFF0F2D8Cu;  // cuff, shaded edge
    default:
      return 0x00000000u;  // transparent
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

}  // namespace art
