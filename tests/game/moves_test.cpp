// Loading, unloading and setting off, clicked as a player would: which clicks the position
// takes, what each one leaves on the canvas, which spots hear the mouse and which cue plays.
#include <array>
#include <ostream>
#include <vector>

#include "play_fixture.h"

namespace zuzaz_test {
namespace {

// Positions reached by play, as the clicks that lead there.
const std::vector<int> kDeal{};
const std::vector<int> kWolfAboardAtStart{0};
const std::vector<int> kSheepAboardAtGoal{1, 3};
// Read as hotspot numbers: 1 loads the sheep, 3 sets off, 9 unloads at the goal bank and 10 sends
// the empty boat back. The longer setups below start with the same four clicks, because a first
// trip without the sheep would leave it with the wolf.
const std::vector<int> kEmptyBoatBackAtStart{1, 3, 9, 10};
const std::vector<int> kWolfAboardAtGoal{1, 3, 9, 10, 0, 3};          // the sheep waits on the goal bank
const std::vector<int> kWolfAndSheepAtGoal{1, 3, 9, 10, 0, 3, 9};     // the boat lies there empty
const std::vector<int> kSheepAndCabbageAtGoal{1, 3, 9, 10, 2, 3, 9};  // the same with the cabbage

struct ClickCase {
  const char* what;
  const std::vector<int>* setup;
  int hotspot;
  // A refused click still lands on an enabled hotspot: with the wolf aboard, spots 1 and 2 stay on
  // in "011111000000", so the full seat turns the click down, not the enable flags.
  bool accepted;
  const char* enabled_after;  // hotspots 0 to 11
};
// GoogleTest finds this by argument-dependent lookup and prints the description with a failure.
// The test names carry only the row index.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

const ClickCase kClickCases[] = {
    {"load the wolf at the deal", &kDeal, 0, true, "011111000000"},
    {"load the sheep at the deal", &kDeal, 1, true, "101111000000"},
    {"load the cabbage at the deal", &kDeal, 2, true, "110111000000"},
    {"set off by the man, empty", &kDeal, 3, true, "000000000000"},
    {"set off by the hull, empty", &kDeal, 4, true, "000000000000"},
    {"load the sheep beside the wolf", &kWolfAboardAtStart, 1, false, "011111000000"},
    {"load the cabbage beside the wolf", &kWolfAboardAtStart, 2, false, "011111000000"},
    {"unload at the start bank", &kWolfAboardAtStart, 5, true, "111110000000"},
    {"set off with the wolf", &kWolfAboardAtStart, 4, true, "000000000000"},
    {"unload at the goal bank", &kSheepAboardAtGoal, 9, true, "000000010011"},
    {"set off back by the hull", &kSheepAboardAtGoal, 10, true, "000000000000"},
    {"set off back by the man", &kSheepAboardAtGoal, 11, true, "000000000000"},
    {"load the sheep beside the wolf at the goal bank", &kWolfAboardAtGoal, 7, false, "000000010111"},
    {"load the wolf at the goal bank", &kWolfAndSheepAtGoal, 6, true, "000000010111"},
    {"load the sheep at the goal bank", &kWolfAndSheepAtGoal, 7, true, "000000100111"},
    {"load the cabbage at the goal bank", &kSheepAndCabbageAtGoal, 8, true, "000000010111"},
};

class ClickTable : public PlayTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTable, TakesOrRefusesTheClick) {
  const ClickCase& c = GetParam();
  DealAndPlay(*c.setup);
  // The pointer moves first, so that its highlight is already in the snapshots below and whatever
  // differs afterwards comes from the click alone.
  PointAtHotspot(c.hotspot);
  const platform::Bitmap before = Canvas();
  const std::uint64_t refreshes = Refreshes();
  const std::string enabled_before = EnabledHotspots();
  const auto place = form.ItemPlace;
  const auto passenger = form.BoatPassenger;
  // Loads and unloads in the setup leave their own cues, which would upset the count of one below.
  host.ClearSounds();

  ClickInPlace();

  EXPECT_EQ(EnabledHotspots(), c.enabled_after);
  if (!c.accepted) {
    EXPECT_TRUE(SamePicture(before, Canvas()));
    EXPECT_EQ(Refreshes(), refreshes);
    EXPECT_TRUE(host.Sounds().empty());
    EXPECT_EQ(form.ItemPlace, place);
    EXPECT_EQ(form.BoatPassenger, passenger);
    EXPECT_EQ(EnabledHotspots(), enabled_before);
    return;
  }
  EXPECT_GT(Refreshes(), refreshes);
  EXPECT_EQ(form.HighlightedHotspot, 200) << "nothing stays highlighted after a move";
  if (SetsOff(c.hotspot)) {
    EXPECT_TRUE(host.Sounds().empty());
    // Loading has already marked the passenger as aboard, so setting off changes neither field.
    EXPECT_EQ(form.ItemPlace, place);
    EXPECT_EQ(form.BoatPassenger, passenger);
    EXPECT_TRUE(BoatMoves());
  } else {
    ASSERT_EQ(host.Sounds().size(), 1u);
    EXPECT_EQ(host.Sounds()[0].path, CuePath("click.WAV"));
    EXPECT_FALSE(BoatMoves());
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, ClickTable, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::to_string(info.index); });

// The highlight renderer's drawing, step by step, on a copy of the canvas: what each
// hotspot stamps in normal or highlight colours.
class Painter {
 public:
  // The highlighted hotspot must be the one the canvas shows lit, since the first Move repaints it
  // in normal colours.
  Painter(const platform::Bitmap& canvas, int highlighted, int passenger, std::array<std::int16_t, 3> place)
      : scene_(canvas), highlighted_(highlighted), passenger_(passenger), place_(place) {}

  // For the sheep at the deal, hotspot 1: Move(5) stamps it normal on the bank and lit in the
  // seat, ClearFor(1) wipes the bank spot, and Move(3) stamps the seat normal and the boat lit.
  // Clearing before the first Move would let the sheep be stamped back.
  void Load(int hotspot) {
    const bool start = hotspot <= 2;
    const int item = start ? hotspot : hotspot - 6;
    // Passengers count from 1, with 0 for an empty boat. It is set before Move(5) or Move(9),
    // whose drawing reads it.
    passenger_ = item + 1;
    Move(start ? 5 : 9);
    scene_.ClearFor(hotspot);
    Move(start ? 3 : 10);
    // Places are 1 for the start bank, 2 for aboard and 3 for the goal bank. This must precede
    // RedrawBank, which would otherwise stamp the figure on the bank again.
    place_[static_cast<std::size_t>(item)] = 2;
    RedrawBank();
  }

  void Unload(int seat) {
    const bool start = seat == 5;
    // The sheep is passenger 2, giving hotspot 1 at the start bank and 7 at the goal bank.
    const int bank_hotspot = start ? passenger_ - 1 : passenger_ + 5;
    place_[static_cast<std::size_t>(passenger_ - 1)] = start ? 1 : 3;
    Move(bank_hotspot);
    // Emptied only after the Move above, which still has to stamp the passenger in normal colours,
    // and before the next one, which must draw the boat empty.
    passenger_ = 0;
    scene_.ClearFor(seat);
    Move(start ? 3 : 10);
    RedrawBank();
  }

  const Scene& Result() const { return scene_; }

 private:
  // Man and hull share one boat drawing. A number outside 0 to 11, such as 200, draws nothing.
  void Draw(int h, bool highlighted) {
    if ((h >= 0 && h <= 2) || (h >= 6 && h <= 8)) scene_.BankFigure(h, highlighted);
    if (h == 3 || h == 4) scene_.Boat(true, highlighted, passenger_);
    if (h == 10 || h == 11) scene_.Boat(false, highlighted, passenger_);
    if (h == 5 || h == 9) scene_.Passenger(h == 5, passenger_, highlighted);
  }

  void Move(int h) {
    if (h == highlighted_) return;
    Draw(highlighted_, false);
    highlighted_ = h;
    Draw(h, true);
  }

  // Goes over both banks. Each figure is stamped lit, then normal when the next Move leaves it;
  // the closing Move(200) does that for the last one, or for the boat if both banks are empty.
  void RedrawBank() {
    for (int i = 0; i < 3; ++i) {
      if (place_[static_cast<std::size_t>(i)] == 1) Move(i);
    }
    for (int i = 0; i < 3; ++i) {
      if (place_[static_cast<std::size_t>(i)] == 3) Move(i + 6);
    }
    Move(200);
  }

  Scene scene_;
  int highlighted_, passenger_;
  std::array<std::int16_t, 3> place_;
};

// Rows must be clicks the game accepts, as Painter has no notion of a refusal.
struct DrawCase {
  const char* what;
  const std::vector<int>* setup;
  int hotspot;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.what; }

// Each bank, after crossings that leave their last frames a pixel off the resting places.
const DrawCase kDrawCases[] = {
    {"load the sheep at the deal", &kDeal, 1},
    {"load the wolf, which the boat overlaps", &kDeal, 0},
    {"unload at the start bank", &kWolfAboardAtStart, 5},
    {"load the cabbage where the boat came back", &kEmptyBoatBackAtStart, 2},
    {"unload the sheep over the last frame of the crossing", &kSheepAboardAtGoal, 9},
    {"load the wolf at the goal bank", &kWolfAndSheepAtGoal, 6},
    {"load the sheep at the goal bank", &kWolfAndSheepAtGoal, 7},
    {"load the cabbage at the goal bank", &kSheepAndCabbageAtGoal, 8},
};

class DrawTable : public PlayTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTable, CanvasShowsTheStepsOfTheMove) {
  const DrawCase& c = GetParam();
  DealAndPlay(*c.setup);
  PointAtHotspot(c.hotspot);
  ASSERT_EQ(form.HighlightedHotspot, c.hotspot);
  // Starting from the live canvas, taken before the click, carries over pixels left by a crossing
  // that a freshly built scene would lack.
  Painter expected(Canvas(), form.HighlightedHotspot, form.BoatPassenger, form.ItemPlace);
  if (c.hotspot == 5 || c.hotspot == 9) {
    expected.Unload(c.hotspot);
  } else {
    expected.Load(c.hotspot);
  }
  ClickInPlace();
  EXPECT_TRUE(FieldShows(expected.Result()));
}

INSTANTIATE_TEST_SUITE_P(Moves, DrawTable, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::to_string(info.index); });

// Load and unload again at the start bank ends on the dealt picture, but for the boat,
// which is no longer highlighted: the restores leave no trace.
TEST_F(PlayTest, LoadThenUnloadLeavesTheDealtSceneInNormalColours) {
  DealAndPlay({1, 5});
  Scene expected;
  // The wolf is stamped again after the boat, which overlaps it, just as RedrawBank draws the
  // figures last.
  expected.DealtPosition().Boat(true, false, 0).BankFigure(0, false);
  EXPECT_TRUE(FieldShows(expected));
  EXPECT_EQ(EnabledHotspots(), "111110000000");
  EXPECT_EQ(CuesOf("click.WAV"), 2);
}

}  // namespace
}  // namespace zuzaz_test
