// The SDL host: the window, its surface, the pointer, the cursor and the event loop.
// What it implements and lacks is listed in host.h.
#include "platform/sdl/host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/icon.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/wayland_surface.h"

namespace platform::sdl {

namespace {

std::int64_t MonotonicUs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

std::int64_t ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Milliseconds since the window opened; the timing trace reads the same clock in
// microseconds, so that a firing's lateness is exact.
class MonotonicClock : public Clock {
 public:
  std::int64_t NowMs() const override { return NowUs() / 1000; }
  std::int64_t NowUs() const { return MonotonicUs() - origin_us_; }

 private:
  std::int64_t origin_us_ = MonotonicUs();
};

// The opt-in timing trace (ZUZAZ_TRACE_TIMERS=<file>), one line per event, times in
// microseconds of the clock above:
//   timer <fired at> <timer> <interval ms> <deadline ms>   as a timer's handler starts
//   frame <done at> <thread CPU ns>                         a compose and present
class TimingTrace {
 public:
  explicit TimingTrace(const MonotonicClock& clock) : clock_(clock) {
    const char* path = std::getenv("ZUZAZ_TRACE_TIMERS");
    if (!path || !*path) return;
    file_ = std::fopen(path, "a");
    if (!file_) {
      std::fprintf(stderr, "zuzaz: cannot write the timing trace %s\n", path);
      return;
    }
    std::setvbuf(file_, nullptr, _IOLBF, 0);  // whole lines, for a reader that follows along
  }
  ~TimingTrace() {
    if (file_) std::fclose(file_);
  }
  TimingTrace(const TimingTrace&) = delete;
  TimingTrace& operator=(const TimingTrace&) = delete;

  bool On() const { return file_ != nullptr; }
  void Timer(const platform::Timer& t, std::int64_t deadline_ms) {
    std::fprintf(file_, "timer %lld %p %d %lld\n", static_cast<long long>(clock_.NowUs()), static_cast<const void*>(&t),
                 t.Interval, static_cast<long long>(deadline_ms));
  }
  void Frame(std::int64_t cpu_ns) {
    std::fprintf(file_, "frame %lld %lld\n", static_cast<long long>(clock_.NowUs()), static_cast<long long>(cpu_ns));
  }

 private:
  const MonotonicClock& clock_;
  std::FILE* file_ = nullptr;
};

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr DecodeImage(std::span<const std::uint8_t> bytes, const char* what) {
  if (bytes.empty()) return nullptr;
  const RgbaPicture picture = DecodeRgbaPicture(bytes, what);
  if (picture.pixels.empty()) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                picture.pixels.data() + static_cast<std::size_t>(y) * picture.width, picture.width * 4u);
  }
  return s;
}

// One row of the composed window in the window surface's layout, each pixel repeated
// scale times: 0x00BBGGRR as it is, or swapped to 0x00RRGGBB (the usual X11 and Wayland
// layout).
void ScaleRow(const Colour* from, Uint32* to, int count, int scale, bool swap) {
  static_assert(sizeof(Colour) == sizeof(Uint32));
  for (int i = 0; i < count; ++i) {
    const Colour c = from[i];
    const Uint32 v = swap ? ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu) : c;
    for (int k = 0; k < scale; ++k) *to++ = v;
  }
}

// Window pixels to game pixels: the game pixel whose block holds the window pixel, also
// left of or above the window.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A picture drawn scale times its size, each pixel an exact block.
SurfacePtr Enlarge(SurfacePtr picture, int scale) {
  if (!picture || scale == 1) return picture;
  SurfacePtr big(
      SDL_CreateRGBSurfaceWithFormat(0, picture->w * scale, picture->h * scale, 32, picture->format->format));
  if (!big) return nullptr;
  for (int y = 0; y < big->h; ++y) {
    const Uint32* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + (y / scale) * picture->pitch);
    Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(big->pixels) + y * big->pitch);
    for (int x = 0; x < big->w; ++x) to[x] = from[x / scale];
  }
  return big;
}

// What the X server says of a window that is gone. Xlib calls its error handler with no
// room for our own data, so the window's id and the verdict live here.
unsigned long watched_window = 0;
bool watched_window_lost = false;
XErrorHandler previous_error_handler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (watched_window && error->resourceid == watched_window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    watched_window_lost = true;  // destroyed from outside: the run ends quietly
    return 0;
  }
  return previous_error_handler ? previous_error_handler(display, error) : 0;
}

// The X server connection and the window's id on it, when the window system is X11.
struct X11Window {
  Display* display = nullptr;
  unsigned long id = 0;
  int Socket() const { return display ? ConnectionNumber(display) : -1; }
};

// Window sizes in points (SDL's window units: the pointer's, the window manager's) and in
// pixels of the screen. On X11 they are the same. On Wayland a point is as many pixels
// as the output's scale, and the window is a high-density surface drawn in pixels.
bool OnWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}

// Pixels per point of a window (the output's scale on Wayland), 1 where unknown.
int PixelsPerPoint(SDL_Window* window) {
  int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
  SDL_GetWindowSize(window, &points_w, &points_h);
  SDL_GetWindowSizeInPixels(window, &pixels_w, &pixels_h);
  if (points_w <= 0 || pixels_w < points_w || pixels_w % points_w != 0) return 1;
  return pixels_w / points_w;
}

class Window {
 public:
  Window(Form& form, SDL_Window* window, TimingTrace& trace) : form_(form), window_(window), trace_(trace) {}
  ~Window() {
    if (!window_) return;
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (hand_) SDL_FreeCursor(hand_);
    wayland_.reset();
    SDL_DestroyWindow(window_);
  }
  // Leaves the window to the end of the process (see RunWindow).
  void Abandon() { window_ = nullptr; }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Sizes the hidden window to the scale (screen pixels per game pixel) and centres it
  // again, before it first shows; pixels_per_point is the window's density (see
  // PixelsPerPoint). Where the game's size at the scale is not a whole number of points,
  // the window is the next size up, and the strip left over is black.
  void SetScale(int scale, int pixels_per_point) {
    scale_ = scale;
    density_ = pixels_per_point;
    if (scale == density_) return;
    const auto points = [&](int pixels) { return (pixels * scale + density_ - 1) / density_; };
    SDL_SetWindowSize(window_, points(form_.ClientWidth()), points(form_.ClientHeight()));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  int Scale() const { return scale_; }
  bool OnWaylandSurface() const { return wayland_ != nullptr; }

  // On Wayland: the pictures go straight to the compositor (see WaylandSurface). Returns
  // false, having said why, when they cannot.
  bool UseWaylandSurface() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_WAYLAND) {
      std::fprintf(stderr, "zuzaz: cannot draw in the window: %s\n", SDL_GetError());
      return false;
    }
    wayland_ = WaylandSurface::Open(info.info.wl.display, info.info.wl.surface, form_.ClientWidth(),
                                    form_.ClientHeight(), scale_, density_);
    return wayland_ != nullptr;
  }

  // The hand at the window's scale, its hot spot at the top-left of its pixel's block.
  // Cursor pictures are in points: on a dense output the compositor enlarges them itself.
  void MakeHandCursor() {
    const int enlarge = std::max(1, (scale_ + density_ / 2) / density_);
    SurfacePtr picture = Enlarge(DecodeImage(form_.CustomCursorImage(), "cursor"), enlarge);
    if (!picture) return;
    hand_ = SDL_CreateColorCursor(picture.get(), form_.CursorHotX() * enlarge, form_.CursorHotY() * enlarge);
    if (!hand_) std::fprintf(stderr, "zuzaz: the hand cursor cannot be made: %s\n", SDL_GetError());
  }

  // A press where no hotspot lies, held and moved, moves the window. On X11 the window
  // follows the pointer itself: handing the move to the window manager loses a quick
  // press and release (a touchpad's tap), whose release can come before the manager
  // takes the pointer, which then stays in its move until the next click. Elsewhere
  // SDL's hit-test hands the move to the compositor, which knows the press it belongs to.
  void LetPlayerDrag(const X11Window& x11) {
    x11_ = x11;
    if (x11_.display) return;
    if (SDL_SetWindowHitTest(window_, &Window::HitTest, this) != 0) {
      std::fprintf(stderr, "zuzaz: the window cannot be dragged: %s\n", SDL_GetError());
    }
  }

  // Puts what the form composed anew on the screen, or the whole window when it lost its
  // contents. Rows that already show the same pixels are not sent again: the window
  // surface itself is the record of what shows.
  void Present(bool everything) {
    if (!trace_.On()) return Show(everything);
    const std::int64_t cpu = ThreadCpuNs();
    Show(everything);
    trace_.Frame(ThreadCpuNs() - cpu);
  }

  // The cursor the form asks for at the pointer; looked up again only when the pointer
  // moved or what it reaches may have changed, and set only when it changes.
  void UpdateCursor() {
    if (!pointer_known_) return;
    const std::uint64_t generation = form_.HitGeneration();
    if (cursor_x_ == pointer_x_ && cursor_y_ == pointer_y_ && cursor_generation_ == generation) return;
    cursor_x_ = pointer_x_, cursor_y_ = pointer_y_, cursor_generation_ = generation;
    const bool hand = hand_ && form_.CursorAt(pointer_x_, pointer_y_) == MousePointer::Custom;
    if (hand == hand_shown_) return;
    SDL_SetCursor(hand ? hand_ : SDL_GetDefaultCursor());
    hand_shown_ = hand;
    ++x_requests_;
  }

  // Counts what the window asked of the X server (frames, cursors, moves): a request may
  // read events off the connection into the queue, where waiting on the socket alone would
  // not see them.
  std::uint64_t XRequests() const { return x_requests_; }

 private:
  // Whether a press at this game pixel may move the window: no clickable label lies there.
  bool Draggable(int x, int y) const {
    const Hit hit = form_.HitTest(x, y);
    return !(hit.label && hit.label->Click);
  }

  static SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* at, void* data) {
    const auto& self = *static_cast<const Window*>(data);
    return self.Draggable(self.GameX(at->x), self.GameY(at->y)) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
  }

  // Window points to game pixels: the game pixel whose block holds the point's first pixel.
  int GameX(int x) const { return FloorDiv(x * density_, scale_); }
  int GameY(int y) const { return FloorDiv(y * density_, scale_); }

  // On X11: the press that may move the window, at this window pixel.
  void ArmDrag(int x, int y) {
    dragging_ = x11_.display && Draggable(pointer_x_, pointer_y_);
    grab_x_ = x;
    grab_y_ = y;
  }

  // The window's top-left follows the pointer, the pressed pixel staying under it. Read
  // from the X event itself: SDL drops a motion that ends where the last one did in the
  // window, which is exactly where a window that follows the pointer keeps it.
  void Drag(const XEvent& x) {
    if (!dragging_ || x.type != MotionNotify || x.xmotion.window != x11_.id) return;
    if (!(x.xmotion.state & Button1Mask)) {
      dragging_ = false;
      return;
    }
    XMoveWindow(x11_.display, x11_.id, x.xmotion.x_root - grab_x_, x.xmotion.y_root - grab_y_);
    XFlush(x11_.display);
    ++x_requests_;
  }

  void Show(bool everything) {
    if (wayland_) return ShowOnWayland(everything);
    const Bitmap& frame = form_.Compose();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const int s = scale_;
    const Rect area = everything ? frame.Bounds() : form_.LastComposed();
    const int l = std::max(area.x, 0), t = std::max(area.y, 0);
    const int r = std::min({area.Right(), frame.Width(), surface->w / s});
    const int b = std::min({area.Bottom(), frame.Height(), surface->h / s});
    if (l >= r || t >= b) return;
    const int n = r - l;
    const std::size_t bytes = static_cast<std::size_t>(n) * s * sizeof(Uint32);
    const Uint32 format = surface->format->format;
    const bool swap = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    const bool same = format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888;
    if (!swap && !same) {
      const SDL_Rect changed{l * s, t * s, n * s, (b - t) * s};
      BlitAny(frame, surface, SDL_Rect{l, t, n, b - t}, changed);
      SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
      ++x_requests_;
      return;
    }
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    row_.resize(static_cast<std::size_t>(n) * s);
    int top = b, bottom = t;
    auto surface_row = [&](int y) {
      return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + l * s;
    };
    for (int y = t; y < b; ++y) {
      const Uint32* from = frame.Row(y) + l;
      if (swap || s > 1) {
        ScaleRow(frame.Row(y) + l, row_.data(), n, s, swap);
        from = row_.data();
      }
      // The rows of a block are always written together, so the first stands for all.
      if (!everything && std::memcmp(surface_row(y * s), from, bytes) == 0) continue;
      for (int k = 0; k < s; ++k) std::memcpy(surface_row(y * s + k), from, bytes);
      top = std::min(top, y);
      bottom = y + 1;
    }
    if (locked) SDL_UnlockSurface(surface);
    if (top >= bottom) return;
    const SDL_Rect changed{l * s, top * s, n * s, (bottom - top) * s};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    ++x_requests_;
  }

  // On Wayland: the rows of the composed rectangle whose pixels changed, or everything.
  // A copy of what was sent tells which changed.
  void ShowOnWayland(bool everything) {
    const Bitmap& frame = form_.Compose();
    const Rect area = (everything ? frame.Bounds() : form_.LastComposed()).Intersect(frame.Bounds());
    if (shown_.Width() != frame.Width() || shown_.Height() != frame.Height()) {
      shown_ = Bitmap(frame.Width(), frame.Height());
      everything = true;
    }
    const std::size_t bytes = static_cast<std::size_t>(area.width) * sizeof(Colour);
    int top = area.Bottom(), bottom = area.y;
    for (int y = area.y; y < area.Bottom(); ++y) {
      if (!everything && std::memcmp(shown_.Row(y) + area.x, frame.Row(y) + area.x, bytes) == 0) continue;
      std::memcpy(shown_.Row(y) + area.x, frame.Row(y) + area.x, bytes);
      top = std::min(top, y);
      bottom = y + 1;
    }
    if (top < bottom) wayland_->Show(frame, Rect{area.x, top, area.width, bottom - top});
  }

 public:
  // Returns whether the window lost its contents and must be drawn again whole.
  bool Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        form_.End();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            form_.End();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_SHOWN:
            return true;
          default:
            break;
        }
        break;
      case SDL_SYSWMEVENT:
        if (e.syswm.msg->subsystem != SDL_SYSWM_X11) break;
        Drag(e.syswm.msg->msg.x11.event);
        // Destroyed from outside (xdotool windowclose, a task manager): nothing is left
        // to show, so the run ends as if closed.
        if (e.syswm.msg->msg.x11.event.type == DestroyNotify &&
            e.syswm.msg->msg.x11.event.xdestroywindow.window == watched_window) {
          watched_window_lost = true;
        }
        break;
      case SDL_MOUSEMOTION:
        Track(e.motion.x, e.motion.y);
        form_.PointerMove(pointer_x_, pointer_y_);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        Track(e.button.x, e.button.y);
        ArmDrag(e.button.x, e.button.y);
        // The second click of a double click is no click at all, wherever it lands: a
        // player who double-clicks START out of habit must not set the boat off with it.
        second_of_double_ = e.button.clicks >= 2;
        if (!second_of_double_) form_.PointerPress(pointer_x_, pointer_y_);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        Track(e.button.x, e.button.y);
        dragging_ = false;
        if (second_of_double_) {
          second_of_double_ = false;
          break;
        }
        form_.PointerRelease(pointer_x_, pointer_y_);
        break;
      case SDL_KEYDOWN: {  // the keyboard focus: Tab, Shift+Tab, arrows, Enter, Space, Escape
        using platform::Key;
        const SDL_Keycode k = e.key.keysym.sym;
        const bool click = k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE;
        if (click && e.key.repeat) break;  // a held Enter clicks once
        const Key key = k == SDLK_TAB     ? ((e.key.keysym.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab)
                        : k == SDLK_LEFT  ? Key::Left
                        : k == SDLK_RIGHT ? Key::Right
                        : k == SDLK_UP    ? Key::Up
                        : k == SDLK_DOWN  ? Key::Down
                        : k == SDLK_SPACE ? Key::Space
                        : click           ? Key::Enter
                                          : Key::Escape;
        if (key != Key::Escape || k == SDLK_ESCAPE) form_.PressKey(key);
        break;
      }
      default:
        break;
    }
    if (watched_window_lost) form_.End();
    return false;
  }

 private:
  void Track(int x, int y) {
    pointer_x_ = GameX(x);
    pointer_y_ = GameY(y);
    pointer_known_ = true;
  }

  // For a window surface in a layout the fast paths above do not know.
  static void BlitAny(const Bitmap& frame, SDL_Surface* surface, SDL_Rect area, SDL_Rect to) {
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Colour*>(frame.Row(0)), frame.Width(), frame.Height(),
                                                       32, frame.Width() * 4, SDL_PIXELFORMAT_XBGR8888));
    if (!view) return;
    SDL_SetSurfaceBlendMode(view.get(), SDL_BLENDMODE_NONE);
    if (area.w == to.w) {
      SDL_BlitSurface(view.get(), &area, surface, &to);
    } else {
      SDL_BlitScaled(view.get(), &area, surface, &to);  // nearest neighbour
    }
  }

  Form& form_;
  SDL_Window* window_;
  TimingTrace& trace_;
  int scale_ = 1;
  int density_ = 1;                          // screen pixels per window point
  std::unique_ptr<WaylandSurface> wayland_;  // on Wayland, in place of SDL's window surface
  Bitmap shown_;                             // what went to the Wayland surface
  X11Window x11_;
  bool dragging_ = false;
  int grab_x_ = 0, grab_y_ = 0;  // the pressed window pixel while dragging
  SDL_Cursor* hand_ = nullptr;
  bool hand_shown_ = false;
  bool pointer_known_ = false;
  bool second_of_double_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;  // in game pixels
  int cursor_x_ = -1, cursor_y_ = -1;  // where the cursor was last looked up
  std::uint64_t cursor_generation_ = 0;
  std::uint64_t x_requests_ = 0;
  std::vector<Uint32> row_;  // one row in the surface's layout, to compare before sending
};

void ReportFirstFrame() {
  const char* flag = std::getenv("ZUZAZ_REPORT_FIRST_FRAME");
  if (!flag || std::strcmp(flag, "1") != 0) return;
  timespec now{}, cpu{};
  clock_gettime(CLOCK_REALTIME, &now);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  std::fprintf(stderr, "zuzaz: first frame at %lld.%06ld after %ld.%03ld ms of CPU\n",
               static_cast<long long>(now.tv_sec), now.tv_nsec / 1000,
               static_cast<long>(cpu.tv_sec * 1000 + cpu.tv_nsec / 1000000), (cpu.tv_nsec / 1000) % 1000);
}

// SDL turns SIGINT and SIGTERM into a quit event the next time the connection is pumped.
// On X11 the loop pumps only when something woke it, so these signals also write a byte
// into a pipe that the wait watches, and then call SDL's handler.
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

// Returns the pipe's end to wait on, or -1 when SDL handles neither signal (nothing to add).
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

// When the loop pumps the X connection: when there may be something to read there.
struct Pumping {
  bool due = true;  // something arrived, a signal came, or the window asked the X server something
  std::int64_t last_us = 0;
};

// Waits for the next event or the next timer deadline, whichever comes first, with one
// wake-up per tick where it can. On X11 the wait is on the connection's socket with a
// timeout in nanoseconds, and the connection is pumped only when pump.due (set it when
// the window asks the X server something), so that a wake-up for a timer that draws
// nothing costs the wait alone; and at least once a second while timers wake the loop
// anyway, as a safety net. Elsewhere SDL's own wait counts whole milliseconds, and the
// last millisecond before a deadline is slept with the microsecond clock.
bool NextEvent(const Form& form, const MonotonicClock& clock, const X11Window& x11, int quit_fd, Pumping& pump,
               SDL_Event& e) {
  const int x11_socket = x11.Socket();
  const std::int64_t now_us = clock.NowUs();
  if (now_us - pump.last_us >= 1000000) pump.due = true;
  if (x11_socket < 0 || pump.due) {
    pump.last_us = now_us;
    if (SDL_PollEvent(&e) == 1) return true;
    if (x11_socket >= 0) {
      // A poll stops at the end of what its pump brought in: what was queued behind that
      // (by SDL itself, or read off the connection meanwhile) is taken now, not left
      // until something else wakes the loop.
      if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ||
          XEventsQueued(x11.display, QueuedAlready) > 0) {
        return SDL_PollEvent(&e) == 1;
      }
    }
    pump.due = false;
  }
  const auto next = form.NextDeadline();
  const std::int64_t left_us = next ? *next * 1000 - clock.NowUs() : -1;
  if (next && left_us <= 0) return false;
  if (x11_socket >= 0) {
    pollfd wake[2] = {{x11_socket, POLLIN, 0}, {quit_fd, POLLIN, 0}};
    const timespec left{static_cast<time_t>(left_us / 1000000), static_cast<long>(left_us % 1000000) * 1000};
    // A timed-out wait read nothing: the deadline is due, and there is nothing to pump.
    if (ppoll(wake, quit_fd >= 0 ? 2 : 1, next ? &left : nullptr, nullptr) == 0) return false;
    pump.due = true;
    char drained[16];
    if (quit_fd >= 0 && (wake[1].revents & POLLIN)) {
      while (read(quit_fd, drained, sizeof drained) > 0) {
      }
    }
    return false;  // the loop comes back here and pumps
  }
  if (!next) return SDL_WaitEvent(&e) == 1;
  if (left_us > 2000) {
    return SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::int64_t>(left_us / 1000 - 1, INT_MAX))) == 1;
  }
  const timespec nap{0, static_cast<long>(left_us) * 1000};
  nanosleep(&nap, nullptr);
  return SDL_PollEvent(&e) == 1;
}

X11Window X11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

// The scale the desktop asks for, lowered until the window fits the screen's usable area;
// pixels_per_point is the output's scale on Wayland, 1 elsewhere.
int DesktopScale(const Form& form, SDL_Window* window, const X11Window& x11, int pixels_per_point) {
  ScaleSources sources;
  sources.zuzaz_scale = std::getenv("ZUZAZ_SCALE");
  sources.gdk_scale = std::getenv("GDK_SCALE");
  if (x11.display) {
    if (const char* resources = XResourceManagerString(x11.display)) sources.x_resources = resources;
  }
  if (OnWayland()) sources.output_scale = pixels_per_point;
  SDL_Rect usable{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, 0, 0};
  return ChooseScale(sources, form.ClientWidth(), form.ClientHeight(), usable.w * pixels_per_point,
                     usable.h * pixels_per_point);
}

// The window systems to try, unless the user named a video driver: X11 where DISPLAY is
// set, Wayland where WAYLAND_DISPLAY is. SDL would otherwise fall back to an offscreen
// window nobody sees. Empty when there is no display at all.
std::string WindowSystems() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  std::string list;
  if (set("DISPLAY")) list = "x11";
  if (set("WAYLAND_DISPLAY")) list += list.empty() ? "wayland" : ",wayland";
  return list;
}

// Holds SDL's video for the run; lets it go when start-up fails (see the end of RunWindow).
struct VideoSession {
  bool quit = true;
  ~VideoSession() {
    if (quit) SDL_Quit();
  }
};

// Prepares and starts SDL's video; says why on stderr and returns false when there is no
// display to open a window on.
bool StartVideo() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // a plain window surface: no GL at start-up
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on the window counts
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

  // SDL talks to the session bus for things the game never uses (screen saver, input
  // methods). Where no session bus is named, the D-Bus library would start one through the
  // X server (dbus-launch): a fork at every start, and a start that can hang where no
  // session exists. A bus address that refuses at once keeps it from trying.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 0);
  const char* named = std::getenv("SDL_VIDEODRIVER");
  std::string systems = named ? named : "";
  if (!named) {
    systems = WindowSystems();
    if (systems.empty()) {
      std::fprintf(stderr, "zuzaz: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, systems.c_str());
  }
  // The game takes no key, so X11's input method needs no compose table; reading the
  // locale's (thousands of lines) would be most of SDL's start-up. Wayland's keyboard
  // library takes an empty table for an error and says so, so there it keeps its own.
  if (systems.rfind("x11", 0) == 0) setenv("XCOMPOSEFILE", "/dev/null", 0);
  // A borderless window has no decorations to draw, so on Wayland it needs no decoration
  // library (and its plug-ins) either.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zuzaz: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return false;
  }
  return true;
}

// Opens the window for a form and runs it until the form ends.
int RunOpened(Form& form, const char* title, VideoSession& session) {
  // On Wayland the window is a high-density surface (see WaylandSurface).
  const bool wayland = OnWayland();
  const Uint32 dense = wayland ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
  SDL_Window* sdl_window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, form.ClientWidth(), form.ClientHeight(),
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | dense);
  if (!sdl_window) {
    std::fprintf(stderr, "zuzaz: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  Speaker speaker;
  MonotonicClock clock;
  TimingTrace trace(clock);
  Window window(form, sdl_window, trace);
  const X11Window x11 = X11Of(sdl_window);
  const int pixels_per_point = wayland ? PixelsPerPoint(sdl_window) : 1;
  window.SetScale(DesktopScale(form, sdl_window, x11, pixels_per_point), pixels_per_point);
  if (wayland && !window.UseWaylandSurface()) return 1;
  ShowIcon(sdl_window, form);
  window.MakeHandCursor();
  window.LetPlayerDrag(x11);
  if (x11.display) {
    // A window destroyed from outside shows as errors about it, or as its DestroyNotify.
    watched_window = x11.id;
    watched_window_lost = false;
    if (const XErrorHandler was = XSetErrorHandler(OnXError); was != OnXError) previous_error_handler = was;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }

  form.AttachClock(&clock);
  InstallServices(&speaker);
  if (trace.On()) {
    form.OnTimerFired = [&trace](const platform::Timer& t, std::int64_t deadline, std::int64_t) {
      trace.Timer(t, deadline);
    };
  }
  struct Detach {
    Form& form;
    ~Detach() {
      InstallServices(nullptr);
      form.AttachClock(nullptr);
      form.OnTimerFired = nullptr;
    }
  } detach{form};

  form.RunLoad();
  if (form.Ended()) return 0;
  if (window.OnWaylandSurface()) {
    // A Wayland surface takes no picture before the compositor has placed it.
    SDL_ShowWindow(sdl_window);
    window.Present(true);
  } else {
    window.Present(true);  // into the surface of the hidden window, so that it shows complete
    SDL_ShowWindow(sdl_window);
    SDL_UpdateWindowSurface(sdl_window);
  }
  // The player started the game to play it: it takes the keyboard (the window manager's
  // close key then closes it) and comes to the front.
  SDL_RaiseWindow(sdl_window);
  ReportFirstFrame();
  // Sound is readied once the window shows, so that it never delays the first frame.
  speaker.Start();

  SDL_Event e;
  const int x11_socket = x11.Socket();
  const int quit_fd = x11_socket >= 0 ? WakeOnQuitSignals() : -1;
  Pumping pump;
  while (!form.Ended() && !watched_window_lost) {
    if (NextEvent(form, clock, x11, quit_fd, pump, e)) {
      const bool lost = window.Handle(e);
      if (form.Ended()) break;
      window.UpdateCursor();
      if (lost || form.NeedsCompose()) window.Present(lost);
    }
    const auto next = form.NextDeadline();
    if (next && *next <= form.Now()) {
      const std::uint64_t asked = window.XRequests();
      form.FireDueTimers(form.Now());
      if (form.Ended()) break;
      window.UpdateCursor();  // a tick may enable or hide what lies under the pointer
      if (form.NeedsCompose()) window.Present(false);
      if (window.XRequests() != asked) pump.due = true;
    }
  }
  // The program ends here, and the window goes with its X connection. Destroying it first
  // would race SDL's wake-up message, sent on a second connection while the last event was
  // taken, against the destruction; when the message loses, Xlib's error handler ends the
  // process with status 1 as SDL closes that connection.
  window.Abandon();
  session.quit = false;
  return 0;
}

}  // namespace

int RunWindow(Form& form, const char* title) {
  if (!StartVideo()) return 1;
  VideoSession session;
  return RunOpened(form, title, session);
}

int RunWindow(const std::function<std::unique_ptr<Form>()>& make_form, const char* title) {
  if (!StartVideo()) return 1;
  VideoSession session;
  std::unique_ptr<Form> form = make_form();
  if (!form) return 1;
  return RunOpened(*form, title, session);
}

}  // namespace platform::sdl
