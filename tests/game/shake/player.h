// The random player: it does anything at all (moves, clicks anywhere, held presses, time
// jumps, Play Again), plays along a solution with blunders, by any allowed click, or wild,
// and likes the moments where a game is being decided.
#pragma once

#include <cstdint>
#include <random>

#include "tests/game/game_fixture.h"
#include "tests/game/shake/events.h"
#include "tests/game/shake/model.h"

namespace zuzaz_test::shake {

class Player {
 public:
  // long_pauses: percent of time steps that jump 0.3 to 6 seconds.
  explicit Player(std::uint32_t seed, int long_pauses = 15) : rng_(seed), long_pauses_(long_pauses) {}

  Event Next(const Model& m);

 private:
  bool Chance(int percent);
  int Between(int lo, int hi);
  static Event Click(Point p) { return {Event::Kind::Click, p.x, p.y}; }
  Event ClickEnabled(const Model& m);
  Point AnyPoint();
  Event Random();

  std::mt19937 rng_;
  int long_pauses_;
  // How a game is played: along a solution with blunders, by any allowed click, or at random.
  enum class Mode { Guided, Careless, Wild } mode_ = Mode::Guided;
};

}  // namespace zuzaz_test::shake
