// The player's moves on the play field: the pointer lights the hotspot under it, and a
// click on a hotspot loads a figure, unloads the passenger or sets the boat off. A click
// the position does not allow is ignored without a sound.
#include "app/form1.h"
#include "render/sheet.h"

namespace {

enum class Move { Load, Unload, SetOff };

struct HotspotMove {
  Move move;
  std::int16_t item;  // for a load
  std::int16_t side;  // the bank of the hotspot, as a BoatSide
};

constexpr std::array<HotspotMove, kHotspotCount> kMoves{{
    {Move::Load, kWolf, kBoatAtStartBank},     // 0
    {Move::Load, kSheep, kBoatAtStartBank},    // 1
    {Move::Load, kCabbage, kBoatAtStartBank},  // 2
    {Move::SetOff, 0, kBoatAtStartBank},       // 3
    {Move::SetOff, 0, kBoatAtStartBank},       // 4
    {Move::Unload, 0, kBoatAtStartBank},       // 5
    {Move::Load, kWolf, kBoatAtGoalBank},      // 6
    {Move::Load, kSheep, kBoatAtGoalBank},     // 7
    {Move::Load, kCabbage, kBoatAtGoalBank},   // 8
    {Move::Unload, 0, kBoatAtGoalBank},        // 9
    {Move::SetOff, 0, kBoatAtGoalBank},        // 10
    {Move::SetOff, 0, kBoatAtGoalBank},        // 11
}};

}  // namespace

void Form1::Label4_Click(std::int16_t index) {
  if (index < 0 || index >= kHotspotCount) return;
  // A decided game takes no more moves, though the clock has not ended it yet.
  if (GameResult != kGameRunning) return;
  const HotspotMove& m = kMoves[static_cast<std::size_t>(index)];
  const std::size_t side = static_cast<std::size_t>(m.side);
  const BankHotspots& here = kBankHotspots[side];
  const std::int16_t seat = here.seat;
  const std::int16_t boat = here.boat[0];  // the boat is lit through its lower spot

  switch (m.move) {
    case Move::Load: {
      if (BoatPassenger != kNoPassenger) return;
      const CanvasBox& erase = kFigureClears[side][static_cast<std::size_t>(m.item)];
      Label4[index].SetEnabled(false);
      BoatPassenger = PassengerOf(m.item);
      Label4_MouseMove(seat, 0, 0, 0, 0);
      Label4[seat].SetEnabled(true);
      Restore(erase.x, erase.y, erase.width, erase.height);
      Label4_MouseMove(boat, 0, 0, 0, 0);
      ItemPlace[m.item] = kInBoat;
      break;
    }
    case Move::Unload: {
      if (BoatPassenger == kNoPassenger) return;
      // No such passenger: nothing to unload.
      if (BoatPassenger < PassengerOf(kWolf) || BoatPassenger > PassengerOf(kCabbage)) return;
      const CanvasBox& erase = kSeatClears[side];
      const std::int16_t item = ItemOf(BoatPassenger);
      const std::int16_t bank_hotspot = here.figures[static_cast<std::size_t>(item)];
      Label4[index].SetEnabled(false);
      Label4[bank_hotspot].SetEnabled(true);
      ItemPlace[item] = BankAt(m.side);
      Label4_MouseMove(bank_hotspot, 0, 0, 0, 0);
      BoatPassenger = kNoPassenger;
      Restore(erase.x, erase.y, erase.width, erase.height);
      Label4_MouseMove(boat, 0, 0, 0, 0);
      break;
    }
    case Move::SetOff:
      DisableAllHotspots();
      if (m.side == kBoatAtStartBank) {
        LeftwardOffset = 0;
        Timer1.SetEnabled(true);
      } else {
        RightwardOffset = 0;
        Timer2.SetEnabled(true);
      }
      break;
  }

  RedrawBankItems();
  if (m.move != Move::SetOff) PlayCue("click.WAV");
  Picture3.Refresh();
}

void Form1::DisableAllHotspots() {
  HotspotLoopIndex = 0;
  while (HotspotLoopIndex < kHotspotCount) {
    Label4[HotspotLoopIndex].SetEnabled(false);
    HotspotLoopIndex = static_cast<std::int16_t>(HotspotLoopIndex + 1);
  }
}

void Form1::Label4_MouseMove(std::int16_t index, std::int16_t, std::int16_t, float, float) {
  MoveHighlight(index);
  Picture3.Refresh();
}

void Form1::Picture3_MouseMove(std::int16_t, std::int16_t, float, float) {
  Label4_MouseMove(kNothingLitOverField, 0, 0, 0, 0);
}
