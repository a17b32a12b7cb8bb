// The SDL host: the window, its surface, the pointer, the cursor and the event loop.
// What it implements and lacks is listed in host.h.
#include "platform/sdl/host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <climits>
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

// 0x00BBGGRR to the window surface's 0x00RRGGBB, the usual X11 and Wayland layout.
void SwapRedBlue(const Colour* from, Uint32* to, int count) {
  static_assert(sizeof(Colour) == sizeof(Uint32));
  for (int i = 0; i < count; ++i) {
    const Colour c = from[i];
    to[i] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  }
}

class Window {
 public:
  Window(Form& form, SDL_Window* window, TimingTrace& trace) : form_(form), window_(window), trace_(trace) {}
  ~Window() {
    if (!window_) return;
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (hand_) SDL_FreeCursor(hand_);
    SDL_DestroyWindow(window_);
  }
  // Leaves the window to the end of the process (see RunWindow).
  void Abandon() { window_ = nullptr; }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetIcon() {
    if (SurfacePtr icon = DecodeImage(form_.IconImage(), "icon")) SDL_SetWindowIcon(window_, icon.get());
  }

  void MakeHandCursor() {
    SurfacePtr picture = DecodeImage(form_.CustomCursorImage(), "cursor");
    if (!picture) return;
    hand_ = SDL_CreateColorCursor(picture.get(), form_.CursorHotX(), form_.CursorHotY());
    if (!hand_) std::fprintf(stderr, "zuzaz: the hand cursor cannot be made: %s\n", SDL_GetError());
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
  }

 private:
  void Show(bool everything) {
    const Bitmap& frame = form_.Compose();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const Rect area = everything ? frame.Bounds() : form_.LastComposed();
    const int l = std::max(area.x, 0), t = std::max(area.y, 0);
    const int r = std::min({area.Right(), frame.Width(), surface->w});
    const int b = std::min({area.Bottom(), frame.Height(), surface->h});
    if (l >= r || t >= b) return;
    const int n = r - l;
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(Uint32);
    const Uint32 format = surface->format->format;
    const bool swap = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    const bool same = format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888;
    if (!swap && !same) {
      BlitAny(frame, surface, SDL_Rect{l, t, n, b - t});
      const SDL_Rect changed{l, t, n, b - t};
      SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
      return;
    }
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    row_.resize(static_cast<std::size_t>(n));
    int top = b, bottom = t;
    for (int y = t; y < b; ++y) {
      const Colour* from = frame.Row(y) + l;
      if (swap) {
        SwapRedBlue(from, row_.data(), n);
        from = row_.data();
      }
      Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + l;
      if (!everything && std::memcmp(to, from, bytes) == 0) continue;
      std::memcpy(to, from, bytes);
      top = std::min(top, y);
      bottom = y + 1;
    }
    if (locked) SDL_UnlockSurface(surface);
    if (top >= bottom) return;
    const SDL_Rect changed{l, top, n, bottom - top};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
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
      case SDL_MOUSEMOTION:
        Track(e.motion.x, e.motion.y);
        form_.PointerMove(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        Track(e.button.x, e.button.y);
        form_.PointerPress(e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        Track(e.button.x, e.button.y);
        form_.PointerRelease(e.button.x, e.button.y);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Track(int x, int y) {
    pointer_x_ = x;
    pointer_y_ = y;
    pointer_known_ = true;
  }

  // For a window surface in a layout the fast paths above do not know.
  static void BlitAny(const Bitmap& frame, SDL_Surface* surface, SDL_Rect area) {
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Colour*>(frame.Row(0)), frame.Width(),
                                                       frame.Height(), 32, frame.Width() * 4,
                                                       SDL_PIXELFORMAT_XBGR8888));
    if (!view) return;
    SDL_SetSurfaceBlendMode(view.get(), SDL_BLENDMODE_NONE);
    SDL_Rect to = area;
    SDL_BlitSurface(view.get(), &area, surface, &to);
  }

  Form& form_;
  SDL_Window* window_;
  TimingTrace& trace_;
  SDL_Cursor* hand_ = nullptr;
  bool hand_shown_ = false;
  bool pointer_known_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;
  int cursor_x_ = -1, cursor_y_ = -1;  // where the cursor was last looked up
  std::uint64_t cursor_generation_ = 0;
  std::vector<Uint32> row_;  // one row in the surface's layout, to compare before sending
};

void ReportFirstFrame() {
  const char* flag = std::getenv("ZUZAZ_REPORT_FIRST_FRAME");
  if (!flag || std::strcmp(flag, "1") != 0) return;
  timespec now{}, cpu{};
  clock_gettime(CLOCK_REALTIME, &now);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  std::fprintf(stderr, "zuzaz: first frame at %lld.%06ld after %ld.%03ld ms of CPU\n", static_cast<long long>(now.tv_sec),
               now.tv_nsec / 1000, static_cast<long>(cpu.tv_sec * 1000 + cpu.tv_nsec / 1000000),
               (cpu.tv_nsec / 1000) % 1000);
}

// Waits for the next event or the next timer deadline, whichever comes first, with one
// wake-up per tick where it can. On X11 the wait is on the connection's socket with a
// timeout in nanoseconds; elsewhere SDL's own wait counts whole milliseconds, and the
// last millisecond before a deadline is slept with the microsecond clock.
bool NextEvent(const Form& form, const MonotonicClock& clock, int x11_socket, SDL_Event& e) {
  if (SDL_PollEvent(&e) == 1) return true;
  const auto next = form.NextDeadline();
  const std::int64_t left_us = next ? *next * 1000 - clock.NowUs() : -1;
  if (next && left_us <= 0) return false;
  if (x11_socket >= 0) {
    pollfd socket{x11_socket, POLLIN, 0};
    const timespec left{static_cast<time_t>(left_us / 1000000), static_cast<long>(left_us % 1000000) * 1000};
    ppoll(&socket, 1, next ? &left : nullptr, nullptr);  // a signal (SIGTERM) ends it too
    return SDL_PollEvent(&e) == 1;
  }
  if (!next) return SDL_WaitEvent(&e) == 1;
  if (left_us > 2000) {
    return SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::int64_t>(left_us / 1000 - 1, INT_MAX))) == 1;
  }
  const timespec nap{0, static_cast<long>(left_us) * 1000};
  nanosleep(&nap, nullptr);
  return SDL_PollEvent(&e) == 1;
}

// The socket of the X server connection, or -1 on another window system.
int X11Socket(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);  // a macro: no link to Xlib needed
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

  // The game takes no key, so X11's input method needs no compose table; reading the
  // locale's (thousands of lines) would be most of SDL's start-up.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  // SDL talks to the session bus for things the game never uses (screen saver, input
  // methods). Where no session bus is named, the D-Bus library would start one through the
  // X server (dbus-launch): a fork at every start, and a start that can hang where no
  // session exists. A bus address that refuses at once keeps it from trying.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 0);
  if (!std::getenv("SDL_VIDEODRIVER")) {
    const std::string systems = WindowSystems();
    if (systems.empty()) {
      std::fprintf(stderr, "zuzaz: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, systems.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zuzaz: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return false;
  }
  return true;
}

// Opens the window for a form and runs it until the form ends.
int RunOpened(Form& form, const char* title, VideoSession& session) {
  SDL_Window* sdl_window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, form.ClientWidth(), form.ClientHeight(),
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
  if (!sdl_window) {
    std::fprintf(stderr, "zuzaz: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  Speaker speaker;
  MonotonicClock clock;
  TimingTrace trace(clock);
  Window window(form, sdl_window, trace);
  window.SetIcon();
  window.MakeHandCursor();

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
  window.Present(true);  // into the surface of the hidden window, so that it shows complete
  SDL_ShowWindow(sdl_window);
  SDL_UpdateWindowSurface(sdl_window);
  ReportFirstFrame();
  // The device is opened once the window shows, so that it never delays the first frame.
  speaker.Start();

  SDL_Event e;
  const int x11_socket = X11Socket(sdl_window);
  while (!form.Ended()) {
    if (NextEvent(form, clock, x11_socket, e)) {
      const bool lost = window.Handle(e);
      if (form.Ended()) break;
      window.UpdateCursor();
      if (lost || form.NeedsCompose()) window.Present(lost);
    }
    const auto next = form.NextDeadline();
    if (next && *next <= form.Now()) {
      form.FireDueTimers(form.Now());
      if (form.Ended()) break;
      window.UpdateCursor();  // a tick may enable or hide what lies under the pointer
      if (form.NeedsCompose()) window.Present(false);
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
