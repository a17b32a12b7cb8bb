// The random player.
#include "tests/game/shake/player.h"

#include <vector>

#include "tests/game/shake/solver.h"

namespace zuzaz_test::shake {

bool Player::Chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }

int Player::Between(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<std::uint32_t>(hi - lo + 1)); }

Event Player::Next(const Model& m) {
  if (!m.field_shown) {  // the title and the instructions
    if (Chance(45)) return Click(m.instructions_shown ? kInstructionsStart : kTitleStart);
    if (!m.instructions_shown && Chance(20)) return Click(Chance(50) ? kTitleHighScores : kTitleMoreGames);
    return Random();
  }
  if (m.failed_shown || m.succeeded_shown) {
    // A crossing set off as the game was decided: mostly let it arrive over the panel.
    const bool crossing = m.crossing != 0;
    if (crossing && Chance(50)) return {Event::Kind::Advance, Between(1, 300), 0};
    if (Chance(crossing ? 70 : 35)) {
      mode_ = static_cast<Mode>(Between(0, 2));
      return Click(kPlayAgain);
    }
    return Random();
  }
  if (m.result != 0 && Chance(40)) return ClickEnabled(m);  // in the moment a game is decided
  if (m.AtRest()) {
    // The rule watch will decide at its next tick: set the boat off before it does.
    const bool deciding = Judge(m.place, m.side) != Outcome::Running;
    if (deciding && Chance(40)) return Click(kHotspotPoints[m.side == 0 ? 3 : 11]);
    if (deciding && Chance(40)) return {Event::Kind::Advance, Between(1, 12), 0};  // stop inside the moment
    if (mode_ == Mode::Guided && Chance(15)) {
      // Now and then a blunder, which leads to the goal bank's scenes.
      const int h = Chance(85) ? SolutionMove(m, rng_) : -1;
      return h >= 0 ? Click(kHotspotPoints[static_cast<std::size_t>(h)]) : ClickEnabled(m);
    }
    if (Chance(mode_ == Mode::Careless ? 20 : 6)) return ClickEnabled(m);
  }
  return Random();
}

Event Player::ClickEnabled(const Model& m) {
  std::vector<int> open;
  for (int h = 0; h < 12; ++h) {
    if (m.enabled[h]) open.push_back(h);
  }
  if (open.empty()) return Random();
  int h = open[rng_() % open.size()];
  for (int again = 0; again < 2 && Model::IsBoat(h); ++again) h = open[rng_() % open.size()];
  return Click(kHotspotPoints[static_cast<std::size_t>(h)]);
}

Point Player::AnyPoint() {
  Point p;
  const int r = Between(0, 99);
  if (r < 40) {
    // The boat is picked less often: a crossing costs forty frames.
    int h = Between(0, 11);
    for (int again = 0; again < 2 && Model::IsBoat(h); ++again) h = Between(0, 11);
    p = kHotspotPoints[static_cast<std::size_t>(h)];
    if (Chance(30)) p.x += Between(-6, 6), p.y += Between(-6, 6);
  } else if (r < 55) {
    p = {Between(-3000, 3000), Between(-3000, 3000)};  // far outside, negative too
  } else {
    p = {Between(-20, 652), Between(-20, 454)};
  }
  // The X ends the program: only the last event may reach it.
  if (p.x >= 605 && p.y >= -5 && p.y <= 35) p.y += 45;
  return p;
}

Event Player::Random() {
  const int r = Between(0, 99);
  if (r < 22) return Click(AnyPoint());
  if (r < 67) {
    const Point p = AnyPoint();
    return {Event::Kind::Move, p.x, p.y};
  }
  if (r < 73) {
    const Point p = AnyPoint();
    return {Chance(50) ? Event::Kind::Press : Event::Kind::Release, p.x, p.y};
  }
  const int t = Between(0, 99);
  const int ms = t < long_pauses_ ? Between(301, 6000) : t < 60 ? Between(1, 25) : Between(26, 300);
  return {Event::Kind::Advance, ms, 0};
}

}  // namespace zuzaz_test::shake
