// The event loop's wait on X11 (see x11.h): on the connection's socket, with the quit
// signals waking it through a pipe (quit_signals.h).
#include <poll.h>
#include <unistd.h>

#include <ctime>

#include "platform/sdl/x11.h"

namespace platform::sdl {

// One wake-up per tick where it can: the wait is on the connection's socket with a
// timeout in nanoseconds, and the connection is pumped only when pump_due_ (set when the
// window asks the X server something, see Asked), so that a wake-up for a timer that
// draws nothing costs the wait alone; and at least once a second while timers wake the
// loop anyway, as a safety net.
bool X11System::NextEvent(const Form& form, const MonotonicClock& clock, SDL_Event& e) {
  const int socket = ConnectionNumber(display_);
  const std::int64_t now_us = clock.NowUs();
  if (now_us - last_pump_us_ >= 1000000) pump_due_ = true;
  if (pump_due_) {
    last_pump_us_ = now_us;
    if (SDL_PollEvent(&e) == 1) return true;
    // A poll stops at the end of what its pump brought in: what was queued behind that
    // (by SDL itself, or read off the connection meanwhile) is taken now, not left
    // until something else wakes the loop.
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ||
        XEventsQueued(display_, QueuedAlready) > 0) {
      return SDL_PollEvent(&e) == 1;
    }
    pump_due_ = false;
  }
  const auto next = form.NextDeadline();
  const std::int64_t left_us = next ? *next * 1000 - clock.NowUs() : -1;
  if (next && left_us <= 0) return false;
  wake_.assign({{socket, POLLIN, 0}, {quit_fd_, POLLIN, 0}});
  if (quit_fd_ < 0) wake_.pop_back();
  const std::size_t own = wake_.size();
  std::int64_t wait_us = next ? left_us : -1;
  if (side_) side_->Prepare(wake_, wait_us);
  const timespec left{static_cast<time_t>(wait_us / 1000000), static_cast<long>(wait_us % 1000000) * 1000};
  const int woke = ppoll(wake_.data(), wake_.size(), wait_us >= 0 ? &left : nullptr, nullptr);
  if (side_) side_->Dispatch(wake_.data() + own);
  // A timed-out wait read nothing: the deadline is due, and there is nothing to pump.
  if (woke == 0) return false;
  bool ours = woke < 0;
  for (std::size_t i = 0; i < own; ++i) ours = ours || wake_[i].revents != 0;
  if (!ours) return false;  // only the side's descriptors: served above
  pump_due_ = true;
  char drained[16];
  if (quit_fd_ >= 0 && (wake_[1].revents & POLLIN)) {
    while (read(quit_fd_, drained, sizeof drained) > 0) {
    }
  }
  return false;  // the loop comes back here and pumps
}

}  // namespace platform::sdl
