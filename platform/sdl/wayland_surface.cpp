// The window's pictures on Wayland through shared memory; see wayland_surface.h.
#include "platform/sdl/wayland_surface.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform::sdl {

// One picture the compositor may be reading: while it is, the next goes into the other.
// Each remembers the part of the game (in game pixels) changed since it was last filled.
struct WaylandSurface::Buffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  bool busy = false;
  Rect stale;
};

// The connection's objects of our own, on an event queue of our own so that SDL's
// dispatching never runs our listeners and ours never runs SDL's.
struct WaylandSurface::Shared {
  wl_event_queue* queue = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  void* memory = MAP_FAILED;
  std::size_t bytes = 0;
  int width = 0, height = 0;  // of a buffer, in pixels
  Rect damage;                // changed since the last picture went to the compositor
  std::array<Buffer, 2> buffers;
};

namespace {

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto& shm = *static_cast<wl_shm**>(data);
  if (!shm && std::strcmp(interface, wl_shm_interface.name) == 0) {
    shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void OnRelease(void* data, wl_buffer*) { *static_cast<bool*>(data) = false; }
const wl_buffer_listener kBufferListener{OnRelease};

std::nullptr_t Fail(const char* why) {
  std::fprintf(stderr, "zuzaz: cannot draw in the window: %s\n", why);
  return nullptr;
}

}  // namespace

std::unique_ptr<WaylandSurface> WaylandSurface::Open(SDL_Window* window, wl_display* display, wl_surface* surface,
                                                     int game_w, int game_h, int scale, int pixels_per_point) {
  std::unique_ptr<WaylandSurface> self(new WaylandSurface);
  self->window_ = window;
  self->display_ = display;
  self->surface_ = surface;
  self->scale_ = scale;
  self->pixels_per_point_ = pixels_per_point;
  self->shared_ = std::make_unique<Shared>();
  Shared& s = *self->shared_;

  s.queue = wl_display_create_queue(display);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (!s.queue || !wrapper) return Fail("no Wayland event queue");
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), s.queue);
  s.registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  wl_registry_add_listener(s.registry, &kRegistryListener, &s.shm);
  if (wl_display_roundtrip_queue(display, s.queue) < 0 || !s.shm) {
    return Fail("the compositor offers no shared memory");
  }

  // A buffer's size is a whole number of points: the window's, see OpenWindow in startup.cpp.
  const auto pixels = [&](int game) {
    const int points = (game * scale + pixels_per_point - 1) / pixels_per_point;
    return points * pixels_per_point;
  };
  s.width = pixels(game_w);
  s.height = pixels(game_h);
  const std::size_t one = static_cast<std::size_t>(s.width) * s.height * 4;
  s.bytes = one * s.buffers.size();
  const int fd = memfd_create("zuzaz-window", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(s.bytes)) != 0) {
    if (fd >= 0) close(fd);
    return Fail("no shared memory for the window's pictures");
  }
  s.memory = mmap(nullptr, s.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (s.memory == MAP_FAILED) {
    close(fd);
    return Fail("no shared memory for the window's pictures");
  }
  wl_shm_pool* pool = wl_shm_create_pool(s.shm, fd, static_cast<std::int32_t>(s.bytes));
  for (std::size_t i = 0; i < s.buffers.size(); ++i) {
    Buffer& b = s.buffers[i];
    b.pixels = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s.memory) + i * one);
    b.buffer = wl_shm_pool_create_buffer(pool, static_cast<std::int32_t>(i * one), s.width, s.height, s.width * 4,
                                         WL_SHM_FORMAT_XRGB8888);
    wl_buffer_add_listener(b.buffer, &kBufferListener, &b.busy);
    b.stale = Rect{0, 0, game_w, game_h};  // the strip beyond the game stays black (zeros)
  }
  wl_shm_pool_destroy(pool);
  close(fd);
  return self;
}

WaylandSurface::~WaylandSurface() {
  if (!shared_) return;
  Shared& s = *shared_;
  for (Buffer& b : s.buffers) {
    if (b.buffer) wl_buffer_destroy(b.buffer);
  }
  if (s.memory != MAP_FAILED) munmap(s.memory, s.bytes);
  if (s.shm) wl_shm_destroy(s.shm);
  if (s.registry) wl_registry_destroy(s.registry);
  if (s.queue) wl_event_queue_destroy(s.queue);
}

// A buffer the compositor no longer reads; waits for one when both are shown.
WaylandSurface::Buffer* WaylandSurface::FreeBuffer() {
  Shared& s = *shared_;
  wl_display_dispatch_queue_pending(display_, s.queue);
  for (int tries = 0; tries < 4; ++tries) {
    for (Buffer& b : s.buffers) {
      if (!b.busy) return &b;
    }
    if (wl_display_roundtrip_queue(display_, s.queue) < 0) break;
  }
  return nullptr;
}

void WaylandSurface::Reveal(const Bitmap& frame) {
  SDL_ShowWindow(window_);
  Show(frame, frame.Bounds());
}

void WaylandSurface::Show(const Bitmap& frame, Rect area) {
  Shared& s = *shared_;
  area = area.Intersect(frame.Bounds());
  for (Buffer& b : s.buffers) b.stale = b.stale.Union(area);
  s.damage = s.damage.Union(area);
  Buffer* b = FreeBuffer();
  if (!b) return;  // both still shown: the change waits in their stale parts
  const Rect fill = b->stale.Intersect(frame.Bounds());
  const int n = scale_;
  for (int y = fill.y; y < fill.Bottom(); ++y) {
    const Colour* from = frame.Row(y) + fill.x;
    std::uint32_t* first = b->pixels + static_cast<std::size_t>(y) * n * s.width + fill.x * n;
    std::uint32_t* to = first;
    for (int x = 0; x < fill.width; ++x) {
      const Colour c = from[x];  // 0x00BBGGRR to the buffer's 0x00RRGGBB
      const std::uint32_t v = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
      for (int k = 0; k < n; ++k) *to++ = v;
    }
    for (int k = 1; k < n; ++k) std::memcpy(first + k * s.width, first, fill.width * n * sizeof(std::uint32_t));
  }
  b->stale = Rect{};
  b->busy = true;
  const Rect damage = s.damage;
  s.damage = Rect{};
  wl_surface_set_buffer_scale(surface_, pixels_per_point_);
  wl_surface_attach(surface_, b->buffer, 0, 0);
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
    wl_surface_damage_buffer(surface_, damage.x * n, damage.y * n, damage.width * n, damage.height * n);
  } else {
    const int p = pixels_per_point_;  // in points, rounded outwards
    const int l = damage.x * n / p, t = damage.y * n / p;
    wl_surface_damage(surface_, l, t, (damage.Right() * n + p - 1) / p - l, (damage.Bottom() * n + p - 1) / p - t);
  }
  wl_surface_commit(surface_);
  wl_display_flush(display_);
}

}  // namespace platform::sdl
