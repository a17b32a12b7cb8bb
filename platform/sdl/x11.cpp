// The window on X11 (see x11.h): the window lost from outside, the desktop's scale and
// the drag. The wait is in x11_wait.cpp.
#include "platform/sdl/x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace platform::sdl {

namespace {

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

}  // namespace

std::unique_ptr<WindowSystem> OpenX11(SDL_Window* window, Display* display, Window id) {
  return std::make_unique<X11System>(window, display, id);
}

X11System::X11System(SDL_Window* window, Display* display, Window id)
    : WindowSystem(window), display_(display), id_(id) {
  // A window destroyed from outside shows as errors about it, or as its DestroyNotify.
  watched_window = id;
  watched_window_lost = false;
  if (const XErrorHandler was = XSetErrorHandler(OnXError); was != OnXError) previous_error_handler = was;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  quit_fd_ = WakeOnQuitSignals();
}

X11System::~X11System() { watched_window = 0; }

void X11System::AddScaleSources(ScaleSources& sources) const {
  if (const char* resources = XResourceManagerString(display_)) sources.x_resources = resources;
}

// _NET_WM_ICON: for each picture its width, its height and its pixels as 0xAARRGGBB, each
// in a C long, as Xlib passes 32-bit properties.
void X11System::ShowIcons(const std::vector<RgbaPicture>& pictures) {
  std::vector<unsigned long> data;
  for (const RgbaPicture& p : pictures) {
    data.push_back(static_cast<unsigned long>(p.width));
    data.push_back(static_cast<unsigned long>(p.height));
    data.insert(data.end(), p.pixels.begin(), p.pixels.end());
  }
  const Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
  XChangeProperty(display_, id_, icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(display_);
}

bool X11System::Lost() const { return watched_window_lost; }

// The window follows the pointer itself: handing the move to the window manager loses a
// quick press and release (a touchpad's tap), whose release can come before the manager
// takes the pointer, which then stays in its move until the next click.
void X11System::Press(bool draggable, int x, int y) {
  dragging_ = draggable;
  grab_x_ = x;
  grab_y_ = y;
}

void X11System::Native(const SDL_SysWMmsg& msg) {
  if (msg.subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = msg.msg.x11.event;
  Drag(x);
  // Destroyed from outside (xdotool windowclose, a task manager): nothing is left to
  // show, so the run ends as if closed.
  if (x.type == DestroyNotify && x.xdestroywindow.window == id_) watched_window_lost = true;
}

// The window's top-left follows the pointer, the pressed pixel staying under it. Read
// from the X event itself: SDL drops a motion that ends where the last one did in the
// window, which is exactly where a window that follows the pointer keeps it.
void X11System::Drag(const XEvent& x) {
  if (!dragging_ || x.type != MotionNotify || x.xmotion.window != id_) return;
  if (!(x.xmotion.state & Button1Mask)) {
    dragging_ = false;
    return;
  }
  XMoveWindow(display_, id_, x.xmotion.x_root - grab_x_, x.xmotion.y_root - grab_y_);
  XFlush(display_);
  Asked();
}

}  // namespace platform::sdl
