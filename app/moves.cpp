// The player's moves on the play field: a click on a hotspot loads a figure, unloads the
// passenger or sets the boat off. The puzzle decides the move; here the hotspots follow,
// the places it changed are drawn and the cue plays. A click the position does not allow
// is ignored without a sound.
#include "puzzle/moves.h"

#include "app/form1.h"
#include "app/hotspots.h"
#include "render/field.h"

namespace {

// The move each hotspot makes, by index, at the bank the hotspot belongs to.
constexpr std::array<Move, kHotspotCount> kMoves{{
    {MoveKind::Load, kBoatAtStartBank, kWolf},     // 0
    {MoveKind::Load, kBoatAtStartBank, kSheep},    // 1
    {MoveKind::Load, kBoatAtStartBank, kCabbage},  // 2
    {MoveKind::SetOff, kBoatAtStartBank},          // 3
    {MoveKind::SetOff, kBoatAtStartBank},          // 4
    {MoveKind::Unload, kBoatAtStartBank},          // 5
    {MoveKind::Load, kBoatAtGoalBank, kWolf},      // 6
    {MoveKind::Load, kBoatAtGoalBank, kSheep},     // 7
    {MoveKind::Load, kBoatAtGoalBank, kCabbage},   // 8
    {MoveKind::Unload, kBoatAtGoalBank},           // 9
    {MoveKind::SetOff, kBoatAtGoalBank},           // 10
    {MoveKind::SetOff, kBoatAtGoalBank},           // 11
}};

}  // namespace

void Form1::Label4_Click(std::int16_t index) {
  if (index < 0 || index >= kHotspotCount) return;
  // A decided game takes no more moves, though the clock has not ended it yet.
  if (GameResult != kGameRunning) return;
  const Move& move = kMoves[static_cast<std::size_t>(index)];
  const MoveResult result = ApplyMove(Here(), move);
  const std::size_t side = static_cast<std::size_t>(move.side);
  const BankHotspots& here = kBankHotspots[side];
  const std::int16_t boat = here.boat[0];  // the boat is lit through its lower spot

  // The highlight draws the seat from BoatPassenger as it stands: a load shows the new
  // passenger at once, an unload takes it off between its two redraws.
  switch (result.happened) {
    case Happened::Refused:
      return;
    case Happened::Loaded:
      Label4[index].SetEnabled(false);
      BoatPassenger = result.next.boat_passenger;
      Label4_MouseMove(here.seat, 0, 0, 0, 0);
      Label4[here.seat].SetEnabled(true);
      Restore(Canvas(), Sheets(), kFigureClears[side][static_cast<std::size_t>(move.item)]);
      Label4_MouseMove(boat, 0, 0, 0, 0);
      ItemPlace = result.next.item_place;
      break;
    case Happened::Unloaded: {
      const std::int16_t bank_hotspot = here.figures[static_cast<std::size_t>(ItemOf(BoatPassenger))];
      Label4[index].SetEnabled(false);
      Label4[bank_hotspot].SetEnabled(true);
      ItemPlace = result.next.item_place;
      Label4_MouseMove(bank_hotspot, 0, 0, 0, 0);
      BoatPassenger = result.next.boat_passenger;
      Restore(Canvas(), Sheets(), kSeatClears[side]);
      Label4_MouseMove(boat, 0, 0, 0, 0);
      break;
    }
    case Happened::SetOff:
      // BoatSide changes only when the boat lands (app/crossing.cpp).
      DisableAllHotspots();
      if (move.side == kBoatAtStartBank) {
        LeftwardOffset = 0;
        Timer1.SetEnabled(true);
      } else {
        RightwardOffset = 0;
        Timer2.SetEnabled(true);
      }
      break;
  }

  RedrawBankItems();
  if (result.happened != Happened::SetOff) PlayCue("click.WAV");
  Picture3.Refresh();
}

void Form1::DisableAllHotspots() {
  HotspotLoopIndex = 0;
  while (HotspotLoopIndex < kHotspotCount) {
    Label4[HotspotLoopIndex].SetEnabled(false);
    HotspotLoopIndex = static_cast<std::int16_t>(HotspotLoopIndex + 1);
  }
}
