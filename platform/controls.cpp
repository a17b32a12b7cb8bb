// Properties of the controls; every change that can show marks the window for composing.
#include "platform/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/caption.h"
#include "platform/form.h"

namespace platform {

int TwipsToPixels(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel + 0.5)); }

Colour ResolveColour(Colour c) {
  if ((c & 0x80000000u) == 0) return c & 0x00FFFFFF;
  switch (c & 0xFF) {
    case 0x05: return kWhite;  // window background
    case 0x06: return kBlack;  // window frame
    case 0x08: return kBlack;  // window text
    default: return Rgb(192, 192, 192);
  }
}

void Control::Changed() {
  if (form_) form_->InvalidateControl(*this);
}
void Control::SetVisible(bool v) {
  if (visible_ != v) {
    visible_ = v;
    Changed();
  }
}
// A move shows on both the old place and the new one.
void Control::SetLeft(double twips) {
  Changed();
  left_ = twips;
  Changed();
}
void Control::SetTop(double twips) {
  Changed();
  top_ = twips;
  Changed();
}

void Windowless::Place(double left, double top, double width, double height) {
  Changed();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
}

bool Windowless::HitsPixel(int x, int y) const {
  return x >= PixelLeft() && y >= PixelTop() && x < PixelLeft() + PixelWidth() && y < PixelTop() + PixelHeight();
}

void Label::SetEnabled(bool e) { enabled_ = e; }  // a label without a caption shows no change

void Label::SetCaption(std::string text) {
  if (text == caption_) return;
  caption_ = std::move(text);
  rendered_.reset();
  Changed();
}
void Label::SetForeColor(Colour c) {
  fore_colour_ = c;
  Changed();
}
void Label::SetFont(Font f) {
  font_ = std::move(f);
  rendered_.reset();
  Changed();
}

const CaptionImage& Label::RenderedCaption() const {
  if (!rendered_) rendered_ = font_ ? RenderCaption(caption_, *font_) : CaptionImage{};
  return *rendered_;
}

void Shape::PaintOnto(Bitmap& dst, int ox, int oy, int clipL, int clipT, int clipR, int clipB) const {
  const int l = std::max({ox + PixelLeft(), clipL, 0});
  const int t = std::max({oy + PixelTop(), clipT, 0});
  const int r = std::min({ox + PixelLeft() + PixelWidth(), clipR, dst.Width()});
  const int b = std::min({oy + PixelTop() + PixelHeight(), clipB, dst.Height()});
  if (l >= r || t >= b) return;
  // A solid fill covers the whole rectangle, so an opaque back colour never shows under it.
  std::optional<Colour> pen;
  if (SolidFill) {
    pen = ResolveColour(FillColor);
  } else if (OpaqueBack) {
    pen = ResolveColour(BackColor);
  }
  if (pen) {
    for (int y = t; y < b; ++y) {
      Colour* row = dst.Row(y);
      for (int x = l; x < r; ++x) {
        row[x] = Mode == DrawMode::MaskNotPen ? (row[x] & ~*pen & 0x00FFFFFF) : *pen;
      }
    }
  }
  if (Outline) {
    const Colour c = ResolveColour(BorderColor);
    const int L = ox + PixelLeft(), T = oy + PixelTop();
    const int R = L + PixelWidth() - 1, B = T + PixelHeight() - 1;
    auto put = [&](int x, int y) {
      if (x >= l && x < r && y >= t && y < b) {
        Colour& p = dst.Row(y)[x];
        p = Mode == DrawMode::MaskNotPen ? (p & ~c & 0x00FFFFFF) : c;
      }
    };
    for (int x = L; x <= R; ++x) put(x, T), put(x, B);
    for (int y = T + 1; y < B; ++y) put(L, y), put(R, y);
  }
}

void PictureBox::SetPicture(std::shared_future<std::shared_ptr<const Bitmap>> pending) {
  picture_.reset();
  drawn_.reset();
  pending_ = std::move(pending);
  Changed();
}

const std::shared_ptr<const Bitmap>& PictureBox::Picture() const {
  if (pending_) {
    picture_ = pending_->get();
    pending_.reset();
  }
  return picture_;
}

void PictureBox::SetPicture(std::shared_ptr<const Bitmap> picture) {
  pending_.reset();
  picture_ = std::move(picture);
  // Keep the storage of a layer that is drawn into: the play field gets a fresh
  // background at every deal.
  if (drawn_ && picture_ && picture_->Width() == drawn_->Width() && picture_->Height() == drawn_->Height()) {
    *drawn_ = *picture_;
  } else {
    drawn_.reset();
  }
  Changed();
}

Bitmap& PictureBox::hDC() {
  if (!drawn_) drawn_ = Picture() ? *Picture() : Bitmap();
  return *drawn_;
}

const Bitmap& PictureBox::Image() const {
  static const Bitmap kNone;
  if (drawn_) return *drawn_;
  return Picture() ? *Picture() : kNone;
}

void PictureBox::Refresh() {
  ++refresh_count_;
  int x, y, w, h;
  if (form_ && drawn_ && drawn_->TakeWritten(x, y, w, h)) form_->InvalidateLayerArea(*this, x, y, w, h);
}

void PictureBox::Add(Control& child) {
  children_.push_back(&child);
  child.parent_ = this;
  if (form_) form_->Adopt(child, this);
}

void Timer::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (e && form_) form_->Schedule(*this);
}

}  // namespace platform
