// What one window system adds to SDL's window, chosen once the window exists: the surface
// the pixels go through, what it knows of the desktop's scale, how the window is dragged,
// how the loop waits for its next event, and what it is told of the window's life. The
// defaults are SDL's own ways, which any window system SDL knows can use; X11 and Wayland
// override what they do better (x11.h, wayland.h).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/picture.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/surface.h"
#include "platform/sdl/trace.h"

namespace platform::sdl {

class SideWait;  // side_wait.h: descriptors the loop waits on besides the window's

// What a launcher handed over for the window to come up with: X11's startup-notification
// id (DESKTOP_STARTUP_ID) and Wayland's activation token (XDG_ACTIVATION_TOKEN). Taken out
// of the environment as SDL starts (see StartVideo), so that nothing the game starts
// inherits them; empty when none came.
struct LaunchTokens {
  std::string startup_id;
  std::string activation_token;
};
const LaunchTokens& Launch();

class WindowSystem {
 public:
  explicit WindowSystem(SDL_Window* window) : window_(window) {}
  virtual ~WindowSystem() = default;
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // Screen pixels per window point (SDL's window units: the pointer's, the window
  // manager's); 1 unless the window is a high-density surface.
  virtual int PixelsPerPoint() const { return 1; }
  // Adds what the window system knows of the desktop's scale.
  virtual void AddScaleSources(ScaleSources&) const {}
  // The surface for a game of game_w x game_h pixels drawn scale times its size; null,
  // having said why on stderr, when there is none.
  virtual std::unique_ptr<Surface> OpenSurface(int game_w, int game_h, int scale);

  // Gives the window every size of its icon where the window system takes several (SDL
  // has given it the largest).
  virtual void ShowIcons(const std::vector<RgbaPicture>& /*pictures*/) {}

  // Called once the window and its first frame show; default: raise it and take the
  // keyboard (the window manager's close key then closes it).
  virtual void Shown();

  // Dragging: where this is true the window system moves the window itself from Press,
  // Motion and Release; elsewhere SDL's hit-test hands the drag to the window manager,
  // when the button event it is asked about may begin a move (a press, not a release).
  virtual bool MovesWindow() const { return false; }
  virtual bool MayBeginMove() { return true; }
  // A press of the left button at window point (x, y); draggable where no clickable
  // label lies there.
  virtual void Press(bool /*draggable*/, int /*x*/, int /*y*/) {}
  virtual void Release() {}
  // An event of the window system's own (SDL_SYSWMEVENT).
  virtual void Native(const SDL_SysWMmsg& /*msg*/) {}
  // Whether the window was destroyed from outside: the run ends quietly.
  virtual bool Lost() const { return false; }

  // Waits for the next event or the form's next timer deadline, whichever comes first:
  // true with e filled, false when a deadline may be due (or a wake-up brought nothing).
  virtual bool NextEvent(const Form& form, const MonotonicClock& clock, SDL_Event& e);
  // The window asked the window system something (a frame, a cursor, a move): whatever
  // came back may be waiting.
  virtual void Asked() {}
  // Has NextEvent also wait on side's descriptors and serve them (none when null);
  // false where the wait cannot take any (SDL's own).
  virtual bool AlsoWaitOn(SideWait* /*side*/) { return false; }

 protected:
  SDL_Window* window_;
};

// The window system of an opened window, and the scale it should be drawn at: the one the
// desktop asks for, lowered until the window fits the screen's usable area.
std::unique_ptr<WindowSystem> WindowSystemOf(SDL_Window* window);
int DesktopScale(const WindowSystem& system, SDL_Window* window, int game_w, int game_h);

}  // namespace platform::sdl
