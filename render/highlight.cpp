// The hotspot highlight: every figure at rest is drawn through here, in normal colours
// from the normal sheet or in highlight colours from the bright one.
#include "app/form1.h"
#include "render/sheet.h"

namespace {

struct HotspotDrawing {
  bool boat;         // the boat with the man, then the passenger
  bool seat;         // the passenger alone
  int x, y;          // where the figure (or the boat) goes
  int cell_x, cell_y;  // its cell, for a figure
  int seat_x;        // where the passenger goes
};

// What each hotspot draws, by index.
constexpr std::array<HotspotDrawing, 12> kHotspotDrawings{{
    {false, false, 514, 190, 312, 14, 0},   // 0 wolf, start bank
    {false, false, 525, 255, 312, 134, 0},  // 1 sheep, start bank
    {false, false, 540, 310, 312, 254, 0},  // 2 cabbage, start bank
    {true, false, 296, 240, 0, 0, 320},     // 3 the man
    {true, false, 296, 240, 0, 0, 320},     // 4 the hull
    {false, true, 0, 0, 0, 0, 320},         // 5 the seat
    {false, false, 34, 190, 455, 14, 0},    // 6 wolf, goal bank
    {false, false, 45, 255, 455, 134, 0},   // 7 sheep, goal bank
    {false, false, 60, 310, 455, 254, 0},   // 8 cabbage, goal bank
    {false, true, 0, 0, 0, 0, 165},         // 9 the seat
    {true, false, 140, 240, 0, 0, 165},     // 10 the hull
    {true, false, 140, 240, 0, 0, 165},     // 11 the man
}};

}  // namespace

void Form1::DrawHotspot(std::int16_t hotspot, bool highlighted) {
  if (hotspot < 0 || hotspot > 11) return;
  const HotspotDrawing& d = kHotspotDrawings[hotspot];
  const platform::PictureBox& sheet = highlighted ? sprite1 : sprite;
  if (!d.boat && !d.seat) {
    Stamp(sheet, d.cell_x, d.cell_y, kFigureCell, kFigureCell, d.x, d.y);
    return;
  }
  if (d.boat) Stamp(sheet, kBoatCellX, kBoatCellY, kBoatCellWidth, kBoatCellHeight, d.x, kBoatY);
  if (BoatPassenger < 1 || BoatPassenger > 3) return;
  // Highlighting the boat leaves its passenger in normal colours; only the seat lights it.
  const platform::PictureBox& passenger_sheet = d.seat ? sheet : sprite;
  Stamp(passenger_sheet, kPassengerCellX, PassengerCellY(BoatPassenger), kFigureCell, kPassengerCellHeight,
        d.seat_x, kPassengerY);
}

void Form1::MoveHighlight(std::int16_t hotspot) {
  if (HighlightedHotspot == hotspot) return;
  DrawHotspot(HighlightedHotspot, false);
  HighlightedHotspot = hotspot;
  DrawHotspot(hotspot, true);
}

void Form1::RedrawBankItems() {
  if (ItemPlace[0] == 1) MoveHighlight(0);
  if (ItemPlace[1] == 1) MoveHighlight(1);
  if (ItemPlace[2] == 1) MoveHighlight(2);
  if (ItemPlace[0] == 3) MoveHighlight(6);
  if (ItemPlace[1] == 3) MoveHighlight(7);
  if (ItemPlace[2] == 3) MoveHighlight(8);
  MoveHighlight(200);
}

void Form1::Label4_MouseMove(std::int16_t index, std::int16_t, std::int16_t, float, float) {
  MoveHighlight(index);
  Picture3.Refresh();
}

void Form1::Picture3_MouseMove(std::int16_t, std::int16_t, float, float) { Label4_MouseMove(100, 0, 0, 0, 0); }
