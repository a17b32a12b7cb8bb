// The top-level window: its layers, hit-testing and mouse routing, what to compose again,
// and the timers. Hosts drive it; game code only builds on it. The timer queue and the
// compositor live in files of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/caption_cache.h"
#include "platform/compositor.h"
#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/rect.h"
#include "platform/timers.h"

namespace platform {

// Time as a host provides it, in milliseconds; real or virtual.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() const = 0;
};

class Form {
 public:
  Form(int client_width, int client_height, Colour back_colour);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }

  // Layers in stacking order as listed (first in front), and the timers.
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
  void AttachClock(const Clock* clock) { clock_ = clock; }
  std::int64_t Now() const { return clock_ ? clock_->NowMs() : 0; }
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
  void PointerMove(int x, int y);
  void PointerPress(int x, int y);
  void PointerRelease(int x, int y);
  // A key for the keyboard focus (platform/keyboard.h), which stands in for the pointer.
  void PressKey(Key key);
  KeyboardFocus& Keyboard() { return keyboard_; }
  const KeyboardFocus& Keyboard() const { return keyboard_; }
  // The window's layers in stacking order, first in front.
  const std::vector<PictureBox*>& Layers() const { return layers_; }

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
  const Bitmap& Compose() { return compositor_.Compose(width_, height_, ResolveColour(back_colour_)); }
  // The part of the window the last Compose drew anew: all a host has to present.
  const Rect& LastComposed() const { return compositor_.LastComposed(); }

  // Captions drawn for the labels of this window.
  CaptionCache& Captions() { return captions_; }

 private:
  friend class Timer;
  friend class Control;
  friend class PictureBox;
  Rect Bounds() const { return {0, 0, width_, height_}; }
  void Schedule(Timer& t) { timers_.Schedule(t, Now()); }
  void HitAreaChanged() { ++hit_generation_; }
  // Damages r, in the pixels of c's parent's client area, where it shows on the window:
  // not at all while c or a parent is hidden, cut to every parent's client area, and not
  // where a layer in front covers all of it.
  void DamageInParent(const Control& c, const Rect& r);
  // Damages r, in the pixels of a layer's client area (its persistent image).
  void DamageLayerClient(const PictureBox& layer, const Rect& r);

  int width_, height_;
  Colour back_colour_;
  std::vector<PictureBox*> layers_;
  TimerQueue timers_;
  Compositor compositor_;
  CaptionCache captions_;
  const Clock* clock_ = nullptr;
  bool ended_ = false;
  bool button_down_ = false;
  Label* pressed_ = nullptr;
  std::uint64_t hit_generation_ = 0;
  std::span<const std::uint8_t> cursor_image_;
  int cursor_hot_x_ = 0, cursor_hot_y_ = 0;
  std::vector<std::span<const std::uint8_t>> icon_images_;
  KeyboardFocus keyboard_{*this};
};

}  // namespace platform
