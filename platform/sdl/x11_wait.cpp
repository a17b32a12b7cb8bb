// The event loop's wait on X11 (see x11.h): on the connection's socket, with the quit
// signals waking it through a pipe.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/sdl/x11.h"

namespace platform::sdl {

namespace {

// SDL turns SIGINT and SIGTERM into a quit event the next time the connection is pumped.
// The loop pumps only when something woke it, so these signals also write a byte into a
// pipe that the wait watches, and then call SDL's handler.
int quit_pipe[2] = {-1, -1};
struct sigaction sdl_quit_handlers[2];  // SIGINT's, SIGTERM's

void OnQuitSignal(int signal) {
  const int saved = errno;
  const char byte = 0;
  if (write(quit_pipe[1], &byte, 1) < 0) {
    // Full: a wake-up is already waiting.
  }
  errno = saved;
  sdl_quit_handlers[signal == SIGINT ? 0 : 1].sa_handler(signal);
}

}  // namespace

int WakeOnQuitSignals() {
  if (quit_pipe[0] < 0 && pipe2(quit_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
  const int signals[2] = {SIGINT, SIGTERM};
  for (int i = 0; i < 2; ++i) {
    struct sigaction was {};
    if (sigaction(signals[i], nullptr, &was) != 0 || was.sa_handler == OnQuitSignal) continue;
    // Only a plain handler is wrapped: the default action (ending the process) stays as it is.
    if ((was.sa_flags & SA_SIGINFO) || was.sa_handler == SIG_DFL || was.sa_handler == SIG_IGN) continue;
    sdl_quit_handlers[i] = was;
    struct sigaction ours = was;
    ours.sa_handler = OnQuitSignal;
    sigaction(signals[i], &ours, nullptr);
  }
  return quit_pipe[0];
}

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
