// The figures of the sprite sheets as vector drawings. Each function paints one figure,
// facing left, in its own design units (about one unit to a sheet pixel) with cairo;
// the generator scales and places the result to the exact box the sheets need.
#pragma once

#include <cairo.h>

namespace art {

void DrawWolfSeated(cairo_t* cr);
void DrawWolfAttacking(cairo_t* cr);
void DrawSheepStanding(cairo_t* cr);
void DrawSheepEating(cairo_t* cr);
void DrawCabbage(cairo_t* cr);
void DrawBoatWithMan(cairo_t* cr);

}  // namespace art
