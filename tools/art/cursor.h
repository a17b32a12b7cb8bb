// The hand cursor of every hotspot, as 32x32 RGBA.
#pragma once

#include "screens_paint.h"

namespace art {

inline constexpr int kHandHotX = 12;  // tip of the index finger
inline constexpr int kHandHotY = 1;

Surface HandCursor();

}  // namespace art
