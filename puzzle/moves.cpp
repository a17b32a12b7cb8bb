// The player's moves: a click on a hotspot loads a figure, unloads the passenger or sets
// the boat off. A click the position does not allow is ignored without a sound.
#include "app/form1.h"

namespace {

enum class Move { Load, Unload, SetOff };

struct HotspotMove {
  Move move;
  std::int16_t item;  // for a load: 0 wolf, 1 sheep, 2 cabbage
  bool start_bank;
};

constexpr std::array<HotspotMove, 12> kMoves{{
    {Move::Load, 0, true},      // 0
    {Move::Load, 1, true},      // 1
    {Move::Load, 2, true},      // 2
    {Move::SetOff, 0, true},    // 3
    {Move::SetOff, 0, true},    // 4
    {Move::Unload, 0, true},    // 5
    {Move::Load, 0, false},     // 6
    {Move::Load, 1, false},     // 7
    {Move::Load, 2, false},     // 8
    {Move::Unload, 0, false},   // 9
    {Move::SetOff, 0, false},   // 10
    {Move::SetOff, 0, false},   // 11
}};

struct Rect {
  int x, y, width, height;
};

// What a move erases from the canvas, by the hotspot clicked. The banks differ.
constexpr std::array<Rect, 12> kRestoreRects{{
    {514, 190, 130, 95},   // 0 wolf, start bank
    {514, 285, 130, 70},   // 1 sheep, start bank
    {514, 355, 130, 70},   // 2 cabbage, start bank
    {0, 0, 0, 0},          // 3
    {0, 0, 0, 0},          // 4
    {320, 230, 130, 100},  // 5 the seat at the start bank
    {20, 190, 130, 95},    // 6 wolf, goal bank
    {20, 285, 130, 95},    // 7 sheep, goal bank
    {20, 355, 130, 95},    // 8 cabbage, goal bank
    {120, 230, 230, 100},  // 9 the seat at the goal bank
    {0, 0, 0, 0},          // 10
    {0, 0, 0, 0},          // 11
}};

constexpr std::int16_t kStartSeat = 5, kGoalSeat = 9;
constexpr std::int16_t kStartBoat = 3, kGoalBoat = 10;

}  // namespace

void Form1::Label4_Click(std::int16_t index) {
  if (index < 0 || index > 11) return;
  // A decided game takes no more moves, though the clock has not ended it yet.
  if (GameResult != 0) return;
  const HotspotMove& m = kMoves[index];
  const std::int16_t seat = m.start_bank ? kStartSeat : kGoalSeat;
  const std::int16_t boat = m.start_bank ? kStartBoat : kGoalBoat;
  const Rect& erase = kRestoreRects[index];

  switch (m.move) {
    case Move::Load:
      if (BoatPassenger != 0) return;
      Label4[index].SetEnabled(false);
      BoatPassenger = static_cast<std::int16_t>(m.item + 1);
      Label4_MouseMove(seat, 0, 0, 0, 0);
      Label4[seat].SetEnabled(true);
      Restore(erase.x, erase.y, erase.width, erase.height);
      Label4_MouseMove(boat, 0, 0, 0, 0);
      ItemPlace[m.item] = 2;
      break;
    case Move::Unload: {
      if (BoatPassenger == 0) return;
      if (BoatPassenger < 1 || BoatPassenger > 3) return;  // no such passenger: nothing to unload
      const std::int16_t p = BoatPassenger;
      const std::int16_t bank_hotspot = static_cast<std::int16_t>(m.start_bank ? p - 1 : p + 5);
      Label4[index].SetEnabled(false);
      Label4[bank_hotspot].SetEnabled(true);
      ItemPlace[p - 1] = m.start_bank ? 1 : 3;
      Label4_MouseMove(bank_hotspot, 0, 0, 0, 0);
      BoatPassenger = 0;
      Restore(erase.x, erase.y, erase.width, erase.height);
      Label4_MouseMove(boat, 0, 0, 0, 0);
      break;
    }
    case Move::SetOff:
      DisableAllHotspots();
      if (m.start_bank) {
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
  while (HotspotLoopIndex <= 11) {
    Label4[HotspotLoopIndex].SetEnabled(false);
    HotspotLoopIndex = static_cast<std::int16_t>(HotspotLoopIndex + 1);
  }
}
