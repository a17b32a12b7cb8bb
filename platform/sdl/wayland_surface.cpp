// The window's pictures on Wayland through shared memory; see wayland_surface.h.
#include "platform/sdl/wayland_surface.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/sdl/wayland_registry.h"
#include "xdg-shell-client.h"

namespace platform::sdl {

// One picture the compositor may be reading: while it is, the next goes into the other.
// Each remembers the part of the game (in game pixels) changed since it was last filled.
struct WaylandSurface::Buffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  bool busy = false;
  Rect stale;
};

// The connection's objects of our own, on an event queue of our own (see
// wayland_registry.h).
struct WaylandSurface::Shared {
  WaylandRegistry registry;  // first, so that it goes after what was bound through it
  wl_shm* shm = nullptr;
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  wl_surface* pictures = nullptr;  // ours, over SDL's
  wl_subsurface* subsurface = nullptr;
  wl_buffer* black = nullptr;  // SDL's surface's one picture
  void* memory = MAP_FAILED;
  std::size_t bytes = 0;
  int width = 0, height = 0;  // of a buffer, in pixels
  Rect damage;                // changed since the last picture went to the compositor
  std::array<Buffer, 2> buffers;
};

namespace {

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

  const bool listed = s.registry.Open(display, [&s](const WaylandGlobal& global) {
    global.Bind(wl_shm_interface, 1, s.shm);
    global.Bind(wl_compositor_interface, WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION, s.compositor);  // damage_buffer
    global.Bind(wl_subcompositor_interface, 1, s.subcompositor);
  });
  if (!listed) return Fail("no answer from the compositor");
  if (!s.shm || !s.compositor || !s.subcompositor ||
      wl_proxy_get_version(reinterpret_cast<wl_proxy*>(s.compositor)) < WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) {
    return Fail("the compositor offers no shared memory or no subsurfaces");
  }

  // A buffer's size is a whole number of points: the window's, see OpenWindow in startup.cpp.
  const auto pixels = [&](int game) {
    const int points = (game * scale + pixels_per_point - 1) / pixels_per_point;
    return points * pixels_per_point;
  };
  s.width = pixels(game_w);
  s.height = pixels(game_h);
  const std::size_t one = static_cast<std::size_t>(s.width) * s.height * 4;
  s.bytes = one * (s.buffers.size() + 1);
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
  const auto make = [&](std::size_t i) {
    return wl_shm_pool_create_buffer(pool, static_cast<std::int32_t>(i * one), s.width, s.height, s.width * 4,
                                     WL_SHM_FORMAT_XRGB8888);
  };
  for (std::size_t i = 0; i < s.buffers.size(); ++i) {
    Buffer& b = s.buffers[i];
    b.pixels = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s.memory) + i * one);
    b.buffer = make(i);
    wl_buffer_add_listener(b.buffer, &kBufferListener, &b.busy);
    b.stale = Rect{0, 0, game_w, game_h};  // the strip beyond the game stays black (zeros)
  }
  s.black = make(s.buffers.size());
  wl_shm_pool_destroy(pool);
  close(fd);

  s.pictures = wl_compositor_create_surface(s.compositor);
  s.subsurface = wl_subcompositor_get_subsurface(s.subcompositor, s.pictures, surface);
  wl_subsurface_set_desync(s.subsurface);
  wl_region* nothing = wl_compositor_create_region(s.compositor);
  wl_surface_set_input_region(s.pictures, nothing);  // the pointer stays SDL's
  wl_region_destroy(nothing);
  wl_surface_set_buffer_scale(s.pictures, pixels_per_point);
  return self;
}

WaylandSurface::~WaylandSurface() {
  if (!shared_) return;
  Shared& s = *shared_;
  if (s.subsurface) wl_subsurface_destroy(s.subsurface);
  if (s.pictures) wl_surface_destroy(s.pictures);
  for (Buffer& b : s.buffers) {
    if (b.buffer) wl_buffer_destroy(b.buffer);
  }
  if (s.black) wl_buffer_destroy(s.black);
  if (s.memory != MAP_FAILED) munmap(s.memory, s.bytes);
  if (s.subcompositor) wl_subcompositor_destroy(s.subcompositor);
  if (s.compositor) wl_compositor_destroy(s.compositor);
  if (s.shm) wl_shm_destroy(s.shm);
}

// A buffer the compositor no longer reads; waits for one when both are shown.
WaylandSurface::Buffer* WaylandSurface::FreeBuffer() {
  Shared& s = *shared_;
  s.registry.DispatchPending();
  for (int tries = 0; tries < 4; ++tries) {
    for (Buffer& b : s.buffers) {
      if (!b.busy) return &b;
    }
    if (!s.registry.Roundtrip()) break;
  }
  return nullptr;
}

// The window shows (SDL has the compositor place it), then takes its fixed size: its
// minimum and its maximum are its size, so that a tiling compositor floats it. Our
// surface gets the first picture, and SDL's its black one, which maps both at once.
void WaylandSurface::Reveal(const Bitmap& frame) {
  SDL_ShowWindow(window_);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_WAYLAND && info.info.wl.xdg_toplevel) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    xdg_toplevel_set_min_size(info.info.wl.xdg_toplevel, w, h);
    xdg_toplevel_set_max_size(info.info.wl.xdg_toplevel, w, h);
  }
  Show(frame, frame.Bounds());
  Shared& s = *shared_;
  wl_surface_set_buffer_scale(surface_, pixels_per_point_);
  wl_surface_attach(surface_, s.black, 0, 0);
  Damage(surface_, Rect{0, 0, s.width, s.height}, 1);
  wl_surface_commit(surface_);
  wl_display_flush(display_);
}

// Damages area, in units of n buffer pixels.
void WaylandSurface::Damage(wl_surface* surface, Rect area, int n) const {
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
    wl_surface_damage_buffer(surface, area.x * n, area.y * n, area.width * n, area.height * n);
  } else {
    const int p = pixels_per_point_;  // in points, rounded outwards
    const int l = area.x * n / p, t = area.y * n / p;
    wl_surface_damage(surface, l, t, (area.Right() * n + p - 1) / p - l, (area.Bottom() * n + p - 1) / p - t);
  }
}

void WaylandSurface::Show(const Bitmap& frame, Rect area) {
  Shared& s = *shared_;
  area = area.Intersect(frame.Bounds());
  for (Buffer& b : s.buffers) b.stale = b.stale.Union(area);
  s.damage = s.damage.Union(area);
  Buffer* b = FreeBuffer();
  if (!b) return;  // both still shown: the change waits in their stale parts
  const Rect fill = b->stale.Intersect(frame.Bounds());
  PutScaled(frame, fill, scale_, true, b->pixels, s.width * 4);  // the buffer is 0x00RRGGBB
  b->stale = Rect{};
  b->busy = true;
  wl_surface_attach(s.pictures, b->buffer, 0, 0);
  Damage(s.pictures, s.damage, scale_);
  s.damage = Rect{};
  wl_surface_commit(s.pictures);
  wl_display_flush(display_);
}

}  // namespace platform::sdl
