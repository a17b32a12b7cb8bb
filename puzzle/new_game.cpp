// Dealing a new game: the clock and rule watch restart, the panels go, the state and the
// canvas are reset, and the start position is drawn through the highlight renderer.
#include "app/form1.h"

namespace {
// Which hotspots hear the mouse at the deal: the start bank's figures, the man, the hull.
constexpr std::array<bool, 12> kEnabledAtDeal{true, true, true, true, true, false,
                                              false, false, false, false, false, false};
}  // namespace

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
  HighlightedHotspot = 200;
  BoatPassenger = 0;
  GameResult = 0;
  ItemPlace = {1, 1, 1};
  BoatSide = 0;
  Picture3.SetPictureFrom(source);
  Label8.SetCaption("0");
  for (std::int16_t i = 0; i < 12; ++i) Label4[i].SetEnabled(kEnabledAtDeal[i]);
  for (std::int16_t hotspot : {0, 1, 2, 3}) Label4_MouseMove(hotspot, 0, 0, 0, 0);
}
