// The window host's clock, its timing trace and its first-frame report (see trace.h).
#include "platform/sdl/trace.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform::sdl {

// Reads the system clocks and prints timing figures from them. Trace lines carry monotonic
// microseconds since the clock object was made; the first-frame report uses wall time instead.
// Timer and Frame pass file_ on unchecked, so callers must see On() first.
std::int64_t MonotonicUs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

std::int64_t ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

TimingTrace::TimingTrace(const MonotonicClock& clock) : clock_(clock) {
  const char* path = std::getenv("ZUZAZ_TRACE_TIMERS");
  if (!path || !*path) return;
  // Appends, so earlier runs' lines stay in the file.
  file_ = std::fopen(path, "a");
  if (!file_) {
    std::fprintf(stderr, "zuzaz: cannot write the timing trace %s\n", path);
    return;
  }
  std::setvbuf(file_, nullptr, _IOLBF, 0);  // whole lines, for a reader that follows along
}

TimingTrace::~TimingTrace() {
  if (file_) std::fclose(file_);
}

// The deadline is in milliseconds, the firing in microseconds: fired at 1500250 with deadline 1500
// is 250 microseconds late. The address only tells timers apart.
void TimingTrace::Timer(const platform::Timer& t, std::int64_t deadline_ms) {
  std::fprintf(file_, "timer %lld %p %d %lld\n", static_cast<long long>(clock_.NowUs()), static_cast<const void*>(&t),
               t.Interval, static_cast<long long>(deadline_ms));
}

void TimingTrace::Frame(std::int64_t cpu_ns) {
  std::fprintf(file_, "frame %lld %lld\n", static_cast<long long>(clock_.NowUs()), static_cast<long long>(cpu_ns));
}

void ReportFirstFrame() {
  const char* flag = std::getenv("ZUZAZ_REPORT_FIRST_FRAME");
  if (!flag || std::strcmp(flag, "1") != 0) return;
  timespec now{}, cpu{};
  clock_gettime(CLOCK_REALTIME, &now);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  // CPU time of 0 s and 12345678 ns prints as 12.345: whole milliseconds, then the microseconds
  // left over, cut rather than rounded.
  std::fprintf(stderr, "zuzaz: first frame at %lld.%06ld after %ld.%03ld ms of CPU\n",
               static_cast<long long>(now.tv_sec), now.tv_nsec / 1000,
               static_cast<long>(cpu.tv_sec * 1000 + cpu.tv_nsec / 1000000), (cpu.tv_nsec / 1000) % 1000);
}

}  // namespace platform::sdl
