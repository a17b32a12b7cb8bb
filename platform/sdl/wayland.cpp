// The window on Wayland (see wayland.h).
#include "platform/sdl/wayland.h"

#include <linux/input-event-codes.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/sdl/quit_signals.h"
#include "platform/sdl/side_wait.h"
#include "platform/sdl/wayland_registry.h"
#include "platform/sdl/wayland_surface.h"
#include "xdg-activation-v1-client.h"

namespace platform::sdl {

namespace {

// The seat's pointer and the compositor's activation, on an event queue of our own so
// that SDL's dispatching never runs our listeners: a second pointer object of the seat
// gets the same events as SDL's, which tells a press from a release (see MayBeginMove).
class WaylandSystem : public WindowSystem {
 public:
  WaylandSystem(SDL_Window* window, wl_display* display, wl_surface* surface)
      : WindowSystem(window), display_(display), surface_(surface) {
    int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSize(window, &points_w, &points_h);
    SDL_GetWindowSizeInPixels(window, &pixels_w, &pixels_h);
    if (points_w > 0 && pixels_w >= points_w && pixels_w % points_w == 0) density_ = pixels_w / points_w;

    registry_.Open(display, [this](const WaylandGlobal& global) {
      if (global.Bind(wl_seat_interface, 1, seat_)) wl_seat_add_listener(seat_, &kSeatListener, this);
      global.Bind(xdg_activation_v1_interface, 1, activation_);
    });
    registry_.Roundtrip();  // the seat's pointer
  }
  ~WaylandSystem() override {
    if (pointer_) wl_pointer_destroy(pointer_);
    if (seat_) wl_seat_destroy(seat_);
    if (activation_) xdg_activation_v1_destroy(activation_);
  }

  int PixelsPerPoint() const override { return density_; }
  void AddScaleSources(ScaleSources& sources) const override { sources.output_scale = density_; }
  std::unique_ptr<Surface> OpenSurface(int game_w, int game_h, int scale) override {
    return WaylandSurface::Open(window_, display_, surface_, game_w, game_h, scale, density_);
  }

  // With a launcher's token, the compositor is asked to activate the window the way the
  // launcher allowed; without one, SDL asks for itself.
  void Shown() override {
    const std::string& token = Launch().activation_token;
    if (token.empty() || !activation_) return WindowSystem::Shown();
    xdg_activation_v1_activate(activation_, token.c_str(), surface_);
    wl_display_flush(display_);
  }

  // SDL asks on the left button's release as well as on its press, and hands the
  // compositor a move with the release's serial, which some compositors take: the window
  // would then follow the pointer with no button held. Only the press may begin a move.
  bool MayBeginMove() override {
    if (!pointer_) return true;
    registry_.DispatchPending();
    return left_down_;
  }

  // SDL's own wait takes no other descriptors: while a side's are to be served too, the
  // loop waits on the display's, the side's and the quit signals' at once (see NextEvent).
  bool NextEvent(const Form& form, const MonotonicClock& clock, SDL_Event& e) override;
  bool AlsoWaitOn(SideWait* side) override {
    side_ = side;
    if (side_ && quit_fd_ < 0) quit_fd_ = WakeOnQuitSignals();
    return true;
  }

 private:
  static void OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
    auto& self = *static_cast<WaylandSystem*>(data);
    if (!self.pointer_ && (capabilities & WL_SEAT_CAPABILITY_POINTER)) {
      self.pointer_ = wl_seat_get_pointer(seat);
      wl_pointer_add_listener(self.pointer_, &kPointerListener, &self);
    }
  }
  static void OnButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                       std::uint32_t state) {
    if (button == BTN_LEFT) static_cast<WaylandSystem*>(data)->left_down_ = state == WL_POINTER_BUTTON_STATE_PRESSED;
  }
  static void OnEnter(void*, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {}
  static void OnLeave(void*, wl_pointer*, std::uint32_t, wl_surface*) {}
  static void OnMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
  static void OnAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}

  static constexpr wl_seat_listener kSeatListener = [] {
    wl_seat_listener l{};
    l.capabilities = OnCapabilities;
    return l;
  }();
  // A pointer of version 1 sends no other events.
  static constexpr wl_pointer_listener kPointerListener = [] {
    wl_pointer_listener l{};
    l.enter = OnEnter, l.leave = OnLeave, l.motion = OnMotion, l.button = OnButton, l.axis = OnAxis;
    return l;
  }();

  WaylandRegistry registry_;  // first, so that it goes after what was bound through it
  wl_display* display_;
  wl_surface* surface_;
  int density_ = 1;  // the output's scale
  wl_seat* seat_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  xdg_activation_v1* activation_ = nullptr;
  bool left_down_ = false;

  SideWait* side_ = nullptr;
  int quit_fd_ = -1;          // readable when SIGINT or SIGTERM came
  std::vector<pollfd> wake_;  // what the wait watches
};

// SDL repeats a held key itself, from its pump: while a key is down the wait is at most
// this long, so that the repeats come on time.
constexpr std::int64_t kHeldKeyWaitUs = 10000;

bool AnyKeyHeld() {
  int n = 0;
  const Uint8* keys = SDL_GetKeyboardState(&n);
  return std::any_of(keys, keys + n, [](Uint8 down) { return down != 0; });
}

// As SDL's own wait does it: whatever SDL has read already is taken first; otherwise the
// display's descriptor is watched with the side's until something comes or the form's next
// deadline (in nanoseconds), and what came from the compositor is read for SDL's next pump.
// The side's descriptors are served here; the loop comes back and pumps.
bool WaylandSystem::NextEvent(const Form& form, const MonotonicClock& clock, SDL_Event& e) {
  if (!side_) return WindowSystem::NextEvent(form, clock, e);
  if (SDL_PollEvent(&e) == 1) return true;
  const auto next = form.NextDeadline();
  std::int64_t wait_us = next ? *next * 1000 - clock.NowUs() : -1;
  if (next && wait_us <= 0) return false;
  if (AnyKeyHeld()) wait_us = wait_us < 0 ? kHeldKeyWaitUs : std::min(wait_us, kHeldKeyWaitUs);
  // Fails only while the display's queue holds events read already: SDL's pump takes them.
  if (wl_display_prepare_read(display_) != 0) return false;
  wl_display_flush(display_);
  wake_.assign({{wl_display_get_fd(display_), POLLIN, 0}, {quit_fd_, POLLIN, 0}});
  if (quit_fd_ < 0) wake_.pop_back();
  const std::size_t own = wake_.size();
  side_->Prepare(wake_, wait_us);
  const timespec left{static_cast<time_t>(wait_us / 1000000), static_cast<long>(wait_us % 1000000) * 1000};
  ppoll(wake_.data(), wake_.size(), wait_us >= 0 ? &left : nullptr, nullptr);
  if (wake_[0].revents & POLLIN) {
    wl_display_read_events(display_);
  } else {
    wl_display_cancel_read(display_);
  }
  SideWait* side = side_;
  side->Dispatch(wake_.data() + own);
  char drained[16];
  if (quit_fd_ >= 0 && (wake_[1].revents & POLLIN)) {
    while (read(quit_fd_, drained, sizeof drained) > 0) {
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<WindowSystem> OpenWayland(SDL_Window* window, wl_display* display, wl_surface* surface) {
  return std::make_unique<WaylandSystem>(window, display, surface);
}

bool WaylandOffersSeat() {
  const char* handed = std::getenv("WAYLAND_SOCKET");
  if (handed && *handed) return true;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return true;
  bool seat = false;
  {
    WaylandRegistry registry;
    if (!registry.Open(display,
                       [&seat](const WaylandGlobal& global) { seat = seat || global.Is(wl_seat_interface); })) {
      seat = true;  // no answer: SDL will say what is wrong
    }
  }
  wl_display_disconnect(display);
  return seat;
}

}  // namespace platform::sdl
