// The window on X11 (see x11.h): the window lost from outside, the desktop's scale, the
// icon and the drag. The wait is in x11_wait.cpp.
#include "platform/sdl/x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/quit_signals.h"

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
  // The launcher's id, on the window before it maps: the launcher then knows its window.
  if (const std::string& id = Launch().startup_id; !id.empty()) {
    XChangeProperty(display_, id_, XInternAtom(display_, "_NET_STARTUP_ID", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(id.data()), static_cast<int>(id.size()));
  }
}

// Raised and given the focus with a real time, never 0: a window manager that prevents
// focus stealing compares it with the time of what the player did last. The launch's own
// time (in its startup id, "..._TIME<time>") where a launcher gave one, else the server's
// time now.
void X11System::Shown() {
  Time time = 0;
  if (const std::string& id = Launch().startup_id; id.find("_TIME") != std::string::npos) {
    time = std::strtoul(id.c_str() + id.rfind("_TIME") + 5, nullptr, 10);
  }
  if (time == 0) time = ServerTime();
  XRaiseWindow(display_, id_);
  XEvent active{};
  active.xclient.type = ClientMessage;
  active.xclient.window = id_;
  active.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  active.xclient.format = 32;
  active.xclient.data.l[0] = 1;  // from an application
  active.xclient.data.l[1] = static_cast<long>(time);
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &active);
  EndStartupNotification();
  XFlush(display_);
  Asked();
}

// The server's time now: that of the notice of a change to one of our window's properties
// (an append of nothing), which SDL asks the server to send.
Time X11System::ServerTime() {
  const Atom stamp = XInternAtom(display_, "_ZUZAZ_TIME", False);
  XChangeProperty(display_, id_, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  struct Match {
    Window window;
    Atom atom;
  } match{id_, stamp};
  XEvent notice;
  XIfEvent(
      display_, &notice,
      [](Display*, XEvent* e, XPointer data) -> Bool {
        const auto& m = *reinterpret_cast<const Match*>(data);
        return e->type == PropertyNotify && e->xproperty.window == m.window && e->xproperty.atom == m.atom;
      },
      reinterpret_cast<XPointer>(&match));
  return notice.xproperty.time;
}

// "remove: ID=<id>" to the root window, in pieces of 20 bytes, the first of type
// _NET_STARTUP_INFO_BEGIN: the launcher stops showing that the game is starting.
void X11System::EndStartupNotification() {
  const std::string& id = Launch().startup_id;
  if (id.empty()) return;
  std::string message = "remove: ID=\"";
  for (const char c : id) {
    if (c == '"' || c == '\\') message += '\\';
    message += c;
  }
  message += '"';
  message += '\0';
  XEvent piece{};
  piece.xclient.type = ClientMessage;
  piece.xclient.window = id_;
  piece.xclient.format = 8;
  piece.xclient.message_type = XInternAtom(display_, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display_, "_NET_STARTUP_INFO", False);
  for (std::size_t at = 0; at < message.size(); at += 20) {
    std::memset(piece.xclient.data.b, 0, sizeof piece.xclient.data.b);
    message.copy(piece.xclient.data.b, 20, at);
    XSendEvent(display_, DefaultRootWindow(display_), False, PropertyChangeMask, &piece);
    piece.xclient.message_type = more;
  }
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

// How far the held pointer moves before a press becomes a drag, in screen pixels (GTK's
// default). A quick press and release (a touchpad's tap) never gets that far, so it never
// starts a move: handed to the window manager on the press, a release that came before
// the manager took the pointer would leave the window following it until the next click.
constexpr int kDragThreshold = 8;

void X11System::Press(bool draggable, int x, int y) {
  drag_ = draggable ? Drag::kArmed : Drag::kNone;
  grab_x_ = x;
  grab_y_ = y;
}

void X11System::Native(const SDL_SysWMmsg& msg) {
  if (msg.subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = msg.msg.x11.event;
  // SDL passes this on before the press itself (see Press).
  if (x.type == ButtonPress && x.xbutton.window == id_ && x.xbutton.button == Button1) {
    press_root_x_ = x.xbutton.x_root;
    press_root_y_ = x.xbutton.y_root;
  }
  if (x.type == MotionNotify && x.xmotion.window == id_) Motion(x.xmotion);
  // Destroyed from outside (xdotool windowclose, a task manager): nothing is left to
  // show, so the run ends as if closed.
  if (x.type == DestroyNotify && x.xdestroywindow.window == id_) watched_window_lost = true;
}

// Read from the X event itself: SDL drops a motion that ends where the last one did in
// the window, which is exactly where a window that follows the pointer keeps it.
void X11System::Motion(const XMotionEvent& m) {
  if (drag_ == Drag::kNone) return;
  if (!(m.state & Button1Mask)) {
    drag_ = Drag::kNone;
    return;
  }
  if (drag_ == Drag::kArmed) {
    if (std::abs(m.x_root - press_root_x_) <= kDragThreshold && std::abs(m.y_root - press_root_y_) <= kDragThreshold) {
      return;
    }
    if (TakesMoveRequests()) return HandMoveOver(m);
    drag_ = Drag::kFollowing;
  }
  // The window's top-left follows the pointer, the pressed pixel staying under it.
  XMoveWindow(display_, id_, m.x_root - grab_x_, m.y_root - grab_y_);
  XFlush(display_);
  Asked();
}

// Whether the window manager lists _NET_WM_MOVERESIZE among what it supports; asked at
// each drag, since a window manager may come or go while the game runs.
bool X11System::TakesMoveRequests() {
  const Atom supported = XInternAtom(display_, "_NET_SUPPORTED", False);
  const Atom move = XInternAtom(display_, "_NET_WM_MOVERESIZE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display_, DefaultRootWindow(display_), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &after, &data) == Success &&
      data && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    found = std::find(atoms, atoms + count, move) != atoms + count;
  }
  if (data) XFree(data);
  return found;
}

// The move goes to the window manager, anchored where the press was, with the button it
// holds. The pointer is let go first, as the request asks; the manager now has the
// button's release, so the game is given one of its own (SDL would otherwise take the
// button for held and drop the next press).
void X11System::HandMoveOver(const XMotionEvent& m) {
  drag_ = Drag::kNone;
  XUngrabPointer(display_, m.time);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = id_;
  request.xclient.message_type = XInternAtom(display_, "_NET_WM_MOVERESIZE", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = press_root_x_;
  request.xclient.data.l[1] = press_root_y_;
  request.xclient.data.l[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
  request.xclient.data.l[3] = Button1;
  request.xclient.data.l[4] = 1;  // from an application
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XEvent release{};
  release.xbutton.type = ButtonRelease;
  release.xbutton.display = display_;
  release.xbutton.window = id_;
  release.xbutton.root = m.root;
  release.xbutton.time = m.time;
  release.xbutton.x = m.x;
  release.xbutton.y = m.y;
  release.xbutton.x_root = m.x_root;
  release.xbutton.y_root = m.y_root;
  release.xbutton.state = m.state;
  release.xbutton.button = Button1;
  release.xbutton.same_screen = True;
  XPutBackEvent(display_, &release);
  XFlush(display_);
  Asked();
}

}  // namespace platform::sdl
