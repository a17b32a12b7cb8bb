// The tests' own model of the river's rules, written apart from the game's: what a
// position allows, which hotspots it opens and how it ends. It is the oracle of the random
// play and of the walk over every position, and what the game's own rules are checked
// against. Places: 1 start bank, 2 boat, 3 goal bank; boat side: 0 start, 1 goal;
// passenger: 0 none, else the figure (0 wolf, 1 sheep, 2 cabbage) plus one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zuzaz_test {

struct River {
  std::array<std::int16_t, 3> place{1, 1, 1};
  int side = 0, passenger = 0;
  bool operator==(const River&) const = default;
};

// Outcomes of a position: the four eating scenes in the order they are judged, a solved
// puzzle, or a game that goes on.
enum class Outcome {
  WolfEatsSheepAtStart = 1,
  SheepEatsCabbageAtStart,
  WolfEatsSheepAtGoal,
  SheepEatsCabbageAtGoal,
  Solved,
  Running
};

// A bank without the man loses the sheep to the wolf, or else the cabbage to the sheep;
// the start bank is looked at first.
Outcome Judge(const std::array<std::int16_t, 3>& place, int boat_side);
inline bool Eaten(Outcome o) { return o != Outcome::Solved && o != Outcome::Running; }

// Whether a click on the hotspot sets the boat off: the man or the hull, at either bank.
bool SetsOff(int hotspot);

// The hotspots that hear the mouse while the boat lies at rest, as "0"/"1" for 0 to 11.
std::string OpenSpots(const River& r);

// A move the position allows: the hotspot to click, where it leads, and the click that
// takes it back. Loads (or the unload) come first, then the crossing, by the man at the
// start bank and by the hull at the goal bank.
struct Step {
  int click;
  River next;
  int back;
};
std::vector<Step> Moves(const River& r);

}  // namespace zuzaz_test
