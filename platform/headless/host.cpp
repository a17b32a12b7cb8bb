// The headless host: virtual time, injected pointer, readable screen, recorded sounds.
#include "platform/headless/host.h"

namespace platform::headless {

// Drives a form on virtual time with an injected pointer; clock and services go in before Load
// runs, so timers and sounds it starts use them.
Host::Host(Form& form) : form_(form) {
  form_.AttachClock(&clock_);
  InstallServices(this);
  form_.RunLoad();
}

Host::~Host() {
  InstallServices(nullptr);
  form_.AttachClock(nullptr);
}

void Host::Advance(std::int64_t ms) { clock_.Advance(form_, ms); }

// Press and Release act at the point kept here, (-1, -1) before the first move.
void Host::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
  form_.PointerMove(x, y);
}

void Host::Press() { form_.PointerPress(x_, y_); }
void Host::Release() { form_.PointerRelease(x_, y_); }

void Host::Click(int x, int y) {
  MoveTo(x, y);
  Press();
  Release();
}

void Host::PlaySound(const std::string& path) { sounds_.push_back({clock_.NowMs(), path}); }

}  // namespace platform::headless
