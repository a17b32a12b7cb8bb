// The SDL host: the window, its surface, the pointer, the cursor and the event loop.
// What it implements and lacks is listed in host.h.
#include "platform/sdl/host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <span>
#include <vector>

#include "platform/sdl/audio.h"

namespace platform::sdl {

namespace {

class TicksClock : public Clock {
 public:
  std::int64_t NowMs() const override { return static_cast<std::int64_t>(SDL_GetTicks64()); }
};

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr DecodeImage(std::span<const std::uint8_t> bytes, const char* what) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr s(rw ? IMG_Load_RW(rw, 1) : nullptr);
  if (!s) std::fprintf(stderr, "zuzaz: the %s picture cannot be read: %s\n", what, IMG_GetError());
  return s;
}

// 0x00BBGGRR to the window surface's 0x00RRGGBB, the usual X11 and Wayland layout.
void SwapRedBlue(const Colour* from, Uint32* to, int count) {
  for (int i = 0; i < count; ++i) {
    const Colour c = from[i];
    to[i] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  }
}

class Window {
 public:
  Window(Form& form, SDL_Window* window) : form_(form), window_(window) {}
  ~Window() {
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (hand_) SDL_FreeCursor(hand_);
    SDL_DestroyWindow(window_);
  }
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

  // Puts the composed window on the screen: the rows that differ from the last frame
  // shown, or all of them when the window lost its contents.
  void Present(bool everything) {
    const Bitmap& frame = form_.Compose();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const int w = std::min(frame.Width(), surface->w);
    const int h = std::min(frame.Height(), surface->h);
    if (w <= 0 || h <= 0) return;
    const std::size_t row_bytes = static_cast<std::size_t>(w) * sizeof(Colour);
    if (shown_.size() != static_cast<std::size_t>(w) * h) {
      shown_.assign(static_cast<std::size_t>(w) * h, 0);
      everything = true;
    }
    int top = 0, bottom = h;
    if (!everything) {
      while (top < h && std::memcmp(frame.Row(top), &shown_[static_cast<std::size_t>(top) * w], row_bytes) == 0) ++top;
      if (top == h) return;
      while (bottom > top &&
             std::memcmp(frame.Row(bottom - 1), &shown_[static_cast<std::size_t>(bottom - 1) * w], row_bytes) == 0) {
        --bottom;
      }
    }
    for (int y = top; y < bottom; ++y) std::memcpy(&shown_[static_cast<std::size_t>(y) * w], frame.Row(y), row_bytes);

    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
      for (int y = top; y < bottom; ++y) {
        SwapRedBlue(frame.Row(y), reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch), w);
      }
    } else if (surface->format->format == SDL_PIXELFORMAT_BGR888 || surface->format->format == SDL_PIXELFORMAT_ABGR8888) {
      for (int y = top; y < bottom; ++y) {
        std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, frame.Row(y), row_bytes);
      }
    } else {
      if (locked) SDL_UnlockSurface(surface);
      BlitAny(frame, surface, top, bottom, w);
    }
    if (locked) SDL_UnlockSurface(surface);
    const SDL_Rect changed{0, top, w, bottom - top};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  }

  // The cursor the form asks for at the pointer; set only when it changes.
  void UpdateCursor() {
    if (!pointer_known_) return;
    const bool hand = hand_ && form_.CursorAt(pointer_x_, pointer_y_) == MousePointer::Custom;
    if (hand == hand_shown_) return;
    SDL_SetCursor(hand ? hand_ : SDL_GetDefaultCursor());
    hand_shown_ = hand;
  }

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
  static void BlitAny(const Bitmap& frame, SDL_Surface* surface, int top, int bottom, int w) {
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Colour*>(frame.Row(0)), frame.Width(),
                                                       frame.Height(), 32, frame.Width() * 4,
                                                       SDL_PIXELFORMAT_XBGR8888));
    if (!view) return;
    SDL_SetSurfaceBlendMode(view.get(), SDL_BLENDMODE_NONE);
    SDL_Rect from{0, top, w, bottom - top};
    SDL_Rect to = from;
    SDL_BlitSurface(view.get(), &from, surface, &to);
  }

  Form& form_;
  SDL_Window* window_;
  SDL_Cursor* hand_ = nullptr;
  bool hand_shown_ = false;
  bool pointer_known_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;
  std::vector<Colour> shown_;  // the frame on the screen, to send only what changed
};

void ReportFirstFrame() {
  const char* flag = std::getenv("ZUZAZ_REPORT_FIRST_FRAME");
  if (!flag || std::strcmp(flag, "1") != 0) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "zuzaz: first frame at %lld.%06ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
}

// Milliseconds until the next timer is due, or -1 to wait for an event alone.
int WaitTime(const Form& form) {
  const auto next = form.NextDeadline();
  if (!next) return -1;
  const std::int64_t left = *next - form.Now();
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX));
}

// Holds SDL's video for the run and lets it go on every way out.
struct VideoSession {
  ~VideoSession() { SDL_Quit(); }
};

}  // namespace

int RunWindow(Form& form, const char* title) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // a plain window surface: no GL at start-up
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on the window counts
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zuzaz: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  VideoSession session;
  SDL_Window* sdl_window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, form.ClientWidth(), form.ClientHeight(),
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
  if (!sdl_window) {
    std::fprintf(stderr, "zuzaz: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  Speaker speaker;
  TicksClock clock;
  Window window(form, sdl_window);
  window.SetIcon();
  window.MakeHandCursor();

  form.AttachClock(&clock);
  InstallServices(&speaker);
  struct Detach {
    Form& form;
    ~Detach() {
      InstallServices(nullptr);
      form.AttachClock(nullptr);
    }
  } detach{form};

  form.RunLoad();
  if (form.Ended()) return 0;
  window.Present(true);
  SDL_ShowWindow(sdl_window);
  window.Present(true);
  ReportFirstFrame();
  // The device is opened once the window shows, so that it never delays the first frame.
  speaker.Start();

  SDL_Event e;
  while (!form.Ended()) {
    const int wait = WaitTime(form);
    const bool got = wait < 0 ? SDL_WaitEvent(&e) == 1 : SDL_WaitEventTimeout(&e, wait) == 1;
    if (got) {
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
  return 0;
}

}  // namespace platform::sdl
