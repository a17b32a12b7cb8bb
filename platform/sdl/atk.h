// The window for screen readers on Linux: ATK objects made from the accessible view
// (platform/accessible.h), handed to AT-SPI by Debian's ATK bridge.
//
// The tree is the application "Zuzaz", its window (a frame "Zuzaz", active while the
// window has the keyboard), the screen in front (a panel named after it) and a push
// button per button of the view, in reading order, each placed where it lies on the
// screen (X11: the window's position plus the button's place at the window's scale; where
// the window system does not tell the position, relative to the window). A label keeps
// its object for the whole run. Every move of the keyboard focus is a focus event; a
// reader's click or grab-focus is the view's Click or FocusOn, run by Serve on the loop's
// thread. The view's news is set as the description of the object the reader last had
// as its focus (the focused button, else the window): Orca 43 speaks a changed
// description of its focus verbatim, and later ones do too, while ATK's announcement
// would be spoken by later ones only, and twice beside the description. The description
// is emptied again at once: a reader presenting the button later reads no old news with
// it, and a sentence said again word for word is a change again.
//
// GLib's sources are served from the loop's own wait (SideWait): no thread, and no
// wake-up unless the bus has something. Nothing of GLib or ATK runs when the bridge does
// not start: NO_AT_BRIDGE=1, or no accessibility bus (the game says nothing of it).
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/accessible.h"
#include "platform/sdl/side_wait.h"

namespace platform::sdl {

class ScreenReaderBridge : public SideWait {
 public:
  // The bridge for the view of a window drawn scale screen pixels per game pixel, with
  // density screen pixels per window point; null when it does not start.
  // position_known: whether the window system tells where the window lies on the screen.
  static std::unique_ptr<ScreenReaderBridge> Start(AccessibleView& view, SDL_Window* window, int scale, int density,
                                                   bool position_known);
  ~ScreenReaderBridge() override;
  ScreenReaderBridge(const ScreenReaderBridge&) = delete;
  ScreenReaderBridge& operator=(const ScreenReaderBridge&) = delete;

  // After the loop handled what woke it: runs the readers' clicks and focus moves and,
  // after those or when seen says the game may have changed (an event, a tick that drew
  // something), looks at the view again and tells the readers what changed. A tick that
  // drew nothing costs nothing here. True when a reader's action ran (the window may
  // need drawing).
  bool Serve(bool seen);

  void Prepare(std::vector<pollfd>& fds, std::int64_t& timeout_us) override;
  void Dispatch(const pollfd* fds) override;

  struct Tree;

 private:
  explicit ScreenReaderBridge(std::unique_ptr<Tree> tree);
  std::unique_ptr<Tree> tree_;
};

}  // namespace platform::sdl
