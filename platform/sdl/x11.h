// The window on X11: what the window system adds there beyond SDL (see window_system.h).
//
// A window destroyed from outside ends the run quietly; the desktop's Xft.dpi counts for
// the scale; a press where no hotspot lies, held and moved past the drag threshold, hands
// the move to the window manager (_NET_WM_MOVERESIZE), or where it takes no such request
// the window follows the pointer itself; the loop waits on the connection's socket with a
// timeout in nanoseconds and pumps SDL only when something may be there to read (see
// x11_wait.cpp). A launcher's startup-notification id goes on the window and is ended once
// the first frame shows; the window is raised with the launch's or the server's time.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/side_wait.h"
#include "platform/sdl/window_system.h"

namespace platform::sdl {

std::unique_ptr<WindowSystem> OpenX11(SDL_Window* window, Display* display, Window id);

class X11System : public WindowSystem {
 public:
  X11System(SDL_Window* window, Display* display, Window id);
  ~X11System() override;

  void AddScaleSources(ScaleSources& sources) const override;
  void ShowIcons(const std::vector<RgbaPicture>& pictures) override;
  void Shown() override;

  bool MovesWindow() const override { return true; }
  void Press(bool draggable, int x, int y) override;
  void Release() override { drag_ = Drag::kNone; }
  void Native(const SDL_SysWMmsg& msg) override;
  bool Lost() const override;

  bool NextEvent(const Form& form, const MonotonicClock& clock, SDL_Event& e) override;
  void Asked() override { pump_due_ = true; }
  bool AlsoWaitOn(SideWait* side) override {
    side_ = side;
    return true;
  }

 private:
  enum class Drag { kNone, kArmed, kFollowing };
  void Motion(const XMotionEvent& m);
  bool TakesMoveRequests();
  Time ServerTime();
  void EndStartupNotification();
  void HandMoveOver(const XMotionEvent& m);

  Display* display_;
  Window id_;
  Drag drag_ = Drag::kNone;
  int grab_x_ = 0, grab_y_ = 0;              // the pressed window pixel
  int press_root_x_ = 0, press_root_y_ = 0;  // and where it lay on the screen

  // The wait (x11_wait.cpp): when the loop pumps the connection.
  bool pump_due_ = true;  // something arrived, a signal came, or the window asked the X server something
  std::int64_t last_pump_us_ = 0;
  int quit_fd_ = -1;  // readable when SIGINT or SIGTERM came
  SideWait* side_ = nullptr;
  std::vector<pollfd> wake_;  // what the wait watches
};

}  // namespace platform::sdl
