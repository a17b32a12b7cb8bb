// Drawing on the play field: free functions over the canvas, the picture sheets and a
// position. A stamp whitens a figure's silhouette through the mask, then ANDs the sheet
// over it, so exactly the silhouette's pixels take the sheet's colours; a restore copies
// clean background back over a rectangle. Nothing here refreshes.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "puzzle/state.h"
#include "render/sheet.h"

// The hidden pictures the play field is drawn from.
struct FieldSheets {
  const platform::Bitmap& sprite;   // the figures in normal colours
  const platform::Bitmap& sprite1;  // the same in highlight colours
  const platform::Bitmap& mask;     // their silhouettes
  const platform::Bitmap& source;   // the clean background
};

void Stamp(platform::Bitmap& canvas, const FieldSheets& sheets, const platform::Bitmap& sheet, int cell_x, int cell_y,
           int width, int height, int x, int y);
void Restore(platform::Bitmap& canvas, const FieldSheets& sheets, const CanvasBox& box);

// What one spot of the scene shows: a figure standing on a bank; the boat lying at a bank
// with the man, then its passenger; or the passenger alone on the seat.
enum class Spot : std::uint8_t { Figure, Boat, Seat };
struct SpotDrawing {
  Spot spot;
  std::int16_t side;  // the bank, as a BoatSide
  std::int16_t item;  // for a figure
};

// A spot in normal or highlight colours. The passenger is the position's at the moment of
// drawing; highlighting the boat leaves it in normal colours, only the seat lights it.
void DrawSpot(platform::Bitmap& canvas, const FieldSheets& sheets, const SpotDrawing& d, bool highlighted,
              const Position& p);

// One frame of a crossing: the river strip under the boat cleared, the boat in highlight
// colours and the position's passenger in normal colours.
void DrawCrossingFrame(platform::Bitmap& canvas, const FieldSheets& sheets, int boat_x, int passenger_x,
                       const Position& p);

// A figure eaten: its pose stamped and its resting place cleared, in the scene's order.
void DrawEating(platform::Bitmap& canvas, const FieldSheets& sheets, const EatingScene& s);
