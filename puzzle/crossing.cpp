// The boat's crossing: forty ticks of 20 ms, each restoring the boat's strip of river,
// stamping the boat (bright) 4 pixels further on with its passenger (normal colours),
// and refreshing. The fortieth tick lands the boat and opens the arrival bank.
#include "app/form1.h"
#include "render/sheet.h"

namespace {
constexpr int kStep = 4;
constexpr int kCrossing = 160;  // pixels; 40 ticks
constexpr int kStripY = 220, kStripWidth = 240, kStripHeight = 200;
// The start bank's figures are repainted in the first ticks, while the strip still
// reaches into them.
constexpr int kRepaintBelow = 30;
}  // namespace

namespace {
struct Frame {
  int boat_x, passenger_x;
};
}  // namespace

void Form1::Timer1_Timer() {
  const Frame f{296 - LeftwardOffset, 320 - LeftwardOffset};
  if (LeftwardOffset < kRepaintBelow) {
    RedrawBankItems();
    Picture3.Refresh();
  }
  Restore(f.boat_x, kStripY, kStripWidth, kStripHeight);
  Stamp(sprite1, kBoatCellX, kBoatCellY, kBoatCellWidth, kBoatCellHeight, f.boat_x, kBoatY);
  if (BoatPassenger >= 1 && BoatPassenger <= 3) {
    Stamp(sprite, kPassengerCellX, PassengerCellY(BoatPassenger), kFigureCell, kPassengerCellHeight, f.passenger_x,
          kPassengerY);
  }
  LeftwardOffset = static_cast<std::int16_t>(LeftwardOffset + kStep);
  if (LeftwardOffset >= kCrossing) {
    LeftwardOffset = 0;
    Timer1.SetEnabled(false);
    // A game decided while the boat crossed stays closed to the mouse.
    if (GameResult == 0) {
      Label4[10].SetEnabled(true);
      Label4[11].SetEnabled(true);
      if (BoatPassenger != 0) Label4[9].SetEnabled(true);
      for (std::int16_t h : {6, 7, 8}) Label4[h].SetEnabled(false);
      if (ItemPlace[0] == 3) Label4[6].SetEnabled(true);
      if (ItemPlace[1] == 3) Label4[7].SetEnabled(true);
      if (ItemPlace[2] == 3) Label4[8].SetEnabled(true);
    }
    BoatSide = 1;
    RedrawBankItems();
  }
  Picture3.Refresh();
}

void Form1::Timer2_Timer() {
  const Frame f{139 + RightwardOffset, 164 + RightwardOffset};
  Restore(f.boat_x, kStripY, kStripWidth, kStripHeight);
  Stamp(sprite1, kBoatCellX, kBoatCellY, kBoatCellWidth, kBoatCellHeight, f.boat_x, kBoatY);
  if (BoatPassenger >= 1 && BoatPassenger <= 3) {
    Stamp(sprite, kPassengerCellX, PassengerCellY(BoatPassenger), kFigureCell, kPassengerCellHeight, f.passenger_x,
          kPassengerY);
  }
  RightwardOffset = static_cast<std::int16_t>(RightwardOffset + kStep);
  if (RightwardOffset >= kCrossing) {
    RightwardOffset = 0;
    Timer2.SetEnabled(false);
    if (GameResult == 0) {
      Label4[3].SetEnabled(true);
      Label4[4].SetEnabled(true);
      if (BoatPassenger != 0) Label4[5].SetEnabled(true);
      for (std::int16_t h : {0, 1, 2}) Label4[h].SetEnabled(false);
      if (ItemPlace[0] == 1) Label4[0].SetEnabled(true);
      if (ItemPlace[1] == 1) Label4[1].SetEnabled(true);
      if (ItemPlace[2] == 1) Label4[2].SetEnabled(true);
    }
    BoatSide = 0;
    RedrawBankItems();
  }
  Picture3.Refresh();
}
