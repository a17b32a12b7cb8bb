// The hotspot highlight: every figure at rest is drawn through here, in normal colours
// or, under the pointer, in highlight colours. The pointer drives it over the play field,
// and the banks are redrawn through it after each move.
#include "app/form1.h"
#include "app/hotspots.h"
#include "render/field.h"

namespace {

// What each hotspot draws, by index.
constexpr std::array<SpotDrawing, kHotspotCount> kHotspotDrawings{{
    {Spot::Figure, kBoatAtStartBank, kWolf},     // 0 wolf, start bank
    {Spot::Figure, kBoatAtStartBank, kSheep},    // 1 sheep, start bank
    {Spot::Figure, kBoatAtStartBank, kCabbage},  // 2 cabbage, start bank
    {Spot::Boat, kBoatAtStartBank, 0},           // 3 the man
    {Spot::Boat, kBoatAtStartBank, 0},           // 4 the hull
    {Spot::Seat, kBoatAtStartBank, 0},           // 5 the seat
    {Spot::Figure, kBoatAtGoalBank, kWolf},      // 6 wolf, goal bank
    {Spot::Figure, kBoatAtGoalBank, kSheep},     // 7 sheep, goal bank
    {Spot::Figure, kBoatAtGoalBank, kCabbage},   // 8 cabbage, goal bank
    {Spot::Seat, kBoatAtGoalBank, 0},            // 9 the seat
    {Spot::Boat, kBoatAtGoalBank, 0},            // 10 the hull
    {Spot::Boat, kBoatAtGoalBank, 0},            // 11 the man
}};

}  // namespace

void Form1::DrawHotspot(std::int16_t hotspot, bool highlighted) {
  if (hotspot < 0 || hotspot >= kHotspotCount) return;
  DrawSpot(Canvas(), Sheets(), kHotspotDrawings[static_cast<std::size_t>(hotspot)], highlighted, Here());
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

void Form1::Label4_MouseMove(std::int16_t index, std::int16_t, std::int16_t, float, float) {
  MoveHighlight(index);
  Picture3.Refresh();
}

void Form1::Picture3_MouseMove(std::int16_t, std::int16_t, float, float) {
  Label4_MouseMove(kNothingLitOverField, 0, 0, 0, 0);
}
