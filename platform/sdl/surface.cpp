// The pixel copy every surface makes (see surface.h).
#include "platform/sdl/surface.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::sdl {

// Each row enlarged once, then copied to the other rows of its block.
void PutScaled(const Bitmap& frame, Rect area, int scale, bool swap, void* pixels, int pitch) {
  static_assert(sizeof(Colour) == sizeof(std::uint32_t));
  const auto row = [&](int y) {  // the area's first pixel in row y of the picture
    return reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch) +
           static_cast<std::ptrdiff_t>(area.x) * scale;
  };
  const std::size_t bytes = static_cast<std::size_t>(area.width) * scale * sizeof(std::uint32_t);
  for (int y = area.y; y < area.Bottom(); ++y) {
    const Colour* from = frame.Row(y) + area.x;
    std::uint32_t* const first = row(y * scale);
    std::uint32_t* to = first;
    for (int x = 0; x < area.width; ++x) {
      const Colour c = from[x];
      const std::uint32_t v = swap ? ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu) : c;
      for (int k = 0; k < scale; ++k) *to++ = v;
    }
    for (int k = 1; k < scale; ++k) std::memcpy(row(y * scale + k), first, bytes);
  }
}

}  // namespace platform::sdl
