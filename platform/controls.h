// The toolkit the game is written against: picture layers, labels, shapes and timers,
// with the property names the game uses. Positions and sizes are in twips.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace platform {

class Form;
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

 protected:
  friend class Form;
  friend class PictureBox;
  void Changed();  // something shown may have changed: the window needs composing

  Form* form_ = nullptr;
  PictureBox* parent_ = nullptr;
  bool visible_ = true;
  double left_ = 0, top_ = 0;
};

// A rectangle in twips, for the windowless controls.
class Windowless : public Control {
 public:
  double Width() const { return width_; }
  double Height() const { return height_; }
  void Place(double left, double top, double width, double height);
  // Pixel rectangle in the parent's client area.
  int PixelLeft() const { return TwipsToPixels(left_); }
  int PixelTop() const { return TwipsToPixels(top_); }
  int PixelWidth() const { return TwipsToPixels(width_); }
  int PixelHeight() const { return TwipsToPixels(height_); }
  bool HitsPixel(int x, int y) const;

 protected:
  double width_ = 0, height_ = 0;
};

// A caption rendered once for its text and font: coverage 0..255 per pixel.
struct CaptionImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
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
  void SetMousePointer(MousePointer p) { pointer_ = p; }

  ClickHandler Click;
  LabelMouseMoveHandler MouseMove;

  // The caption as drawn; rendered again only when the text or font changed.
  const CaptionImage& RenderedCaption() const;

 private:
  std::int16_t index_ = -1;
  bool enabled_ = true;
  std::string caption_;
  Colour fore_colour_ = kSysWindowText;
  std::optional<Font> font_;
  MousePointer pointer_ = MousePointer::Default;
  mutable std::optional<CaptionImage> rendered_;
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
  bool Outline = true;      // BorderStyle 0 when false
  Colour BorderColor = kSysWindowText;

  // Paints the shape onto dst, whose (0, 0) is the parent's client (0, 0), inside clip.
  void PaintOnto(Bitmap& dst, int originX, int originY, int clipL, int clipT, int clipR, int clipB) const;
};

// A child window that shows a stored picture, sizes itself to it plus its border, and
// keeps a persistent image that drawing writes into.
class PictureBox : public Control {
 public:
  // The stored picture; the layer takes its size and its persistent image becomes it.
  void SetPicture(std::shared_ptr<const Bitmap> picture);
  // A picture still being decoded elsewhere: the layer waits for it when it is first
  // shown, measured or drawn from, so a hidden layer's picture never holds up start-up.
  void SetPicture(std::shared_future<std::shared_ptr<const Bitmap>> pending);
  void SetPictureFrom(const PictureBox& other) { SetPicture(other.Picture()); }
  const std::shared_ptr<const Bitmap>& Picture() const;

  // The persistent image, for drawing into or copying from. Drawing shows at Refresh.
  // A layer shares its stored picture until something first draws into it.
  Bitmap& hDC();
  const Bitmap& Image() const;
  void Refresh();
  std::uint64_t RefreshCount() const { return refresh_count_; }

  int BorderWidth() const { return border_ ? 1 : 0; }
  void SetBorder(bool single) { border_ = single; }
  Colour BackColor = kSysWindowBackground;

  // Outer size in pixels: the picture plus the border.
  int PixelWidth() const { return Image().Width() + 2 * BorderWidth(); }
  int PixelHeight() const { return Image().Height() + 2 * BorderWidth(); }

  // Children in stacking order as listed: the first is in front within its depth.
  void Add(Control& child);
  const std::vector<Control*>& Children() const { return children_; }

  LayerMouseMoveHandler MouseMove;

 private:
  mutable std::shared_ptr<const Bitmap> picture_;
  mutable std::optional<std::shared_future<std::shared_ptr<const Bitmap>>> pending_;
  std::optional<Bitmap> drawn_;  // the persistent image once drawn into
  bool border_ = false;
  std::vector<Control*> children_;
  std::uint64_t refresh_count_ = 0;
};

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
  friend class Form;
  Form* form_ = nullptr;
  bool enabled_ = false;
  std::int64_t deadline_ = 0;
  std::uint64_t sequence_ = 0;  // breaks ties between timers due at the same moment
};

}  // namespace platform
