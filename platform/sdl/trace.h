// The window host's clock, and what it reports for the figures in bench/: the opt-in
// timing trace (ZUZAZ_TRACE_TIMERS) and the moment of the first frame
// (ZUZAZ_REPORT_FIRST_FRAME); see host.h.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/form.h"

namespace platform::sdl {

// Microseconds on the monotonic clock, and the calling thread's CPU time in nanoseconds.
std::int64_t MonotonicUs();
std::int64_t ThreadCpuNs();

// Milliseconds since the window opened; the timing trace reads the same clock in
// microseconds, so that a firing's lateness is exact.
class MonotonicClock : public Clock {
 public:
  std::int64_t NowMs() const override { return NowUs() / 1000; }
  std::int64_t NowUs() const { return MonotonicUs() - origin_us_; }

 private:
  std::int64_t origin_us_ = MonotonicUs();
};

// The opt-in timing trace (ZUZAZ_TRACE_TIMERS=<file>), one line per event, times in
// microseconds of the clock above:
//   timer <fired at> <timer> <interval ms> <deadline ms>   as a timer's handler starts
//   frame <done at> <thread CPU ns>                         a compose and present
class TimingTrace {
 public:
  explicit TimingTrace(const MonotonicClock& clock);
  ~TimingTrace();
  TimingTrace(const TimingTrace&) = delete;
  TimingTrace& operator=(const TimingTrace&) = delete;

  bool On() const { return file_ != nullptr; }
  void Timer(const platform::Timer& t, std::int64_t deadline_ms);
  void Frame(std::int64_t cpu_ns);

 private:
  const MonotonicClock& clock_;
  std::FILE* file_ = nullptr;
};

// With ZUZAZ_REPORT_FIRST_FRAME=1, writes the moment the first frame shows to stderr.
void ReportFirstFrame();

}  // namespace platform::sdl
