// What the play field must show during random play: every figure at rest where the model
// says and nowhere else, and a figure eaten right after the rule watch drew it. Cells and
// places come from the game's own tables: the point here is that the canvas follows the
// state; the screen tests check the geometry against pictures of their own.
#pragma once

#include <string>

#include "platform/bitmap.h"
#include "tests/game/shake/model.h"

namespace zuzaz_test::shake {

// Looks at every stride-th pixel that tells a figure apart, from offset on. Returns what
// is wrong, or nothing.
std::string CheckFiguresAtRest(const platform::Bitmap& canvas, const Model& m, int stride, int offset);

// The eating case (1 to 4, as the model numbers them) drawn whole, its eater's resting
// place cleared. Returns what is wrong, or nothing.
std::string CheckEatingScene(const platform::Bitmap& canvas, int which);

}  // namespace zuzaz_test::shake
