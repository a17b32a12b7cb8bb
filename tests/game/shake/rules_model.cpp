// The tests' model of the river's rules.
#include "tests/game/shake/rules_model.h"

namespace zuzaz_test {

// States the puzzle's rules as plain functions of a position, with no state kept between calls.
// Judge says how a position ends, OpenSpots which hotspots listen, and Moves which clicks change
// it and where they lead. All three take the man to be on the boat's side.
Outcome Judge(const std::array<std::int16_t, 3>& place, int boat_side) {
  const bool man_at_start = boat_side == 0;
  auto alone = [&](int bank, int a, int b) {
    const bool man_there = (bank == 1) == man_at_start;
    return !man_there && place[static_cast<std::size_t>(a)] == bank && place[static_cast<std::size_t>(b)] == bank;
  };
  if (alone(1, 0, 1)) return Outcome::WolfEatsSheepAtStart;
  if (alone(1, 1, 2)) return Outcome::SheepEatsCabbageAtStart;
  if (alone(3, 0, 1)) return Outcome::WolfEatsSheepAtGoal;
  if (alone(3, 1, 2)) return Outcome::SheepEatsCabbageAtGoal;
  // Reached with all three at the goal only if the man is there too; without him the wolf and
  // sheep case above has already returned.
  if (place[0] == 3 && place[1] == 3 && place[2] == 3) return Outcome::Solved;
  return Outcome::Running;
}

bool SetsOff(int hotspot) { return hotspot == 3 || hotspot == 4 || hotspot == 10 || hotspot == 11; }

std::string OpenSpots(const River& r) {
  std::string s(12, '0');
  const bool start = r.side == 0;
  s[start ? 3 : 10] = s[start ? 4 : 11] = '1';
  if (r.passenger != 0) s[start ? 5 : 9] = '1';
  // Figures on the boat's bank stay open even with a passenger aboard, though Moves then offers no
  // second load.
  for (std::size_t i = 0; i < 3; ++i) {
    if (r.place[i] == (start ? 1 : 3)) s[start ? i : i + 6] = '1';
  }
  return s;
}

std::vector<Step> Moves(const River& r) {
  const bool start = r.side == 0;
  const std::int16_t bank = start ? 1 : 3;
  std::vector<Step> moves;
  if (r.passenger != 0) {
    River next = r;
    next.place[static_cast<std::size_t>(r.passenger - 1)] = bank;
    next.passenger = 0;
    // The click that undoes an unload is the figure's own bank hotspot: passenger 2 gives 1 at the
    // start bank and 7 at the goal bank.
    moves.push_back({start ? 5 : 9, next, start ? r.passenger - 1 : r.passenger + 5});
  } else {
    for (int i = 0; i < 3; ++i) {
      if (r.place[static_cast<std::size_t>(i)] != bank) continue;
      River next = r;
      next.place[static_cast<std::size_t>(i)] = 2;
      next.passenger = i + 1;
      moves.push_back({start ? i : i + 6, next, start ? 5 : 9});
    }
  }
  River over = r;
  over.side = 1 - r.side;
  moves.push_back({start ? 3 : 10, over, start ? 10 : 3});
  return moves;
}

}  // namespace zuzaz_test
