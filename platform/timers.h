// The clock a host provides and the timer queue: which timer fires next, and firing those
// whose deadline has come.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/controls.h"

namespace platform {

// Time as a host provides it, in milliseconds; real or virtual.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() const = 0;
};

class TimerQueue {
 public:
  using FiredHook = std::function<void(const Timer&, std::int64_t deadline, std::int64_t now)>;

  // The clock the deadlines are on; without one it stands at 0.
  void AttachClock(const Clock* clock) { clock_ = clock; }
  std::int64_t Now() const { return clock_ ? clock_->NowMs() : 0; }

  void Add(Timer& timer);
  // Starts the timer's first interval now.
  void Schedule(Timer& timer);
  std::optional<std::int64_t> NextDeadline() const;
  // Fires every enabled timer whose deadline has come, in deadline order, each once, until
  // ended() says the program is over. A timer that fell more than an interval behind keeps
  // its rhythm and skips the rest. fired, when set, hears of each firing first.
  void FireDue(std::int64_t now, const std::function<bool()>& ended, const FiredHook& fired);

 private:
  const Clock* clock_ = nullptr;
  std::vector<Timer*> timers_;
  std::uint64_t sequence_ = 0;  // breaks ties between timers due at the same moment
};

}  // namespace platform
