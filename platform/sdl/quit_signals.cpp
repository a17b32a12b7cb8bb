// SIGINT and SIGTERM waking the loop's own wait (see quit_signals.h).
#include "platform/sdl/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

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

}  // namespace platform::sdl
