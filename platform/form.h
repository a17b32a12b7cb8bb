// The top-level window: its client area, the root of the tree of controls; hit-testing and
// mouse routing, what to compose again, and the timers. Hosts drive it; game code only
// builds on it. The timer queue and the compositor live in files of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/compositor.h"
#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/rect.h"
#include "platform/timers.h"

namespace platform {

class Form {
 public:
  Form(int client_width, int client_height, Colour back_colour);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }

  // Layers of the client area in stacking order as listed (first in front), and the timers.
  void AddLayer(PictureBox& layer);
  void AddTimer(Timer& timer);

  std::function<void()> Load;

  // Ends the program at once: no further event or timer tick is handled.
  void End() { ended_ = true; }
  bool Ended() const { return ended_; }

  // The hand of the hotspots: a picture file's bytes and its hot spot.
  void SetCustomCursor(std::span<const std::uint8_t> image, int hot_x, int hot_y);
  std::span<const std::uint8_t> CustomCursorImage() const { return cursor_image_; }
  int CursorHotX() const { return cursor_hot_x_; }
  int CursorHotY() const { return cursor_hot_y_; }
  // The program's icon: picture files of one picture at several sizes, smallest first, so
  // that a window system can show it sharp at each size it uses.
  void SetIcon(std::vector<std::span<const std::uint8_t>> images) { icon_images_ = std::move(images); }
  const std::vector<std::span<const std::uint8_t>>& IconImages() const { return icon_images_; }
  // The largest of them, for a host that takes one picture.
  std::span<const std::uint8_t> IconImage() const {
    return icon_images_.empty() ? std::span<const std::uint8_t>() : icon_images_.back();
  }

  // ---- for hosts ----
  void AttachClock(const Clock* clock) { timers_.AttachClock(clock); }
  std::int64_t Now() const { return timers_.Now(); }
  void RunLoad();

  Hit HitTest(int x, int y) const;
  MousePointer CursorAt(int x, int y) const;
  // A point where the pointer reaches the background of the screen in front (the layer
  // at the window's centre) and no label: where a finger that lifted leaves the pointer.
  std::pair<int, int> BarePoint() const;
  // Changes whenever what the pointer reaches may have changed without the pointer
  // moving: a control shown, hidden, moved or resized, a label enabled or disabled. A
  // host looks the cursor up again only when the pointer moved or this changed.
  std::uint64_t HitGeneration() const { return hit_generation_; }
  // For the controls: what decides which control the pointer reaches has changed.
  void HitAreaChanged() { ++hit_generation_; }
  void PointerMove(int x, int y);
  void PointerPress(int x, int y);
  void PointerRelease(int x, int y);
  // A key for the keyboard focus (platform/keyboard.h), which stands in for the pointer.
  void PressKey(Key key);
  KeyboardFocus& Keyboard() { return keyboard_; }
  const KeyboardFocus& Keyboard() const { return keyboard_; }
  // The client area, the root of the window's tree: its children are the layers.
  const PictureBox& Client() const { return client_; }

  std::optional<std::int64_t> NextDeadline() const { return timers_.NextDeadline(); }
  // Fires every enabled timer whose deadline has come, in deadline order, each once.
  // A timer that fell more than an interval behind keeps its rhythm and skips the rest.
  void FireDueTimers(std::int64_t now);
  // Told of every firing just before the timer's handler runs, with the deadline it
  // serves and the time it fires at (for the SDL host's opt-in timing trace).
  TimerQueue::FiredHook OnTimerFired;

  bool NeedsCompose() const { return !compositor_.Damaged().Empty(); }
  void Invalidate() { compositor_.Damage(Bounds()); }
  void Invalidate(const Rect& r) { compositor_.Damage(r.Intersect(Bounds())); }  // window pixels
  // The part of the window that will be composed again.
  const Rect& Damaged() const { return compositor_.Damaged(); }
  // The whole window as it shows now; only the parts that changed are composed again.
  const Bitmap& Compose() { return compositor_.Compose(client_); }
  // The part of the window the last Compose drew anew: all a host has to present.
  const Rect& LastComposed() const { return compositor_.LastComposed(); }

 private:
  // The client area: a layer with no picture, as large as the window, showing its back colour.
  class ClientArea : public PictureBox {
   public:
    ClientArea(Form& form, Colour back) {
      form_ = &form;
      BackColor = back;
    }
    Rect Bounds() const override { return form_->Bounds(); }
    Rect ClientRect() const override { return form_->Bounds(); }
  };

  Rect Bounds() const { return {0, 0, width_, height_}; }

  int width_, height_;
  ClientArea client_;
  TimerQueue timers_;
  Compositor compositor_;
  bool ended_ = false;
  bool button_down_ = false;
  Label* pressed_ = nullptr;
  std::uint64_t hit_generation_ = 0;
  std::span<const std::uint8_t> cursor_image_;
  int cursor_hot_x_ = 0, cursor_hot_y_ = 0;
  std::vector<std::span<const std::uint8_t>> icon_images_;
  KeyboardFocus keyboard_{*this};
};

// A clock that moves only when told, for tests.
class VirtualClock : public Clock {
 public:
  std::int64_t NowMs() const override { return now_; }
  // Moves time on by ms, firing each of form's timers as its deadline comes.
  void Advance(Form& form, std::int64_t ms);

 private:
  std::int64_t now_ = 0;
};

}  // namespace platform
