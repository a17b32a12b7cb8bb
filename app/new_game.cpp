// Dealing a new game: the clock and rule watch restart, the panels go, the state and the
// canvas are reset, and the start position is drawn through the highlight renderer.
#include "app/form1.h"
#include "app/hotspots.h"

void Form1::StartNewGame() {
  // A crossing set off in the moment a game was decided must not run into the new one.
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
  LeftwardOffset = 0;
  RightwardOffset = 0;

  Timer3.SetEnabled(true);
  Timer4.SetEnabled(true);
  Picture4.SetVisible(false);
  Picture5.SetVisible(false);
  HighlightedHotspot = kNothingLitAfterRedraw;
  BoatPassenger = kDealtPosition.boat_passenger;
  GameResult = kGameRunning;
  ItemPlace = kDealtPosition.item_place;
  BoatSide = kDealtPosition.boat_side;
  Picture3.SetPictureFrom(source);
  Label8.SetCaption("0");
  // Open: the start bank's figures, the man and the hull.
  const HotspotSet open = OpenHotspots(kDealtPosition);
  for (std::int16_t i = 0; i < kHotspotCount; ++i) Label4[i].SetEnabled(open[i]);
  // Each figure through the highlight, the boat (its man) last: it stays lit.
  const BankHotspots& start = kBankHotspots[kBoatAtStartBank];
  for (std::int16_t hotspot : start.figures) Label4_MouseMove(hotspot, 0, 0, 0, 0);
  Label4_MouseMove(start.boat[0], 0, 0, 0, 0);
}
