// A breadth-first search over the positions of the river.
#include "tests/game/shake/solver.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace zuzaz_test::shake {

int SolutionMove(const Model& m, std::mt19937& rng) {
  auto safe = [](const River& r) { return !Eaten(Judge(r.place, r.side)); };
  auto moves = [&](const River& r) {
    std::vector<std::pair<int, River>> out;
    for (const Step& s : Moves(r)) {
      if (!SetsOff(s.click)) {
        out.push_back({s.click, s.next});
      } else if (safe(s.next)) {
        const bool start = r.side == 0;
        // The draw happens for every safe crossing the search expands, not just for the move
        // returned, so changing the search also changes what a seeded rng yields afterwards.
        out.push_back({start ? (rng() % 2 ? 3 : 4) : (rng() % 2 ? 10 : 11), s.next});
      }
    }
    return out;
  };
  const River from = m.Position();
  if (!m.AtRest() || !safe(from)) return -1;
  std::vector<std::pair<River, int>> seen{{from, -1}};  // position, first move to it
  // Holds indexes into seen, which stay valid when push_back reallocates it.
  std::deque<std::size_t> queue{0};
  while (!queue.empty()) {
    const std::size_t at = queue.front();
    queue.pop_front();
    const River p = seen[at].first;
    // Starting on the goal returns the -1 stored with the first entry.
    if (p.place == std::array<std::int16_t, 3>{3, 3, 3}) return seen[at].second;
    for (const auto& [hotspot, q] : moves(p)) {
      if (std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first == q; })) continue;
      // Later positions inherit the opening move: after 1 and then a crossing by 3, the entry
      // still holds 1.
      seen.push_back({q, at == 0 ? hotspot : seen[at].second});
      queue.push_back(seen.size() - 1);
    }
  }
  return -1;
}

}  // namespace zuzaz_test::shake
