// The hotspot highlight: every figure at rest is drawn through here, in normal colours
// from the normal sheet or in highlight colours from the bright one.
#include "app/form1.h"
#include "render/sheet.h"

namespace {

enum class Drawing { Figure, Boat, Seat };

struct HotspotDrawing {
  Drawing drawing;   // a bank figure; the boat with the man, then the passenger; the passenger alone
  std::size_t bank;  // 0 start, 1 goal: the row of the tables in render/sheet.h
  std::size_t item;  // for a figure
};

// What each hotspot draws, by index.
constexpr std::array<HotspotDrawing, kHotspotCount> kHotspotDrawings{{
    {Drawing::Figure, 0, kWolf},     // 0 wolf, start bank
    {Drawing::Figure, 0, kSheep},    // 1 sheep, start bank
    {Drawing::Figure, 0, kCabbage},  // 2 cabbage, start bank
    {Drawing::Boat, 0, 0},           // 3 the man
    {Drawing::Boat, 0, 0},           // 4 the hull
    {Drawing::Seat, 0, 0},           // 5 the seat
    {Drawing::Figure, 1, kWolf},     // 6 wolf, goal bank
    {Drawing::Figure, 1, kSheep},    // 7 sheep, goal bank
    {Drawing::Figure, 1, kCabbage},  // 8 cabbage, goal bank
    {Drawing::Seat, 1, 0},           // 9 the seat
    {Drawing::Boat, 1, 0},           // 10 the hull
    {Drawing::Boat, 1, 0},           // 11 the man
}};

}  // namespace

void Form1::DrawHotspot(std::int16_t hotspot, bool highlighted) {
  if (hotspot < 0 || hotspot >= kHotspotCount) return;
  const HotspotDrawing& d = kHotspotDrawings[static_cast<std::size_t>(hotspot)];
  const platform::PictureBox& sheet = highlighted ? sprite1 : sprite;
  if (d.drawing == Drawing::Figure) {
    const SheetCell& cell = kFigureCells[d.bank][d.item];
    const CanvasPoint& at = kFigurePlaces[d.bank][d.item];
    Stamp(sheet, cell.x, cell.y, kFigureCell, kFigureCell, at.x, at.y);
    return;
  }
  if (d.drawing == Drawing::Boat) {
    const CanvasPoint& at = kBoatPlaces[d.bank];
    Stamp(sheet, kBoatCell.x, kBoatCell.y, kBoatCellWidth, kBoatCellHeight, at.x, at.y);
  }
  if (BoatPassenger < PassengerOf(kWolf) || BoatPassenger > PassengerOf(kCabbage)) return;
  // Highlighting the boat leaves its passenger in normal colours; only the seat lights it.
  const platform::PictureBox& passenger_sheet = d.drawing == Drawing::Seat ? sheet : sprite;
  const SheetCell cell = PassengerCell(BoatPassenger);
  const CanvasPoint& at = kSeatPlaces[d.bank];
  Stamp(passenger_sheet, cell.x, cell.y, kFigureCell, kPassengerCellHeight, at.x, at.y);
}

void Form1::MoveHighlight(std::int16_t hotspot) {
  if (HighlightedHotspot == hotspot) return;
  DrawHotspot(HighlightedHotspot, false);
  HighlightedHotspot = hotspot;
  DrawHotspot(hotspot, true);
}

void Form1::RedrawBankItems() {
  // The start bank's figures, then the goal bank's, each through the highlight.
  for (const std::int16_t side : {kBoatAtStartBank, kBoatAtGoalBank}) {
    const BankHotspots& bank = kBankHotspots[static_cast<std::size_t>(side)];
    for (std::size_t i = 0; i < ItemPlace.size(); ++i) {
      if (ItemPlace[i] == BankAt(side)) MoveHighlight(bank.figures[i]);
    }
  }
  MoveHighlight(kNothingLitAfterRedraw);
}
