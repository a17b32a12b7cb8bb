// The top-level window: its layers, the stacking and hit-testing rule, mouse routing,
// the timers and the one compositor. Hosts drive it; game code only builds on it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controls.h"

namespace platform {

// Time as a host provides it, in milliseconds; real or virtual.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() const = 0;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

// What the pointer reaches at a window pixel.
struct Hit {
  Label* label = nullptr;        // a visible, enabled label, or
  PictureBox* layer = nullptr;   // the layer beneath when no such label lies there
  int x = 0, y = 0;              // pixel within the label, or within the layer's client area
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
  void PointerMove(int x, int y);
  void PointerPress(int x, int y);
  void PointerRelease(int x, int y);

  std::optional<std::int64_t> NextDeadline() const;
  // Fires every enabled timer whose deadline has come, in deadline order, each once.
  // A timer that fell more than an interval behind keeps its rhythm and skips the rest.
  void FireDueTimers(std::int64_t now);
  // Told of every firing just before the timer's handler runs, with the deadline it
  // serves and the time it fires at (for the SDL host's opt-in timing trace).
  std::function<void(const Timer&, std::int64_t deadline, std::int64_t now)> OnTimerFired;

  bool NeedsCompose() const { return !damage_.Empty(); }
  void Invalidate() { damage_ = {0, 0, width_, height_}; }
  void InvalidateRect(int x, int y, int w, int h);  // window pixels
  // The whole window as it shows now; only the parts that changed are composed again.
  const Bitmap& Compose();
  // The part of the window the last Compose drew anew.
  PixelRect LastComposed() const { return last_composed_; }

 private:
  friend class Timer;
  friend class Control;
  friend class PictureBox;
  void Schedule(Timer& t);
  void Adopt(Control& c, PictureBox* parent);
  // Marks where a control shows; layers that move or change picture mark the whole window.
  void InvalidateControl(const Control& c);
  // Marks a rectangle of a layer's persistent image, in that image's pixels.
  void InvalidateLayerArea(const PictureBox& layer, int x, int y, int w, int h);

  int width_, height_;
  Colour back_colour_;
  std::vector<PictureBox*> layers_;
  std::vector<Timer*> timers_;
  const Clock* clock_ = nullptr;
  bool ended_ = false;
  PixelRect damage_{0, 0, 1 << 20, 1 << 20};
  PixelRect last_composed_;
  bool button_down_ = false;
  Label* pressed_ = nullptr;
  std::uint64_t timer_sequence_ = 0;
  Bitmap screen_;
  std::span<const std::uint8_t> cursor_image_;
  int cursor_hot_x_ = 0, cursor_hot_y_ = 0;
  std::vector<std::span<const std::uint8_t>> icon_images_;
};

}  // namespace platform
