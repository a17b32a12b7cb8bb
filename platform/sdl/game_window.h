// The game's window: the pointer and its buttons as the form's pointer events at game
// pixels, the cursor the form asks for, the drag, and the form's composed pictures put on
// the window's surface. What differs between window systems is behind WindowSystem and
// Surface.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/form.h"
#include "platform/sdl/surface.h"
#include "platform/sdl/trace.h"
#include "platform/sdl/window_system.h"

namespace platform::sdl {

class GameWindow {
 public:
  // The form in an SDL window at the scale (screen pixels per game pixel); the window
  // system's density says how many screen pixels a window point is.
  GameWindow(Form& form, SDL_Window* window, WindowSystem& system, std::unique_ptr<Surface> surface, int scale,
             TimingTrace& trace);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  // Leaves the window to the end of the process (see RunWindow).
  void Abandon() { window_ = nullptr; }

  // Shows the window with the whole composed form on it.
  void Reveal();
  // Puts what the form composed anew on the screen, or the whole window when it lost
  // its contents.
  void Present(bool everything);
  // Returns whether the window lost its contents and must be drawn again whole.
  bool Handle(const SDL_Event& e);
  // The cursor the form asks for at the pointer; looked up again only when the pointer
  // moved or what it reaches may have changed, and set only when it changes.
  void UpdateCursor();

 private:
  void MakeHandCursor();
  bool Draggable(int x, int y) const;
  static SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* at, void* data);
  int GameX(int x) const;
  int GameY(int y) const;
  void Track(int x, int y);

  Form& form_;
  SDL_Window* window_;
  WindowSystem& system_;
  std::unique_ptr<Surface> surface_;
  TimingTrace& trace_;
  int scale_ = 1;
  int density_ = 1;  // screen pixels per window point
  SDL_Cursor* hand_ = nullptr;
  bool hand_shown_ = false;
  bool pointer_known_ = false;
  bool second_of_double_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;  // in game pixels
  int cursor_x_ = -1, cursor_y_ = -1;  // where the cursor was last looked up
  std::uint64_t cursor_generation_ = 0;
};

}  // namespace platform::sdl
