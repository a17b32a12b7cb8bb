// The game's window: input, cursor, drag and presenting (see game_window.h).
#include "platform/sdl/game_window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/picture.h"

namespace platform::sdl {

namespace {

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

// Window pixels to game pixels: the game pixel whose block holds the window pixel, also
// left of or above the window.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

GameWindow::GameWindow(Form& form, SDL_Window* window, WindowSystem& system, std::unique_ptr<Surface> surface,
                       int scale, TimingTrace& trace)
    : form_(form),
      window_(window),
      system_(system),
      surface_(std::move(surface)),
      trace_(trace),
      scale_(scale),
      density_(system.PixelsPerPoint()) {
  MakeHandCursor();
  // A press where no hotspot lies, held and moved, moves the window: by the window
  // system itself where it does so, else through SDL's hit-test, which hands the move
  // to the window manager.
  if (!system_.MovesWindow() && SDL_SetWindowHitTest(window_, &GameWindow::HitTest, this) != 0) {
    std::fprintf(stderr, "zuzaz: the window cannot be dragged: %s\n", SDL_GetError());
  }
}

GameWindow::~GameWindow() {
  if (!window_) return;
  SDL_SetCursor(SDL_GetDefaultCursor());
  if (hand_) SDL_FreeCursor(hand_);
  surface_.reset();
  SDL_DestroyWindow(window_);
}

// The hand at the window's scale, its hot spot at the top-left of its pixel's block.
// Cursor pictures are in points: on a dense output the compositor enlarges them itself.
void GameWindow::MakeHandCursor() {
  const int enlarge = std::max(1, (scale_ + density_ / 2) / density_);
  SurfacePtr picture = Enlarge(DecodeImage(form_.CustomCursorImage(), "cursor"), enlarge);
  if (!picture) return;
  hand_ = SDL_CreateColorCursor(picture.get(), form_.CursorHotX() * enlarge, form_.CursorHotY() * enlarge);
  if (!hand_) std::fprintf(stderr, "zuzaz: the hand cursor cannot be made: %s\n", SDL_GetError());
}

void GameWindow::Reveal() {
  surface_->Reveal(form_.Compose());
  system_.Shown();
}

// Exactly the rectangle the compose drew: the form knows what changed.
void GameWindow::Present(bool everything) {
  const std::int64_t cpu = trace_.On() ? ThreadCpuNs() : 0;
  const Bitmap& frame = form_.Compose();
  const Rect area = everything ? frame.Bounds() : form_.LastComposed();
  if (!area.Empty()) {
    surface_->Show(frame, area);
    system_.Asked();
  }
  if (trace_.On()) trace_.Frame(ThreadCpuNs() - cpu);
}

void GameWindow::UpdateCursor() {
  if (!pointer_known_) return;
  const std::uint64_t generation = form_.HitGeneration();
  if (cursor_x_ == pointer_x_ && cursor_y_ == pointer_y_ && cursor_generation_ == generation) return;
  cursor_x_ = pointer_x_, cursor_y_ = pointer_y_, cursor_generation_ = generation;
  const bool hand = hand_ && form_.CursorAt(pointer_x_, pointer_y_) == MousePointer::Custom;
  if (hand == hand_shown_) return;
  SDL_SetCursor(hand ? hand_ : SDL_GetDefaultCursor());
  hand_shown_ = hand;
  system_.Asked();
}

// Whether a press at this game pixel may move the window: no clickable label lies there.
bool GameWindow::Draggable(int x, int y) const {
  const Hit hit = form_.HitTest(x, y);
  return !(hit.label && hit.label->Click);
}

SDL_HitTestResult GameWindow::HitTest(SDL_Window*, const SDL_Point* at, void* data) {
  auto& self = *static_cast<GameWindow*>(data);
  if (!self.Draggable(self.GameX(at->x), self.GameY(at->y)) || !self.system_.MayBeginMove()) return SDL_HITTEST_NORMAL;
  return SDL_HITTEST_DRAGGABLE;
}

// Window points to game pixels: the game pixel whose block holds the point's first pixel.
int GameWindow::GameX(int x) const { return FloorDiv(x * density_, scale_); }
int GameWindow::GameY(int y) const { return FloorDiv(y * density_, scale_); }

void GameWindow::Track(int x, int y) {
  pointer_x_ = GameX(x);
  pointer_y_ = GameY(y);
  pointer_known_ = true;
}

bool GameWindow::Handle(const SDL_Event& e) {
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
      system_.Native(*e.syswm.msg);
      break;
    case SDL_MOUSEMOTION:
      Track(e.motion.x, e.motion.y);
      form_.PointerMove(pointer_x_, pointer_y_);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      Track(e.button.x, e.button.y);
      if (system_.MovesWindow()) system_.Press(Draggable(pointer_x_, pointer_y_), e.button.x, e.button.y);
      // The second click of a double click is no click at all, wherever it lands: a
      // player who double-clicks START out of habit must not set the boat off with it.
      second_of_double_ = e.button.clicks >= 2;
      if (!second_of_double_) form_.PointerPress(pointer_x_, pointer_y_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      Track(e.button.x, e.button.y);
      system_.Release();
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
      // A held Enter or Space clicks once; with Ctrl, Alt or the logo key a key is the desktop's.
      if ((click && e.key.repeat) || (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) break;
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
  if (system_.Lost()) form_.End();
  return false;
}

}  // namespace platform::sdl
