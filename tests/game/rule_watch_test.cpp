// The rule watch, the clock and the end of a game, played by clicks on the virtual clock:
// the eating scenes, the solved puzzle, the read-out, Play Again, the moments between a
// decided game and its panel, and every position the river can reach.
#include <map>
#include <ostream>
#include <vector>

#include "play_fixture.h"

namespace zuzaz_test {
namespace {

const std::vector<int> kSolution{1, 3, 9, 10, 0, 3, 9, 7, 10, 5, 2, 3, 9, 10, 1, 3, 9};
std::vector<int> AllButLast(const std::vector<int>& v) { return {v.begin(), v.end() - 1}; }

TEST_F(PlayTest, SolutionShowsTheSuccessPanelWithinTwoTicksAndNoEndCue) {
  DealAndPlay(AllButLast(kSolution));
  ASSERT_EQ(form.GameResult, 0);
  ClickHotspot(9);
  EXPECT_FALSE(form.Picture5.Visible());
  host.Advance(100);

  EXPECT_EQ(form.GameResult, 2);
  EXPECT_TRUE(form.Picture5.Visible());
  EXPECT_FALSE(form.Picture4.Visible());
  EXPECT_EQ(EnabledHotspots(), "000000000000");
  EXPECT_EQ(CuesOf("end.WAV"), 0);
  EXPECT_EQ(CuesOf("click.WAV"), 10);
  EXPECT_EQ(host.Sounds().size(), 10u);
  const std::string count = form.Label8.Caption();
  host.Advance(200);
  EXPECT_EQ(form.Label8.Caption(), count) << "the clock has stopped";
  // The three figures stand whole on the goal bank, left of the boat.
  Scene goal;
  goal.BankFigure(6, false).BankFigure(7, false).BankFigure(8, false);
  EXPECT_TRUE(SamePicture(Crop(goal.Canvas(), 0, 180, 140, 254), Crop(Canvas(), 0, 180, 140, 254)));
}

struct EatingCase {
  const char* what;
  std::vector<int> setup;
  int set_off;  // the crossing that leaves the pair alone
  Outcome outcome;
};
void PrintTo(const EatingCase& c, std::ostream* os) { *os << c.what; }

const EatingCase kEatings[] = {
    {"empty boat from the full start bank", {}, 3, Outcome::WolfEatsSheepAtStart},
    {"wolf taken over first", {0}, 3, Outcome::SheepEatsCabbageAtStart},
    {"wolf left with the sheep on the goal bank", {1, 3, 9, 10, 0, 3, 9}, 10, Outcome::WolfEatsSheepAtGoal},
    {"cabbage left with the sheep on the goal bank", {1, 3, 9, 10, 2, 3, 9}, 11, Outcome::SheepEatsCabbageAtGoal},
};

class Eating : public PlayTest, public ::testing::WithParamInterface<EatingCase> {};

TEST_P(Eating, SceneAndCueComeAfterTheArrivalAndThePanelFollows) {
  const EatingCase& c = GetParam();
  DealAndPlay(c.setup);
  ClickHotspot(c.set_off);
  ArriveNow();
  ASSERT_EQ(form.GameResult, 0) << "nothing is eaten while the boat crosses";
  Scene expected(Canvas());
  expected.Eating(c.outcome);
  AwaitRuleWatch();

  ASSERT_EQ(form.GameResult, 1);
  EXPECT_FALSE(form.Picture4.Visible()) << "the scene shows before the panel";
  EXPECT_TRUE(FieldShows(expected));
  ASSERT_EQ(CuesOf("end.WAV"), 1);
  EXPECT_EQ(host.Sounds().back().path, CuePath("end.WAV"));
  EXPECT_EQ(host.Sounds().back().time_ms, host.Now());

  const std::int64_t scene_time = host.Now();
  for (int i = 0; i < 60 && !form.Picture4.Visible(); ++i) host.Advance(1);
  EXPECT_TRUE(form.Picture4.Visible());
  EXPECT_LE(host.Now() - scene_time, 50);
  EXPECT_FALSE(form.Picture5.Visible());
  EXPECT_EQ(EnabledHotspots(), "000000000000");

  // Over: the read-out keeps its number and nothing more is drawn or heard.
  const std::string count = form.Label8.Caption();
  host.Advance(500);
  EXPECT_EQ(form.Label8.Caption(), count);
  EXPECT_TRUE(SamePicture(expected.Canvas(), Canvas())) << "the panel lies over the scene, which stays";
  EXPECT_EQ(CuesOf("end.WAV"), 1);
}

INSTANTIATE_TEST_SUITE_P(RuleWatch, Eating, ::testing::ValuesIn(kEatings),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(PlayTest, ClockCountsItsTicksFromTheDeal) {
  host.Advance(130);  // the clock already runs on the screens before play
  OpenPlayField();
  EXPECT_EQ(form.Label8.Caption(), "0");
  host.Advance(19);
  EXPECT_EQ(form.Label8.Caption(), "0");
  host.Advance(1);
  EXPECT_EQ(form.Label8.Caption(), "1");
  host.Advance(50 * 99);
  EXPECT_EQ(form.Label8.Caption(), "100");
}

// A thousand ticks of the read-out, the sheep loaded and the boat crossing among them:
// each tick's screen, composed from what changed, is the one a whole compose gives.
TEST_F(PlayTest, EachClockTickShowsWhatAWholeComposeShows) {
  OpenPlayField();
  host.Screen();
  for (int tick = 1; tick <= 1000; ++tick) {
    SCOPED_TRACE(tick);
    if (tick == 300) ClickHotspot(1);
    if (tick == 500) ClickHotspot(3);
    host.Advance(50);
    ASSERT_EQ(form.Label8.Caption(), std::to_string(tick));
    const platform::Bitmap partial = host.Screen();
    form.Invalidate();
    ASSERT_TRUE(SamePicture(form.Compose(), partial));
  }
  EXPECT_EQ(form.BoatSide, 1) << "the boat crossed";
}

struct EndCase {
  const char* what;
  std::vector<int> clicks;
  int result;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

const EndCase kEnds[] = {
    {"after a failure", {3}, 1},
    {"after a success", kSolution, 2},
};

class PlayAgain : public PlayTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlayAgain, DealsAfresh) {
  const EndCase& c = GetParam();
  DealAndPlay(c.clicks);
  host.Advance(200);
  ASSERT_EQ(form.GameResult, c.result);
  ASSERT_TRUE(form.Picture4.Visible() || form.Picture5.Visible());

  ClickAt(kPlayAgain);

  EXPECT_FALSE(form.Picture4.Visible());
  EXPECT_FALSE(form.Picture5.Visible());
  EXPECT_EQ(form.GameResult, 0);
  EXPECT_EQ(form.Label8.Caption(), "0");
  EXPECT_TRUE(FieldShows(Scene().DealtPosition()));
  EXPECT_EQ(EnabledHotspots(), "111110000000");
  host.Advance(50);
  EXPECT_EQ(form.Label8.Caption(), "1");
  // The rule watch is back: the empty boat leaves the wolf with the sheep.
  Play({3});
  host.Advance(100);
  EXPECT_EQ(form.GameResult, 1);
  EXPECT_TRUE(form.Picture4.Visible());
}

INSTANTIATE_TEST_SUITE_P(RuleWatch, PlayAgain, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::to_string(info.index); });

// A game decided but not yet ended by the clock: moves in that moment are refused.
struct LateClickCase {
  const char* what;
  std::vector<int> setup;
  int deciding;  // the move that decides the game
  int late;      // an enabled hotspot clicked before the panel shows
};
void PrintTo(const LateClickCase& c, std::ostream* os) { *os << c.what; }

const LateClickCase kLateClicks[] = {
    {"setting off after a failure", {}, 3, 11},
    {"loading after the winning unload", AllButLast(kSolution), 9, 7},
    {"setting off after the winning unload", AllButLast(kSolution), 9, 10},
};

class LateClick : public PlayTest, public ::testing::WithParamInterface<LateClickCase> {};

TEST_P(LateClick, IsRefusedLikeAnyRefusedClick) {
  const LateClickCase& c = GetParam();
  host.Advance(25);  // the rule watch ticks half an interval before the clock
  DealAndPlay(c.setup);
  ClickHotspot(c.deciding);
  ArriveNow();
  AwaitRuleWatch();
  ASSERT_NE(form.GameResult, 0);
  ASSERT_FALSE(form.Picture4.Visible() || form.Picture5.Visible()) << "the clock has not ended the game yet";
  ASSERT_TRUE(form.Label4[static_cast<std::size_t>(c.late)].Enabled());
  PointAtHotspot(c.late);
  const platform::Bitmap before = Canvas();
  const auto refreshes = Refreshes();
  const auto sounds = host.Sounds().size();
  const auto place = form.ItemPlace;

  ClickInPlace();

  EXPECT_TRUE(SamePicture(before, Canvas()));
  EXPECT_EQ(Refreshes(), refreshes);
  EXPECT_EQ(host.Sounds().size(), sounds);
  EXPECT_EQ(form.ItemPlace, place);
  EXPECT_FALSE(BoatMoves());
}

INSTANTIATE_TEST_SUITE_P(RuleWatch, LateClick, ::testing::ValuesIn(kLateClicks),
                         [](const auto& info) { return std::to_string(info.index); });

// A crossing set off in the same moment as the move that decides the game, before the
// rule watch has looked: it runs on while the game ends.
struct RaceCase {
  const char* what;
  std::vector<int> setup;
  int deciding;
  int set_off;
  int result;
};
void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.what; }

const RaceCase kRaces[] = {
    {"back to the start bank after the winning unload", AllButLast(kSolution), 9, 10, 2},
    {"back to the goal bank, leaving the wolf with the sheep there", {1, 3, 9, 10, 0, 3, 9}, 10, 3, 1},
};

class Race : public PlayTest, public ::testing::WithParamInterface<RaceCase> {
 protected:
  void DecideWhileSettingOff() {
    const RaceCase& c = GetParam();
    host.Advance(25);  // the rule watch ticks half an interval before the clock
    DealAndPlay(c.setup);
    ClickHotspot(c.deciding);
    ArriveNow();
    ClickHotspot(c.set_off);
    AwaitRuleWatch();
    ASSERT_EQ(form.GameResult, c.result);
    host.Advance(50);
    ASSERT_TRUE(form.Picture4.Visible() || form.Picture5.Visible());
    ASSERT_TRUE(BoatMoves()) << "the crossing is still under way";
  }
};

TEST_P(Race, CrossingLandsClosedAndTheWatchLooksNoMore) {
  ASSERT_NO_FATAL_FAILURE(DecideWhileSettingOff());
  const int cues = CuesOf("end.WAV");
  ArriveNow();
  EXPECT_EQ(EnabledHotspots(), "000000000000");
  // Landed, the boat may leave a pair alone again; a decided game stays as it was.
  const platform::Bitmap landed = Canvas();
  const auto refreshes = Refreshes();
  host.Advance(300);
  EXPECT_EQ(form.GameResult, GetParam().result);
  EXPECT_TRUE(SamePicture(landed, Canvas()));
  EXPECT_EQ(Refreshes(), refreshes);
  EXPECT_EQ(CuesOf("end.WAV"), cues);
  EXPECT_EQ(form.Picture4.Visible(), GetParam().result == 1);
  EXPECT_EQ(form.Picture5.Visible(), GetParam().result == 2);
}

TEST_P(Race, PlayAgainStopsTheCrossing) {
  ASSERT_NO_FATAL_FAILURE(DecideWhileSettingOff());
  ClickAt(kPlayAgain);
  host.Advance(1000);
  EXPECT_TRUE(FieldShows(Scene().DealtPosition()));
  EXPECT_EQ(EnabledHotspots(), "111110000000");
  EXPECT_EQ(form.BoatSide, 0);
  EXPECT_EQ(form.GameResult, 0);
  // The new game's own crossing starts from the start bank's resting place.
  Play({3});
  EXPECT_EQ(form.BoatSide, 1);
}

INSTANTIATE_TEST_SUITE_P(RuleWatch, Race, ::testing::ValuesIn(kRaces),
                         [](const auto& info) { return std::to_string(info.index); });

// Every position the river can reach, explored by clicking: each one the game reaches at
// rest ends as the rules say, with the spots the position allows open to the mouse.
class Positions : public PlayTest {
 protected:
  static int Key(const River& r) {
    return ((r.place[0] * 4 + r.place[1]) * 4 + r.place[2]) * 8 + r.side * 4 + r.passenger;
  }

  River Here() const { return {form.ItemPlace, form.BoatSide, form.BoatPassenger}; }

  // One click, the crossing it starts run to its end, and the rule watch given its look.
  void Move(int hotspot) {
    ClickHotspot(hotspot);
    if (SetsOff(hotspot)) ArriveNow();
    before_judging_ = Canvas();
    AwaitRuleWatch();
  }

  // The outcome the game shows; a failure is told apart by the scene it drew.
  Outcome Observed() {
    if (form.GameResult == 0) return Outcome::Running;
    host.Advance(50);
    if (form.GameResult == 2) {
      EXPECT_TRUE(form.Picture5.Visible());
      return Outcome::Solved;
    }
    EXPECT_TRUE(form.Picture4.Visible());
    if (SamePicture(ExpectedScene(expected_).Canvas(), Canvas())) return expected_;
    for (Outcome o : {Outcome::WolfEatsSheepAtStart, Outcome::SheepEatsCabbageAtStart, Outcome::WolfEatsSheepAtGoal,
                      Outcome::SheepEatsCabbageAtGoal}) {
      if (SamePicture(ExpectedScene(o).Canvas(), Canvas())) return o;
    }
    return Outcome::Running;  // a failure with no scene of its own
  }

  Scene ExpectedScene(Outcome o) const {
    Scene s(before_judging_);
    s.Eating(o);
    return s;
  }

  void Explore(std::vector<int>& path) {
    const River here = Here();
    EXPECT_EQ(EnabledHotspots(), OpenSpots(here)) << "at path of " << path.size() << " clicks";
    for (const auto& [click, next, back] : Moves(here)) {
      if (seen_.count(Key(next)) != 0) continue;
      const Outcome expected = Judge(next.place, next.side);
      expected_ = expected;
      Move(click);
      const River reached = Here();
      EXPECT_EQ(Key(reached), Key(next));
      const Outcome got = Observed();
      EXPECT_EQ(static_cast<int>(got), static_cast<int>(expected)) << "after " << path.size() + 1 << " clicks";
      seen_[Key(next)] = got;
      path.push_back(click);
      if (got == Outcome::Running && reached == next) Explore(path);
      path.pop_back();
      // Back to this position: the reverse move while the game runs, else a new deal.
      if (form.GameResult == 0) {
        Move(back);
      } else {
        form.StartNewGame();
        Play(path);
        host.Advance(50);
      }
      ASSERT_EQ(Key(Here()), Key(here));
      ASSERT_EQ(form.GameResult, 0);
    }
  }

  std::map<int, Outcome> seen_;
  Outcome expected_ = Outcome::Running;
  platform::Bitmap before_judging_;
};

TEST_F(Positions, EveryReachablePositionEndsAsTheRulesSay) {
  OpenPlayField();
  seen_[Key(Here())] = Outcome::Running;
  std::vector<int> path;
  Explore(path);

  std::map<Outcome, int> tally;
  for (const auto& [key, outcome] : seen_) ++tally[outcome];
  for (Outcome o : {Outcome::WolfEatsSheepAtStart, Outcome::SheepEatsCabbageAtStart, Outcome::WolfEatsSheepAtGoal,
                    Outcome::SheepEatsCabbageAtGoal, Outcome::Solved}) {
    EXPECT_GT(tally[o], 0) << "outcome " << static_cast<int>(o) << " never reached";
  }
  EXPECT_GT(tally[Outcome::Running], 10);
}

}  // namespace
}  // namespace zuzaz_test
