// The boat's crossing: forty ticks of 20 ms, each restoring the boat's strip of river,
// stamping the boat (bright) 4 pixels further on with its passenger (normal colours),
// and refreshing. The fortieth tick lands the boat and opens the arrival bank.
#include "app/form1.h"
#include "app/hotspots.h"
#include "render/field.h"

namespace {
constexpr int kStep = 4;
constexpr int kCrossing = 160;  // pixels; 40 ticks
// The start bank's figures are repainted in the first ticks, while the strip still
// reaches into them.
constexpr int kRepaintBelow = 30;
// The first frames: the way over starts on the start bank's resting places, the way back
// one pixel left of the goal bank's.
constexpr int kWayOverBoatX = kBoatPlaces[kBoatAtStartBank].x;
constexpr int kWayOverPassengerX = kSeatPlaces[kBoatAtStartBank].x;
constexpr int kWayBackBoatX = kBoatPlaces[kBoatAtGoalBank].x - 1;
constexpr int kWayBackPassengerX = kSeatPlaces[kBoatAtGoalBank].x - 1;
}  // namespace

void Form1::Timer1_Timer() {
  if (LeftwardOffset < kRepaintBelow) {
    RedrawBankItems();
    Picture3.Refresh();
  }
  CrossingTick(Timer1, LeftwardOffset, kWayOverBoatX - LeftwardOffset, kWayOverPassengerX - LeftwardOffset,
               kBoatAtGoalBank);
}

void Form1::Timer2_Timer() {
  CrossingTick(Timer2, RightwardOffset, kWayBackBoatX + RightwardOffset, kWayBackPassengerX + RightwardOffset,
               kBoatAtStartBank);
}

void Form1::CrossingTick(platform::Timer& timer, std::int16_t& offset, int boat_x, int passenger_x,
                         std::int16_t arrival_side) {
  DrawCrossingFrame(Canvas(), Sheets(), boat_x, passenger_x, Here());
  offset = static_cast<std::int16_t>(offset + kStep);
  if (offset >= kCrossing) {
    offset = 0;
    timer.SetEnabled(false);
    // A game decided while the boat crossed stays closed to the mouse.
    if (GameResult == kGameRunning) OpenArrivalBank(arrival_side);
    BoatSide = arrival_side;
    RedrawBankItems();
  }
  Picture3.Refresh();
}

// The boat opens first, its seat if it carries a passenger, then the figures standing on
// the bank. The other bank was closed when the boat set off.
void Form1::OpenArrivalBank(std::int16_t side) {
  const BankHotspots& bank = kBankHotspots[static_cast<std::size_t>(side)];
  const HotspotSet open = OpenHotspots({ItemPlace, side, BoatPassenger});
  for (std::int16_t h : bank.boat) Label4[h].SetEnabled(true);
  if (open[bank.seat]) Label4[bank.seat].SetEnabled(true);
  for (std::int16_t h : bank.figures) Label4[h].SetEnabled(false);
  for (std::int16_t h : bank.figures) {
    if (open[h]) Label4[h].SetEnabled(true);
  }
}
