// The game's own rules over a position, against the tests' model of the rules, for every
// position the river has: three figures each on a bank or aboard (at most one aboard, the
// passenger's code matching), the boat at either bank.
#include "puzzle/rules.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace zuzaz_test
