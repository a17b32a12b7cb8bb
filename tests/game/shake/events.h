// What the random player does, one event at a time, and how a list of events reads in a
// failure report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuzaz_test::shake {

struct Event {
  enum class Kind : std::uint8_t { Move, Click, Press, Release, Advance, Close };
  Kind kind = Kind::Advance;
  int x = 0, y = 0;  // window pixel; for Advance, x is milliseconds
};

// "click at (569, 321) [hotspot 1: sheep, start bank]", "advance 20 ms", ...
std::string Describe(const Event& e);
// The events numbered from 1, one a line.
std::string Listing(const std::vector<Event>& events);

// A whole number from the environment, or nothing when unset or not a number.
std::optional<long long> EnvNumber(const char* name);

}  // namespace zuzaz_test::shake
