// The game shaken at random: every seed plays many games with moves, clicks anywhere,
// held presses, time jumps and Play Again, and after every event and every timer tick
// the game must agree with the model of the rules. A failure prints the seed and the
// shortest event list that still shows it.
//
// ZUZAZ_FUZZ_SEED=n runs the cases with seeds n, n+1, ...; ZUZAZ_FUZZ_EVENTS=n sets the
// events per case, for longer runs on a desk.
#include <iostream>

#include "tests/game/shake/events.h"
#include "tests/game/shake/player.h"
#include "tests/game/shake/shaker.h"
#include "tests/game/shake/shrink.h"

namespace zuzaz_test::shake {
namespace {

constexpr std::array<std::uint32_t, 8> kSeeds{20240611, 7, 31337, 4242, 99991, 123456789, 2718281, 577215};
constexpr long long kEventsPerCase = 22000;

class Fuzz : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Fuzz, GameKeepsToTheRules) {
  const std::size_t index = GetParam();
  const auto seed_base = EnvNumber("ZUZAZ_FUZZ_SEED");
  const std::uint32_t seed =
      seed_base ? static_cast<std::uint32_t>(*seed_base + static_cast<long long>(index)) : kSeeds[index];
  const long long count = std::max(1LL, EnvNumber("ZUZAZ_FUZZ_EVENTS").value_or(kEventsPerCase));

  std::vector<Event> events;
  events.reserve(static_cast<std::size_t>(count) + 2);
  RunResult outcome;
  {
    Shaker shaker;
    Player player(seed);
    auto apply = [&](const Event& e) {
      events.push_back(e);
      if (!shaker.Apply(e)) outcome = {true, events.size() - 1, shaker.failure_kind(), shaker.failure()};
      return !outcome.failed;
    };
    for (long long i = 0; i < count && apply(player.Next(shaker.model())); ++i) {
    }
    // The X ends it all, and nothing is handled afterwards.
    if (!outcome.failed && shaker.model().field_shown && apply({Event::Kind::Close})) {
      apply({Event::Kind::Advance, 5000});
      apply({Event::Kind::Click, kHotspotPoints[3].x, kHotspotPoints[3].y});
    }
    const Shaker::Stats& st = shaker.stats();
    std::cout << "seed " << seed << ": " << events.size() << " events, " << st.ticks << " timer ticks, " << st.deals
              << " deals, " << st.crossings << " crossings, " << st.won << " won, eaten by case " << st.eaten[0] << "/"
              << st.eaten[1] << "/" << st.eaten[2] << "/" << st.eaten[3] << ", " << st.decided_while_crossing
              << " decided while the boat crossed, " << st.clicks_after_decision << " clicks after a decision\n";
  }
  if (outcome.failed) {
    const std::vector<Event> shortest = Shrink(events, outcome.kind);
    const RunResult again = Replay(shortest, {1});
    FAIL() << "seed " << seed << ", event " << outcome.at + 1 << ": " << outcome.message << "\n"
           << "shortest list found (" << shortest.size() << " events, from a fresh window):\n"
           << Listing(shortest) << "which fails with: " << (again.failed ? again.message : outcome.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Fuzz, ::testing::Range<std::size_t>(0, kSeeds.size()));

}  // namespace
}  // namespace zuzaz_test::shake
