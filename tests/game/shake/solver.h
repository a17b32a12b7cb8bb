// A shortest way to the goal, for the random player's guided games.
#pragma once

#include <random>

#include "tests/game/shake/model.h"

namespace zuzaz_test::shake {

// The next move on a shortest way to the goal from a position at rest, as a hotspot, or
// -1 when there is none (the position is lost, or the game not at rest). A crossing goes
// by the man or the hull at random.
int SolutionMove(const Model& m, std::mt19937& rng);

}  // namespace zuzaz_test::shake
