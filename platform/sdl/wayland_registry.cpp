// The compositor's globals on a queue of our own (see wayland_registry.h).
#include "platform/sdl/wayland_registry.h"

#include <utility>

namespace platform::sdl {

WaylandRegistry::~WaylandRegistry() {
  if (registry_) wl_registry_destroy(registry_);
  if (queue_) wl_event_queue_destroy(queue_);
}

bool WaylandRegistry::Open(wl_display* display, OnGlobal on_global) {
  display_ = display;
  on_global_ = std::move(on_global);
  queue_ = wl_display_create_queue(display);
  if (!queue_) return false;
  // The registry is made through a wrapper of the display on our queue, so that its
  // events never reach SDL's.
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (!wrapper) return false;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
  registry_ = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  if (!registry_) return false;
  wl_registry_add_listener(registry_, &kListener, this);
  return Roundtrip();
}

bool WaylandRegistry::Roundtrip() { return queue_ && wl_display_roundtrip_queue(display_, queue_) >= 0; }

void WaylandRegistry::DispatchPending() {
  if (queue_) wl_display_dispatch_queue_pending(display_, queue_);
}

void WaylandRegistry::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                             std::uint32_t version) {
  static_cast<WaylandRegistry*>(data)->on_global_(WaylandGlobal{registry, name, interface, version});
}

}  // namespace platform::sdl
