// The game's own rules over a position: the moves, as a table of position and move against
// the next position and what happened; and who eats, what is solved and which hotspots
// open, against the tests' model of the rules, for every position the river has: three
// figures each on a bank or aboard (at most one aboard, the passenger's code matching),
// the boat at either bank.
#include "puzzle/rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/hotspots.h"
#include "puzzle/moves.h"
#include "tests/game/shake/rules_model.h"

namespace zuzaz_test {
namespace {

std::vector<River> EveryPosition() {
  std::vector<River> all;
  for (std::int16_t a = 1; a <= 3; ++a) {
    for (std::int16_t b = 1; b <= 3; ++b) {
      for (std::int16_t c = 1; c <= 3; ++c) {
        const std::array<std::int16_t, 3> place{a, b, c};
        int aboard = 0, passenger = 0;
        for (int i = 0; i < 3; ++i) {
          if (place[static_cast<std::size_t>(i)] == 2) ++aboard, passenger = i + 1;
        }
        if (aboard > 1) continue;
        for (int side : {0, 1}) all.push_back({place, side, passenger});
      }
    }
  }
  return all;
}

std::string Describe(const River& r) {
  return "places " + std::to_string(r.place[0]) + std::to_string(r.place[1]) + std::to_string(r.place[2]) +
         ", boat side " + std::to_string(r.side) + ", passenger " + std::to_string(r.passenger);
}

TEST(Rules, AgreeWithTheTestsModelInEveryPosition) {
  const std::vector<River> all = EveryPosition();
  ASSERT_EQ(all.size(), 2u * (8 + 3 * 4));  // none aboard, or one of three aboard with the others anywhere
  int eaten = 0, solved = 0;
  for (const River& r : all) {
    const Position p{r.place, static_cast<std::int16_t>(r.side), static_cast<std::int16_t>(r.passenger)};
    std::string open;
    for (bool o : OpenHotspots(p)) open += o ? '1' : '0';
    EXPECT_EQ(open, OpenSpots(r)) << Describe(r);

    const Outcome expected = Judge(r.place, r.side);
    const std::optional<Meal> meal = WhoEats(p);
    Outcome got = Outcome::Running;
    if (meal) {
      const bool wolf = meal->eater == kWolf && meal->prey == kSheep;
      const bool sheep = meal->eater == kSheep && meal->prey == kCabbage;
      EXPECT_TRUE(wolf || sheep) << Describe(r);
      got = static_cast<Outcome>((meal->bank == kOnStartBank ? 1 : 3) + (wolf ? 0 : 1));
    } else if (Solved(p)) {
      got = Outcome::Solved;
    }
    EXPECT_EQ(static_cast<int>(got), static_cast<int>(expected)) << Describe(r);
    eaten += meal ? 1 : 0;
    solved += got == Outcome::Solved ? 1 : 0;
  }
  EXPECT_GT(eaten, 0);
  EXPECT_EQ(solved, 1);  // all three across with the man: left without him, the wolf eats
}

// Positions by where the wolf, the sheep and the cabbage are, the boat's side and the
// passenger; moves by kind, bank and figure.
constexpr std::int16_t S = kOnStartBank, B = kInBoat, G = kOnGoalBank;
constexpr std::int16_t kStart = kBoatAtStartBank, kGoal = kBoatAtGoalBank;
constexpr Position kDeal = kDealtPosition;
constexpr Position kSheepAboardAtGoal{{S, B, S}, kGoal, 2};
constexpr Move LoadAt(std::int16_t side, std::int16_t item) { return {MoveKind::Load, side, item}; }
constexpr Move UnloadAt(std::int16_t side) { return {MoveKind::Unload, side}; }
constexpr Move SetOffFrom(std::int16_t side) { return {MoveKind::SetOff, side}; }
using enum Happened;

struct MoveCase {
  const char* what;
  Position before;
  Move move;
  Position after;
  Happened happened;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }

const MoveCase kMoveCases[] = {
    {"load the wolf at the deal", kDeal, LoadAt(kStart, kWolf), {{B, S, S}, kStart, 1}, Loaded},
    {"load the cabbage at the deal", kDeal, LoadAt(kStart, kCabbage), {{S, S, B}, kStart, 3}, Loaded},
    {"load the wolf at the goal bank", {{G, G, S}, kGoal, 0}, LoadAt(kGoal, kWolf), {{B, G, S}, kGoal, 1}, Loaded},
    {"load beside a passenger", kSheepAboardAtGoal, LoadAt(kGoal, kWolf), kSheepAboardAtGoal, Refused},
    {"load a figure that is none", kDeal, LoadAt(kStart, 3), kDeal, Refused},
    {"unload at the goal bank", kSheepAboardAtGoal, UnloadAt(kGoal), {{S, G, S}, kGoal, 0}, Unloaded},
    {"unload at the start bank", {{G, B, S}, kStart, 2}, UnloadAt(kStart), {{G, S, S}, kStart, 0}, Unloaded},
    {"unload the last figure: solved", {{G, G, B}, kGoal, 3}, UnloadAt(kGoal), {{G, G, G}, kGoal, 0}, Unloaded},
    {"unload an empty boat", kDeal, UnloadAt(kStart), kDeal, Refused},
    {"unload a code that names no figure", {{S, S, S}, kStart, 4}, UnloadAt(kStart), {{S, S, S}, kStart, 4}, Refused},
    // The bank is the move's own: the boat's side is never read.
    {"unload at the goal, the boat not there",
     {{B, S, S}, kStart, 1},
     UnloadAt(kGoal),
     {{G, S, S}, kStart, 0},
     Unloaded},
    {"set off empty", kDeal, SetOffFrom(kStart), {{S, S, S}, kGoal, 0}, SetOff},
    {"set off back with the sheep", kSheepAboardAtGoal, SetOffFrom(kGoal), {{S, B, S}, kStart, 2}, SetOff},
    {"a move at no bank", kDeal, SetOffFrom(2), kDeal, Refused},
};

class MoveTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTable, GivesTheNextPositionAndWhatHappened) {
  const MoveCase& c = GetParam();
  const MoveResult r = ApplyMove(c.before, c.move);
  EXPECT_EQ(static_cast<int>(r.happened), static_cast<int>(c.happened));
  EXPECT_TRUE(r.next == c.after) << "places " << r.next.item_place[0] << r.next.item_place[1] << r.next.item_place[2]
                                 << ", boat side " << r.next.boat_side << ", passenger " << r.next.boat_passenger;
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveTable, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::to_string(info.index); });

// From every position, every move is refused and changes nothing, or keeps the passenger
// and the one figure aboard in step.
TEST(Rules, EveryMoveKeepsThePassengerAndTheBoatInStep) {
  std::vector<Move> moves;
  for (std::int16_t side : {kStart, kGoal}) {
    for (std::int16_t item : {kWolf, kSheep, kCabbage}) moves.push_back(LoadAt(side, item));
    moves.push_back(UnloadAt(side));
    moves.push_back(SetOffFrom(side));
  }
  for (const River& r : EveryPosition()) {
    const Position p{r.place, static_cast<std::int16_t>(r.side), static_cast<std::int16_t>(r.passenger)};
    for (const Move& m : moves) {
      const MoveResult result = ApplyMove(p, m);
      if (result.happened == Refused) {
        EXPECT_TRUE(result.next == p) << Describe(r);
        continue;
      }
      int aboard = 0;
      for (std::size_t i = 0; i < 3; ++i) {
        if (result.next.item_place[i] == kInBoat) {
          ++aboard;
          EXPECT_EQ(result.next.boat_passenger, PassengerOf(static_cast<std::int16_t>(i))) << Describe(r);
        }
      }
      EXPECT_LE(aboard, 1) << Describe(r);
      if (aboard == 0) {
        EXPECT_EQ(result.next.boat_passenger, kNoPassenger) << Describe(r);
      }
    }
  }
}

}  // namespace
}  // namespace zuzaz_test
