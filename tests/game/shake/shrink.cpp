// Replaying and shrinking a failing run.
#include "tests/game/shake/shrink.h"

#include <algorithm>

namespace zuzaz_test::shake {

// Replays a list of events and cuts a failing one down to a shorter list that fails with the same
// kind. Each replay builds a new Shaker, so a candidate's result does not depend on earlier tries.
// Shrink accepts a shorter list only after replaying it, and then joins neighbouring time steps.
RunResult Replay(const std::vector<Event>& events, Shaker::Options options) {
  Shaker s(options);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!s.Apply(events[i])) return {true, i, s.failure_kind(), s.failure()};
  }
  return {};
}

// The shortest list found that still fails the same way: cut to the failing prefix, then
// remove chunks and single events while the failure stays (delta debugging), within a
// time budget.
std::vector<Event> Shrink(std::vector<Event> events, const std::string& kind, std::chrono::seconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  auto fails = [&](const std::vector<Event>& candidate, std::size_t* at) {
    // A canvas stride of 1 checks each figure pixel, so removing events cannot hide a failure by
    // shifting the offset.
    const RunResult o = Replay(candidate, {1});
    if (o.failed && o.kind == kind && at) *at = o.at;
    return o.failed && o.kind == kind;
  };
  std::size_t at = events.size() - 1;
  // A run that does not fail with the same kind here is returned uncut.
  if (!fails(events, &at)) return events;
  events.resize(at + 1);
  std::size_t chunks = 2;
  while (events.size() > 1 && std::chrono::steady_clock::now() < deadline) {
    // Rounded up, so the chunks cover the whole list: 10 events in 4 chunks give a size of 3.
    const std::size_t size = (events.size() + chunks - 1) / chunks;
    bool removed = false;
    for (std::size_t start = 0; start < events.size() && std::chrono::steady_clock::now() < deadline;) {
      std::vector<Event> candidate(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(start));
      const std::size_t end = std::min(events.size(), start + size);
      candidate.insert(candidate.end(), events.begin() + static_cast<std::ptrdiff_t>(end), events.end());
      if (!candidate.empty() && fails(candidate, &at)) {
        candidate.resize(std::min(candidate.size(), at + 1));
        events = std::move(candidate);
        // The start stays where it is, because the events after the removed chunk have moved into
        // its place.
        removed = true;
      } else {
        start = end;
      }
    }
    if (removed) {
      chunks = std::max<std::size_t>(2, chunks - 1);
    } else if (size == 1) {
      // A full pass over single events removed nothing, so smaller chunks are not possible.
      break;
    } else {
      chunks = std::min(events.size(), chunks * 2);
    }
  }
  // Adjacent time steps in one.
  for (std::size_t i = 0; i + 1 < events.size() && std::chrono::steady_clock::now() < deadline;) {
    if (events[i].kind != Event::Kind::Advance || events[i + 1].kind != Event::Kind::Advance) {
      ++i;
      continue;
    }
    std::vector<Event> candidate = events;
    candidate[i].x += candidate[i + 1].x;
    candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    // Steps of 20 and 30 ms become one of 50 only if the failure stays. The index is kept then, so
    // a longer row of steps can fold into one.
    if (fails(candidate, nullptr)) {
      events = std::move(candidate);
    } else {
      ++i;
    }
  }
  return events;
}

}  // namespace zuzaz_test::shake
