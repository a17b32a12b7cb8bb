// Descriptors that the event loop's own wait watches beside the window's: the screen
// readers' bridge (atk.h) joins its GLib sources into the wait this way.
#pragma once

#include <poll.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {

class SideWait {
 public:
  virtual ~SideWait() = default;
  // Before the wait: appends what it waits on to fds and lowers timeout_us (-1: none)
  // when it must wake sooner.
  virtual void Prepare(std::vector<pollfd>& fds, std::int64_t& timeout_us) = 0;
  // After the wait: its descriptors as the wait left them, from the first it appended.
  virtual void Dispatch(const pollfd* fds) = 0;
};

}  // namespace platform::sdl
