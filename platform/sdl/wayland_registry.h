// The compositor's globals as the window host sees them: a registry on an event queue of
// our own, so that SDL's dispatching never runs our listeners and ours never runs SDL's,
// and the binding of the globals we use.
#pragma once

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace platform::sdl {

// One global the compositor announces.
struct WaylandGlobal {
  wl_registry* registry;
  std::uint32_t name;
  const char* interface;
  std::uint32_t version;

  bool Is(const wl_interface& wanted) const { return std::strcmp(interface, wanted.name) == 0; }
  // Binds it to `to` when it is of the wanted interface and `to` is still empty, at the
  // highest version up to `most` both sides know; true when it did.
  template <typename T>
  bool Bind(const wl_interface& wanted, std::uint32_t most, T*& to) const {
    if (to || !Is(wanted)) return false;
    to = static_cast<T*>(wl_registry_bind(registry, name, &wanted, std::min(version, most)));
    return true;
  }
};

class WaylandRegistry {
 public:
  using OnGlobal = std::function<void(const WaylandGlobal&)>;

  WaylandRegistry() = default;
  ~WaylandRegistry();
  WaylandRegistry(const WaylandRegistry&) = delete;
  WaylandRegistry& operator=(const WaylandRegistry&) = delete;

  // Asks the display for its globals on a queue of our own; each one announced goes to
  // on_global, those there now before Open returns. False when the queue cannot be made
  // or the connection fails. Whatever is bound through it (and made from that) must be
  // destroyed before this registry.
  bool Open(wl_display* display, OnGlobal on_global);
  // Waits until the compositor has answered everything asked on the queue so far (and
  // the listeners have run); false when the connection fails.
  bool Roundtrip();
  // Runs the listeners of what already came in on the queue.
  void DispatchPending();

 private:
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener kListener{Global, GlobalRemove};

  wl_display* display_ = nullptr;
  wl_event_queue* queue_ = nullptr;
  wl_registry* registry_ = nullptr;
  OnGlobal on_global_;
};

}  // namespace platform::sdl
