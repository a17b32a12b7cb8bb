// The hover highlight of the play field: which figure lights up under the
// pointer, which control the pointer reaches where hotspots and layers overlap,
// and what the highlight renderer draws, clips and leaves alone.
#include <string>

#include "game_fixture.h"

namespace zuzaz_test {
namespace {

using platform::Bitmap;

constexpr int kBareFieldCode = 100;  // HighlightedHotspot after a move over the bare field
constexpr int kNoneCode = 200;       // HighlightedHotspot after a redraw of the banks

class HighlightTest : public GameTest {
 protected:
  Bitmap Canvas() const { return form.Picture3.Image(); }
};

// ---- Hovering the dealt position ----

class Hover : public HighlightTest, public ::testing::WithParamInterface<int> {};

TEST_P(Hover, LightsTheFigureUnderThePointerAlone) {
  const int target = GetParam();
  OpenPlayField();
  PointAt(target == kBareFieldCode ? kBareField : kHotspotPoints[target]);

  // The boat goes back to normal colours first, then the figure lights up on
  // top.
  Scene expected = Scene().DealtPosition();
  if (target != 3) expected.Boat(true, false, 0);
  if (target <= 2) expected.BankFigure(target, true);
  if (target == 4) expected.Boat(true, true, 0);
  EXPECT_TRUE(FieldShows(expected));
  EXPECT_EQ(form.HighlightedHotspot, target);
}

INSTANTIATE_TEST_SUITE_P(DealtPosition, Hover, ::testing::Values(0, 1, 2, 3, 4, kBareFieldCode), [](const auto &info) {
  return info.param == kBareFieldCode ? std::string("BareField") : "Hotspot" + std::to_string(info.param);
});

class DisabledHotspot : public HighlightTest, public ::testing::WithParamInterface<int> {};

TEST_P(DisabledHotspot, LetsThePointerThroughToTheField) {
  OpenPlayField();
  PointAtHotspot(0);
  PointAtHotspot(GetParam());
  EXPECT_EQ(form.HighlightedHotspot, kBareFieldCode);
  EXPECT_TRUE(FieldShows(Scene().DealtPosition().Boat(true, false, 0)));
}

INSTANTIATE_TEST_SUITE_P(DealtPosition, DisabledHotspot, ::testing::Range(5, 12));

// ---- Which control the pointer reaches ----

enum class Setup { Dealt, SheepAboard, BoatAtGoalBank, FailurePanelOverRunningGame };

struct ReachCase {
  const char *name;
  Setup setup;
  Point canvas;  // a play-field pixel
  int reached;   // the hotspot whose MouseMove runs, kBareFieldCode for the
                 // field's, kNoneCode for none
};

class PointerReaches : public HighlightTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PointerReaches, TheControlInFront) {
  const ReachCase &c = GetParam();
  OpenPlayField();
  switch (c.setup) {
    case Setup::Dealt:
      break;
    case Setup::SheepAboard:
      ClickHotspot(1);
      break;
    case Setup::BoatAtGoalBank:
      ClickHotspot(1);
      ClickHotspot(3);
      Cross();
      break;
    case Setup::FailurePanelOverRunningGame:
      form.Picture4.SetVisible(true);
      break;
  }
  form.HighlightedHotspot = kNoneCode;
  host.MoveTo(kFieldX + c.canvas.x, kFieldY + c.canvas.y);
  EXPECT_EQ(form.HighlightedHotspot, c.reached);
}

INSTANTIATE_TEST_SUITE_P(
    PlayField, PointerReaches,
    ::testing::Values(
        // The disabled man of the goal bank lies over the hull and the seat at
        // the start bank.
        ReachCase{"HullUnderDisabledMan", Setup::Dealt, {310, 310}, 4},
        ReachCase{"HullUnderDisabledManCorner", Setup::Dealt, {352, 328}, 4},
        ReachCase{"ColumnOfHullsAndMan", Setup::Dealt, {304, 304}, 4},
        ReachCase{"EmptySeatUnderDisabledMan", Setup::Dealt, {340, 260}, kBareFieldCode},
        ReachCase{"SeatUnderDisabledMan", Setup::SheepAboard, {340, 260}, 5},
        // Seams shared by two hotspots.
        ReachCase{"HullInFrontOfMan", Setup::Dealt, {456, 310}, 4},
        ReachCase{"ManBesideHull", Setup::Dealt, {457, 310}, 3}, ReachCase{"ManAboveHull", Setup::Dealt, {456, 303}, 3},
        ReachCase{"EmptySeatSeamWithHull", Setup::Dealt, {400, 304}, 4},
        ReachCase{"AboveHullBesideEmptySeat", Setup::Dealt, {400, 303}, kBareFieldCode},
        ReachCase{"SeatInFrontOfHull", Setup::SheepAboard, {400, 304}, 5},
        ReachCase{"SeatInFrontOfHullUnderMan", Setup::SheepAboard, {340, 304}, 5},
        ReachCase{"HullBelowSeat", Setup::SheepAboard, {400, 305}, 4},
        ReachCase{"GoalHullInFrontOfSeat", Setup::BoatAtGoalBank, {200, 304}, 10},
        ReachCase{"GoalSeatAboveHull", Setup::BoatAtGoalBank, {200, 303}, 9},
        ReachCase{"GoalManInFrontOfHull", Setup::BoatAtGoalBank, {304, 310}, 11},
        ReachCase{"GoalHullBesideMan", Setup::BoatAtGoalBank, {303, 310}, 10},
        ReachCase{"GoalManOverStartHull", Setup::BoatAtGoalBank, {310, 310}, 11},
        ReachCase{"GoalManOverStartSeat", Setup::BoatAtGoalBank, {340, 260}, 11},
        ReachCase{"StartHullDisabledAway", Setup::BoatAtGoalBank, {400, 310}, kBareFieldCode},
        // Labels without a move handler take the pointer all the same.
        ReachCase{"ClockReadOut", Setup::Dealt, {400, 40}, kNoneCode},
        ReachCase{"CloseControl", Setup::Dealt, {624, 10}, kNoneCode},
        // The panels are layers in front of every hotspot.
        ReachCase{"PanelOverMan", Setup::FailurePanelOverRunningGame, {470, 250}, kNoneCode},
        ReachCase{"PanelBorderOverMan", Setup::FailurePanelOverRunningGame, {481, 250}, kNoneCode},
        ReachCase{"ManBesidePanel", Setup::FailurePanelOverRunningGame, {482, 250}, 3},
        ReachCase{"ManBelowPanel", Setup::FailurePanelOverRunningGame, {470, 262}, 3},
        ReachCase{
            "PlayAgainOverField", Setup::FailurePanelOverRunningGame, {kPlayAgain.x - 1, kPlayAgain.y - 1}, kNoneCode}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HighlightTest, ClockReadOutKeepsTheHighlightAsItWas) {
  OpenPlayField();
  PointAtHotspot(0);
  PointAt({kFieldX + 400, kFieldY + 40});
  EXPECT_TRUE(FieldShows(Scene().DealtPosition().Boat(true, false, 0).BankFigure(0, true)));
}

// ---- MoveHighlight ----

// A pixel of the figure in the cell, placed at (x, y) on the canvas; (x, y)
// itself on art without a silhouette.
Point SilhouettePixel(int cell_x, int cell_y, int x, int y) {
  const Bitmap &mask = *Pictures().mask;
  for (int j = 0; j < 94; ++j) {
    for (int i = 0; i < 130; ++i) {
      if ((mask.At(cell_x + i, cell_y + j) & 0x00FFFFFF) == 0) return {x + i, y + j};
    }
  }
  return {x, y};
}

TEST_F(HighlightTest, MovesWithinOneSpotDrawNothingButRefresh) {
  OpenPlayField();
  constexpr platform::Colour kScribble = 0x00123456;
  struct Step {
    Point first, second;  // two pointer moves within one spot
    Point figure;         // a pixel that a redraw would restore
    int highlighted;
  };
  const Step steps[] = {
      {kHotspotPoints[0], {kHotspotPoints[0].x + 5, kHotspotPoints[0].y + 5}, SilhouettePixel(312, 14, 514, 190), 0},
      {kBareField, {kBareField.x + 10, kBareField.y}, SilhouettePixel(312, 14, 514, 190), kBareFieldCode},
  };
  for (const Step &s : steps) {
    PointAt(s.first);
    form.Picture3.hDC().Set(s.figure.x, s.figure.y, kScribble);
    const auto refreshes = form.Picture3.RefreshCount();
    PointAt(s.second);
    EXPECT_EQ(form.Picture3.Image().At(s.figure.x, s.figure.y), kScribble);
    EXPECT_EQ(form.Picture3.RefreshCount(), refreshes + 1);
    EXPECT_EQ(form.HighlightedHotspot, s.highlighted);
  }
}

TEST_F(HighlightTest, EmptySeatDrawsNothing) {
  OpenPlayField();
  form.MoveHighlight(5);
  const Scene expected = Scene().DealtPosition().Boat(true, false, 0);
  EXPECT_TRUE(SamePicture(expected.Canvas(), Canvas()));
  EXPECT_EQ(form.HighlightedHotspot, 5);
  form.MoveHighlight(kBareFieldCode);
  EXPECT_TRUE(SamePicture(expected.Canvas(), Canvas()));
  EXPECT_EQ(form.HighlightedHotspot, kBareFieldCode);
}

TEST_F(HighlightTest, PassengerLightsAloneOverTheBoat) {
  OpenPlayField();
  ClickHotspot(1);  // the sheep goes aboard
  ASSERT_EQ(form.BoatPassenger, 2);

  // The man: the boat lights up, the passenger keeps its normal colours.
  Scene expected(Canvas());
  PointAtHotspot(3);
  expected.Boat(true, true, 2, false);
  EXPECT_TRUE(FieldShows(expected));

  // The seat: the boat and the passenger in normal colours, then the passenger
  // lit on top.
  PointAtHotspot(5);
  expected.Boat(true, false, 2, false).Passenger(true, 2, true);
  EXPECT_TRUE(FieldShows(expected));
  EXPECT_EQ(form.HighlightedHotspot, 5);
}

// ---- Clipping: what a stamp leaves alone ----

struct ClipCase {
  const char *name;
  int hotspot;
  int passenger;
  int x, y, w, h;  // canvas pixels the highlight must not change
};

class Clipping : public HighlightTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, StampChangesOnlyWhatTheSheetsCover) {
  const ClipCase &c = GetParam();
  // A canvas of one colour that no sheet pixel, white or black, leaves as it
  // is.
  constexpr platform::Colour kGround = 0x00A05020;
  form.Picture3.hDC().Fill(kGround);
  Scene expected(Canvas());
  form.BoatPassenger = static_cast<std::int16_t>(c.passenger);
  form.HighlightedHotspot = kNoneCode;
  form.MoveHighlight(static_cast<std::int16_t>(c.hotspot));

  switch (c.hotspot) {
    case 3:
      expected.Boat(true, true, c.passenger);
      break;
    case 10:
      expected.Boat(false, true, c.passenger);
      break;
    case 9:
      expected.Passenger(false, c.passenger, true);
      break;
    default:
      expected.BankFigure(c.hotspot, true);
      break;
  }
  EXPECT_TRUE(SamePicture(expected.Canvas(), Canvas()));
  const Bitmap &canvas = form.Picture3.Image();
  int changed = 0;
  for (int y = c.y; y < c.y + c.h; ++y) {
    for (int x = c.x; x < c.x + c.w; ++x) changed += canvas.Contains(x, y) && canvas.At(x, y) != kGround;
  }
  EXPECT_EQ(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Highlight, Clipping,
                         ::testing::Values(ClipCase{"StartBoatBelowTheSheet", 3, 0, 0, 354, 633, 80},
                                           ClipCase{"GoalBoatBelowTheSheet", 10, 1, 0, 354, 633, 80},
                                           ClipCase{"StartCabbageBelowTheSheet", 2, 0, 0, 424, 633, 10},
                                           ClipCase{"GoalCabbageBelowTheSheet", 8, 0, 0, 424, 633, 10},
                                           ClipCase{"GoalCabbageLastColumn", 8, 0, 189, 310, 1, 124},
                                           ClipCase{"GoalWolfLastColumn", 6, 0, 163, 190, 1, 130},
                                           ClipCase{"GoalSheepLastColumn", 7, 0, 174, 255, 1, 130},
                                           ClipCase{"GoalSeatLastColumn", 9, 2, 294, 230, 1, 85},
                                           // Past the right edge nothing wraps round to the canvas's left side.
                                           ClipCase{"StartWolfPastTheEdge", 0, 0, 0, 190, 20, 131},
                                           ClipCase{"StartSheepPastTheEdge", 1, 0, 0, 255, 30, 131}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- RedrawBankItems ----

struct BankCase {
  const char *name;
  std::array<std::int16_t, 3> places;
  std::int16_t passenger;
  std::int16_t highlighted;
  Scene (*expected)();
};

class RedrawBanks : public HighlightTest, public ::testing::WithParamInterface<BankCase> {};

TEST_P(RedrawBanks, DrawsEveryBankFigureInNormalColours) {
  const BankCase &c = GetParam();
  OpenPlayField();
  platform::BitBlt(form.Picture3.hDC(), 0, 0, 633, 434, form.source.Image(), 0, 0, platform::RasterOp::SrcCopy);
  form.ItemPlace = c.places;
  form.BoatPassenger = c.passenger;
  form.HighlightedHotspot = c.highlighted;
  form.RedrawBankItems();
  EXPECT_TRUE(SamePicture(c.expected().Canvas(), Canvas()));
  EXPECT_EQ(form.HighlightedHotspot, kNoneCode);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RedrawBanks,
    ::testing::Values(
        BankCase{
            "WolfAcrossBoatWasLit",
            {3, 1, 1},
            0,
            3,
            [] { return Scene().Boat(true, false, 0).BankFigure(1, false).BankFigure(2, false).BankFigure(6, false); }},
        BankCase{"AllAcrossGoalBoatWasLit",
                 {3, 3, 3},
                 0,
                 10,
                 [] {
                   return Scene().Boat(false, false, 0).BankFigure(6, false).BankFigure(7, false).BankFigure(8, false);
                 }},
        // The passenger shows only as part of the spot that was lit.
        BankCase{"WolfAboardSeatWasLit",
                 {2, 1, 3},
                 1,
                 5,
                 [] {
                   Scene s;
                   s.Passenger(true, 1, false);
                   return s.BankFigure(1, false).BankFigure(8, false);
                 }},
        BankCase{"NothingLitBefore",
                 {1, 3, 1},
                 0,
                 kBareFieldCode,
                 [] { return Scene().BankFigure(0, false).BankFigure(2, false).BankFigure(7, false); }}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zuzaz_test
