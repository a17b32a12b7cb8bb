// The boat's crossing, frame by frame on the virtual clock: where the boat and its
// passenger are drawn at each 20 ms tick, what the river keeps of earlier frames, and
// what the arrival opens to the mouse.
#include <algorithm>
#include <ostream>
#include <vector>

#include "play_fixture.h"

namespace zuzaz_test {
namespace {

constexpr int kTick = 20;

// Every figure standing on a bank, in normal colours, in the order the game redraws them.
void DrawBankFigures(Scene& s, const std::array<std::int16_t, 3>& place) {
  for (int i = 0; i < 3; ++i) {
    if (place[static_cast<std::size_t>(i)] == 1) s.BankFigure(i, false);
  }
  for (int i = 0; i < 3; ++i) {
    if (place[static_cast<std::size_t>(i)] == 3) s.BankFigure(i + 6, false);
  }
}

// The river strip of a frame holds the boat and its passenger on clean background, and
// nothing of an earlier frame. Only the part left of the start-bank figures is compared.
::testing::AssertionResult StripHoldsOnlyTheBoat(const platform::Bitmap& canvas, int boat_x, int passenger_x,
                                                 int passenger) {
  Scene alone;
  alone.CrossingFrame(boat_x, passenger_x, passenger);
  const int width = std::min(240, 514 - boat_x);
  return SamePicture(Crop(alone.Canvas(), boat_x, 220, width, 200), Crop(canvas, boat_x, 220, width, 200));
}

TEST_F(PlayTest, CrossingToTheGoalBankDrawsFortyFramesFourPixelsApart) {
  DealAndPlay({1});  // the sheep aboard
  ClickHotspot(3);
  Scene expected(Canvas());
  const auto place = form.ItemPlace;
  for (int tick = 1; tick <= 40; ++tick) {
    const int offset = 4 * (tick - 1);
    if (offset < 30) DrawBankFigures(expected, place);
    expected.CrossingFrame(296 - offset, 320 - offset, 2);
    if (tick == 40) DrawBankFigures(expected, place);
    host.Advance(kTick);

    ASSERT_TRUE(FieldShows(expected)) << "tick " << tick;
    ASSERT_TRUE(StripHoldsOnlyTheBoat(Canvas(), 296 - offset, 320 - offset, 2)) << "tick " << tick;
    if (tick < 40) {
      ASSERT_EQ(form.BoatSide, 0) << "tick " << tick;
      ASSERT_EQ(EnabledHotspots(), "000000000000") << "tick " << tick;
    }
    if (tick == 8) {
      // The strip has left the start bank: its figures stand whole.
      Scene whole;
      whole.BankFigure(0, false).BankFigure(2, false);
      EXPECT_TRUE(SamePicture(Crop(whole.Canvas(), 514, 180, 119, 254), Crop(Canvas(), 514, 180, 119, 254)));
    }
  }
  EXPECT_FALSE(BoatMoves()) << "the boat has landed";
  EXPECT_EQ(form.BoatSide, 1);
  EXPECT_EQ(EnabledHotspots(), "000000000111");
  EXPECT_TRUE(host.Sounds().size() == 1) << "only the load's cue: setting off and arriving are silent";
}

TEST_F(PlayTest, CrossingBackRunsOnePixelLeftOfTheWayOver) {
  DealAndPlay({1, 3});  // the sheep aboard at the goal bank
  ClickHotspot(10);
  Scene expected(Canvas());
  const auto place = form.ItemPlace;
  for (int tick = 1; tick <= 40; ++tick) {
    const int offset = 4 * (tick - 1);
    expected.CrossingFrame(139 + offset, 164 + offset, 2);
    if (tick == 40) DrawBankFigures(expected, place);
    host.Advance(kTick);

    ASSERT_TRUE(FieldShows(expected)) << "tick " << tick;
    if (tick < 40) {
      ASSERT_TRUE(StripHoldsOnlyTheBoat(Canvas(), 139 + offset, 164 + offset, 2)) << "tick " << tick;
      ASSERT_EQ(form.BoatSide, 1) << "tick " << tick;
      ASSERT_EQ(EnabledHotspots(), "000000000000") << "tick " << tick;
    }
  }
  EXPECT_FALSE(BoatMoves()) << "the boat has landed";
  EXPECT_EQ(form.BoatSide, 0);
  EXPECT_EQ(EnabledHotspots(), "101111000000");
}

struct ArrivalCase {
  const char* what;
  std::vector<int> setup;
  int set_off;
  const char* enabled;  // hotspots 0 to 11 after the arrival tick
};
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.what; }

const ArrivalCase kArrivals[] = {
    {"empty boat over", {}, 3, "000000000011"},
    {"sheep over", {1}, 4, "000000000111"},
    {"wolf over to the sheep: the full boat opens the bank", {1, 3, 9, 10, 0}, 3, "000000010111"},
    {"empty boat back", {1, 3, 9}, 11, "101110000000"},
    {"sheep back", {1, 3}, 10, "101111000000"},
};

class Arrival : public PlayTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, OpensTheArrivalBankByThePosition) {
  const ArrivalCase& c = GetParam();
  DealAndPlay(c.setup);
  const int side = form.BoatSide;
  ClickHotspot(c.set_off);
  ArriveNow();
  EXPECT_EQ(EnabledHotspots(), c.enabled);
  EXPECT_EQ(form.BoatSide, 1 - side);
  EXPECT_EQ(form.HighlightedHotspot, 200);
}

INSTANTIATE_TEST_SUITE_P(Crossing, Arrival, ::testing::ValuesIn(kArrivals),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(PlayTest, PointerAndClicksDuringACrossingChangeNothing) {
  DealAndPlay({1});
  ClickHotspot(3);
  host.Advance(10 * kTick);
  const platform::Bitmap before = Canvas();
  const auto place = form.ItemPlace;
  host.ClearSounds();

  for (const Point& p : kHotspotPoints) ClickAt(p);
  PointAt(kBareField);
  for (const Point& p : kHotspotPoints) PointAt(p);

  EXPECT_TRUE(SamePicture(before, Canvas()));
  EXPECT_EQ(EnabledHotspots(), "000000000000");
  EXPECT_EQ(form.ItemPlace, place);
  EXPECT_EQ(form.BoatPassenger, 2);
  EXPECT_TRUE(host.Sounds().empty());
  // The crossing keeps its count, and no click started another: 29 more ticks leave it
  // under way, the 30th lands it and nothing moves after.
  host.Advance(28 * kTick);
  EXPECT_TRUE(BoatMoves());
  EXPECT_EQ(EnabledHotspots(), "000000000000");
  host.Advance(kTick);
  EXPECT_EQ(EnabledHotspots(), "000000000111");
  EXPECT_FALSE(BoatMoves());
  EXPECT_EQ(form.BoatSide, 1);
}

}  // namespace
}  // namespace zuzaz_test
