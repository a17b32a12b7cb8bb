// The rules of the river, over a position alone.
#include "puzzle/rules.h"

std::optional<Meal> WhoEats(const Position& p) {
  std::int16_t alone;  // the bank without the man
  if (p.boat_side == kBoatAtGoalBank) {
    alone = kOnStartBank;
  } else if (p.boat_side == kBoatAtStartBank) {
    alone = kOnGoalBank;
  } else {
    return std::nullopt;
  }
  auto there = [&](std::int16_t item) { return p.item_place[static_cast<std::size_t>(item)] == alone; };
  if (there(kWolf) && there(kSheep)) return Meal{kWolf, kSheep, alone};
  if (there(kSheep) && there(kCabbage)) return Meal{kSheep, kCabbage, alone};
  return std::nullopt;
}

bool Solved(const Position& p) { return p.item_place[0] + p.item_place[1] + p.item_place[2] == 3 * kOnGoalBank; }
