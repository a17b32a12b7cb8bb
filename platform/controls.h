// The toolkit the game is written against: picture layers, labels, shapes and timers,
// with the property names the game uses. Positions and sizes are in twips.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/painter.h"
#include "platform/picture.h"
#include "platform/rect.h"

namespace platform {

class Form;
class Label;
class PictureBox;

constexpr double kTwipsPerPixel = 15.0;

// Twips to whole pixels: 15 twips make a pixel; 20 twips give 1.
int TwipsToPixels(double twips);

// Colours with the top bit set name a system colour by their low byte.
constexpr Colour kSysWindowBackground = 0x80000005;
constexpr Colour kSysWindowFrame = 0x80000006;
constexpr Colour kSysWindowText = 0x80000008;
Colour ResolveColour(Colour c);

struct Font {
  std::string face;
  double points = 8.25;
  int weight = 400;  // 700 is bold
  int charset = 0;
};

enum class MousePointer { Default, Custom };  // Custom shows the form's custom cursor

using ClickHandler = std::function<void(std::int16_t index)>;
using LabelMouseMoveHandler =
    std::function<void(std::int16_t index, std::int16_t button, std::int16_t shift, float x, float y)>;
using LayerMouseMoveHandler = std::function<void(std::int16_t button, std::int16_t shift, float x, float y)>;

// What the pointer reaches at a window pixel.
struct Hit {
  Label* label = nullptr;       // a visible, enabled label, or
  PictureBox* layer = nullptr;  // the layer beneath when no such label lies there
  int x = 0, y = 0;             // pixel within the label, or within the layer's client area
};

// A node of the window's tree: every control lies in its parent's client area, draws
// itself there and says whether it takes the pointer. The window's client area is the
// root; its children are the picture layers, and theirs the labels, shapes and layers in
// them.
class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  double Left() const { return left_; }
  double Top() const { return top_; }
  void SetLeft(double twips);
  void SetTop(double twips);
  PictureBox* Parent() const { return parent_; }

  // Whether it and every parent are visible in a window.
  bool OnScreen() const;
  // Where it lies in its parent's client area, in pixels.
  virtual Rect Bounds() const = 0;
  // Where it lies on the window, in window pixels, uncut by its parents.
  Rect OnWindow() const;
  // Paints itself with the painter's origin at its parent's client (0, 0).
  virtual void Paint(Painter& painter) const = 0;

  // Windowed controls (child layers) stand in front of windowless ones in their parent.
  bool Windowed() const { return windowed_; }
  // Whether the control takes the pointer at (x, y) of its parent's client area; fills hit.
  virtual bool TakesPointer(int /*x*/, int /*y*/, Hit& /*hit*/) { return false; }

 protected:
  friend class PictureBox;  // a layer attaches its children
  virtual void Attach(Form* form, PictureBox* parent);

  // Whether Bounds can answer without waiting for a picture to decode.
  virtual bool Measured() const { return true; }
  // Damages r (parent's client pixels) where it shows on the window: not at all while
  // it or a parent is hidden, cut to every parent's client area, and not where a layer in
  // front covers all of it.
  void Damage(const Rect& r) const;
  // The same for area in layer's client pixels, seen from the depth-th of its children
  // (from its picture, behind them all, when depth is the number of them).
  void DamageIn(const PictureBox* layer, std::size_t depth, Rect area) const;
  // Something shown may have changed over the whole control.
  void Changed() const;
  // What decides which control the pointer reaches has changed.
  void HitAreaChanged() const;
  // Show the change of place or size that f makes.
  template <typename F>
  void Reshape(F f) {
    Changed();
    f();
    Measure();
    Changed();
    HitAreaChanged();
  }
  // Takes the place in pixels from the place in twips.
  virtual void Measure() {
    pixel_left_ = TwipsToPixels(left_);
    pixel_top_ = TwipsToPixels(top_);
  }

  Form* form_ = nullptr;
  PictureBox* parent_ = nullptr;
  bool visible_ = true;
  bool windowed_ = false;
  double left_ = 0, top_ = 0;
  int pixel_left_ = 0, pixel_top_ = 0;
};

// A rectangle in twips, for the windowless controls.
class Windowless : public Control {
 public:
  double Width() const { return width_; }
  double Height() const { return height_; }
  void Place(double left, double top, double width, double height);
  // Pixel rectangle in the parent's client area.
  int PixelLeft() const { return pixel_left_; }
  int PixelTop() const { return pixel_top_; }
  int PixelWidth() const { return pixel_width_; }
  int PixelHeight() const { return pixel_height_; }
  Rect Bounds() const override { return {pixel_left_, pixel_top_, pixel_width_, pixel_height_}; }
  bool HitsPixel(int x, int y) const { return Bounds().Contains(x, y); }

 protected:
  void Measure() override {
    Control::Measure();
    pixel_width_ = TwipsToPixels(width_);
    pixel_height_ = TwipsToPixels(height_);
  }

  double width_ = 0, height_ = 0;
  int pixel_width_ = 0, pixel_height_ = 0;
};

class Label : public Windowless {
 public:
  std::int16_t Index() const { return index_; }
  void SetIndex(std::int16_t i) { index_ = i; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string text);
  Colour ForeColor() const { return fore_colour_; }
  void SetForeColor(Colour c);
  const std::optional<Font>& GetFont() const { return font_; }
  void SetFont(Font f);
  MousePointer Pointer() const { return pointer_; }
  void SetMousePointer(MousePointer p) {
    pointer_ = p;
    HitAreaChanged();
  }

  ClickHandler Click;
  LabelMouseMoveHandler MouseMove;

  // The caption as drawn, drawn when first asked for after a change of text or font.
  const CaptionImage& RenderedCaption() const;

  void Paint(Painter& painter) const override;
  bool TakesPointer(int x, int y, Hit& hit) override;

 private:
  // Where the caption's pixels lie in the parent's client area: the caption cut to the label.
  Rect CaptionExtent() const;

  std::int16_t index_ = -1;
  bool enabled_ = true;
  std::string caption_;
  Colour fore_colour_ = kSysWindowText;
  std::optional<Font> font_;
  MousePointer pointer_ = MousePointer::Default;
  mutable std::optional<CaptionImage> rendered_;  // the caption as drawn, once asked for
};

// A rectangle painted onto its parent in front of the parent's picture.
class Shape : public Windowless {
 public:
  enum class DrawMode { CopyPen = 13, MaskNotPen = 3 };
  Colour FillColor = kBlack;
  bool SolidFill = false;  // FillStyle 0 when true, transparent (1) otherwise
  DrawMode Mode = DrawMode::CopyPen;
  bool OpaqueBack = false;  // BackStyle 1
  Colour BackColor = kSysWindowBackground;
  bool Outline = true;  // BorderStyle 0 when false
  Colour BorderColor = kSysWindowText;

  void Paint(Painter& painter) const override;
};

// A child window that shows a stored picture, sizes itself to it plus its border, and
// keeps a persistent image that drawing writes into.
class PictureBox : public Control {
 public:
  PictureBox() { windowed_ = true; }
  // The stored picture; the layer takes its size and its persistent image becomes it.
  void SetPicture(std::shared_ptr<const Bitmap> picture);
  // A picture still being decoded elsewhere: the layer waits for it when it is first
  // shown, measured or drawn from, so a hidden layer's picture never holds up start-up.
  void SetPicture(PendingPicture pending);
  void SetPictureFrom(const PictureBox& other) { SetPicture(other.Picture()); }
  const std::shared_ptr<const Bitmap>& Picture() const { return picture_.Get(); }

  // The persistent image, for drawing into or copying from. Drawing shows at Refresh.
  // A layer shares its stored picture until something first draws into it.
  Bitmap& hDC();
  const Bitmap& Image() const { return drawn_ ? *drawn_ : StoredImage(); }
  void Refresh();
  std::uint64_t RefreshCount() const { return refresh_count_; }

  int BorderWidth() const { return border_ ? 1 : 0; }
  void SetBorder(bool single) {
    border_ = single;
    HitAreaChanged();
  }
  Colour BackColor = kSysWindowBackground;

  // Outer size in pixels: the picture plus the border.
  int PixelWidth() const { return Image().Width() + 2 * BorderWidth(); }
  int PixelHeight() const { return Image().Height() + 2 * BorderWidth(); }
  Rect Bounds() const override;
  // The client area (the picture) in the layer's own outer pixels.
  virtual Rect ClientRect() const { return {BorderWidth(), BorderWidth(), Image().Width(), Image().Height()}; }

  // Children in stacking order, the front first: the child layers as listed, then the
  // labels and shapes as listed. The layer's own picture lies behind them all.
  void Add(Control& child);
  const std::vector<Control*>& Children() const { return children_; }
  // Where the front-most child layer that covers all of area (client pixels) stands among
  // the children: it hides every child behind it there and the picture too. The number of
  // children when none does. Unless told to wait, a layer whose picture is still decoding
  // is taken to cover nothing.
  std::size_t FrontCover(const Rect& area, bool wait = true) const;

  LayerMouseMoveHandler MouseMove;

  // What the pointer reaches at (x, y) of the client area.
  Hit HitClient(int x, int y);
  // Paints the client area with the painter's origin at its (0, 0).
  void PaintClient(Painter& client) const;

  void Paint(Painter& painter) const override;
  bool TakesPointer(int x, int y, Hit& hit) override;

 protected:
  void Attach(Form* form, PictureBox* parent) override;
  bool Measured() const override { return drawn_ || picture_.Ready(); }

 private:
  const Bitmap& StoredImage() const;

  PendingPicture picture_;
  std::optional<Bitmap> drawn_;  // the persistent image once drawn into
  bool border_ = false;
  std::vector<Control*> children_;
  std::size_t layers_ = 0;  // how many of the children are child layers: the first ones
  std::uint64_t refresh_count_ = 0;
};

class TimerQueue;

class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval = 0;  // milliseconds; 0 never fires
  bool Enabled() const { return enabled_; }
  // Enabling a stopped timer starts its first interval; enabling a running one changes nothing.
  void SetEnabled(bool e);
  std::function<void()> OnTimer;

 private:
  friend class TimerQueue;
  TimerQueue* queue_ = nullptr;
  bool enabled_ = false;
  std::int64_t deadline_ = 0;
  std::uint64_t sequence_ = 0;  // breaks ties between timers due at the same moment
};

}  // namespace platform
