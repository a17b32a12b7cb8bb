// The window on Wayland (see wayland.h).
#include "platform/sdl/wayland.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdlib>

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
};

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
