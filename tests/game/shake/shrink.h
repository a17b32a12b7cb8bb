// A failing run made short: replayed from a fresh window, cut and thinned while it still
// fails the same way.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/game/shake/events.h"
#include "tests/game/shake/shaker.h"

namespace zuzaz_test::shake {

struct RunResult {
  bool failed = false;
  std::size_t at = 0;  // index of the failing event
  std::string kind, message;
};

// The events played on a fresh window, up to the first failure.
RunResult Replay(const std::vector<Event>& events, Shaker::Options options = {});

// The shortest list found that still fails the same way: cut to the failing prefix, then
// remove chunks and single events while the failure stays (delta debugging), then join
// adjacent time steps, within a time budget.
std::vector<Event> Shrink(std::vector<Event> events, const std::string& kind,
                          std::chrono::seconds budget = std::chrono::seconds(40));

}  // namespace zuzaz_test::shake
