// Properties of the controls, how each paints itself and takes the pointer. Every change
// that can show damages the part of the window where it shows, and nothing more.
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
    case 0x05:
      return kWhite;  // window background
    case 0x06:
      return kBlack;  // window frame
    case 0x08:
      return kBlack;  // window text
    default:
      return Rgb(192, 192, 192);
  }
}

// ---- Control ----

bool Control::OnScreen() const {
  if (!form_) return false;
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::Attach(Form* form, PictureBox* parent) {
  form_ = form;
  parent_ = parent;
}

void Control::Damage(const Rect& r) const {
  if (form_) form_->DamageInParent(*this, r);
}

void Control::Changed() const {
  if (!form_ || !OnScreen()) return;
  // A layer whose picture is still decoding marks the whole window rather than wait here.
  if (Measured()) {
    Damage(Bounds());
  } else {
    form_->Invalidate();
  }
}

void Control::HitAreaChanged() const {
  if (form_) form_->HitAreaChanged();
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  // Damaged while shown: before hiding, after showing.
  if (!v) Changed();
  visible_ = v;
  if (v) Changed();
  HitAreaChanged();
}

// A move shows on both the old place and the new one.
void Control::SetLeft(double twips) {
  Reshape([&] { left_ = twips; });
}
void Control::SetTop(double twips) {
  Reshape([&] { top_ = twips; });
}

void Windowless::Place(double left, double top, double width, double height) {
  Reshape([&] {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
  });
}

// ---- Label ----

void Label::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;  // a label shows no change of its own
  HitAreaChanged();
}

void Label::SetCaption(std::string text) {
  if (text == caption_) return;
  if (!OnScreen() || !font_) {
    caption_ = std::move(text);
    rendered_.reset();
    return;
  }
  // Only the pixels of the old text and the new one can change, and of those only the
  // columns from the first character that differs, over the rows where those glyphs have
  // ink: a read-out that counts on damages the digits that turned.
  const Rect before = CaptionExtent();
  Rect changed = {0, 0, 1 << 20, 1 << 20};  // in caption pixels: all of it unless told less
  if (rendered_ && !caption_.empty() && !text.empty()) {
    changed = form_->Captions().Update(caption_, text, *font_, *rendered_);
  } else {
    rendered_.reset();
  }
  caption_ = std::move(text);
  Damage(before.Union(CaptionExtent()).Intersect(changed.Translated(PixelLeft(), PixelTop())));
}

void Label::SetForeColor(Colour c) {
  if (c == fore_colour_) return;
  fore_colour_ = c;
  Changed();
}

void Label::SetFont(Font f) {
  font_ = std::move(f);
  rendered_.reset();
  Changed();
}

const CaptionImage& Label::RenderedCaption() const {
  if (!rendered_) {
    if (!font_ || caption_.empty()) {
      rendered_.emplace();
    } else {
      rendered_ = form_ ? form_->Captions().Render(caption_, *font_) : RenderCaption(caption_, *font_);
    }
  }
  return *rendered_;
}

Rect Label::CaptionExtent() const {
  if (caption_.empty() || !font_) return {};
  const CaptionImage& image = RenderedCaption();
  return Rect{PixelLeft(), PixelTop(), image.width, image.height}.Intersect(Bounds());
}

void Label::Paint(Painter& painter) const {
  if (caption_.empty() || !font_) return;
  Painter inside = painter.Within(Bounds());
  if (!inside.Empty()) inside.Blend(RenderedCaption(), ResolveColour(fore_colour_), 0, 0);
}

bool Label::TakesPointer(int x, int y, Hit& hit) {
  if (!visible_ || !enabled_ || !HitsPixel(x, y)) return false;
  hit = {this, nullptr, x - PixelLeft(), y - PixelTop()};
  return true;
}

// ---- Shape ----

void Shape::Paint(Painter& painter) const {
  Painter p = painter.Within(Bounds());
  if (p.Empty()) return;
  const bool mask = Mode == DrawMode::MaskNotPen;
  auto pen = [&](const Rect& r, Colour c) {
    if (mask) {
      p.MaskNot(r, c);
    } else {
      p.Fill(r, c);
    }
  };
  const int w = PixelWidth(), h = PixelHeight();
  // A solid fill covers the whole rectangle, so an opaque back colour never shows under it.
  if (SolidFill) {
    pen({0, 0, w, h}, ResolveColour(FillColor));
  } else if (OpaqueBack) {
    pen({0, 0, w, h}, ResolveColour(BackColor));
  }
  if (Outline) {
    const Colour c = ResolveColour(BorderColor);
    pen({0, 0, w, 1}, c);
    if (h > 1) pen({0, h - 1, w, 1}, c);
    pen({0, 1, 1, h - 2}, c);
    if (w > 1) pen({w - 1, 1, 1, h - 2}, c);
  }
}

// ---- PictureBox ----

void PictureBox::SetPicture(PendingPicture pending) {
  // A layer on the screen shows the change over its old place and its new one; a hidden
  // one does not wait for its picture here.
  const bool shown = OnScreen();
  if (shown) Changed();
  drawn_.reset();
  picture_ = std::move(pending);
  if (shown) Changed();
  HitAreaChanged();
}

void PictureBox::SetPicture(std::shared_ptr<const Bitmap> picture) {
  const bool shown = OnScreen();
  if (shown) Changed();
  // Keep the storage of a layer that is drawn into: the play field gets a fresh
  // background at every deal.
  if (drawn_ && picture && picture->Width() == drawn_->Width() && picture->Height() == drawn_->Height()) {
    *drawn_ = *picture;
    drawn_->TakeWritten();  // shown whole by the change of picture
  } else {
    drawn_.reset();
  }
  picture_ = PendingPicture(std::move(picture));
  if (shown) Changed();
  HitAreaChanged();
}

Bitmap& PictureBox::hDC() {
  if (!drawn_) {
    drawn_ = Picture() ? *Picture() : Bitmap();
    drawn_->TakeWritten();  // what made the stored picture was not drawn into the layer
  }
  return *drawn_;
}

const Bitmap& PictureBox::StoredImage() const {
  static const Bitmap kNone;
  return Picture() ? *Picture() : kNone;
}

void PictureBox::Refresh() {
  ++refresh_count_;
  if (!drawn_) return;
  // What was drawn is forgotten even while hidden: showing the layer shows all of it.
  const Rect written = drawn_->TakeWritten();
  if (!written.Empty() && OnScreen()) form_->DamageLayerClient(*this, written);
}

void PictureBox::Add(Control& child) {
  children_.push_back(&child);
  (child.Windowed() ? windowed_children_ : windowless_children_).push_back(&child);
  child.Attach(form_, this);
  HitAreaChanged();
}

void PictureBox::Attach(Form* form, PictureBox* parent) {
  Control::Attach(form, parent);
  for (Control* child : children_) child->Attach(form, this);
}

Rect PictureBox::Bounds() const { return {pixel_left_, pixel_top_, PixelWidth(), PixelHeight()}; }

void PictureBox::Paint(Painter& painter) const {
  const Rect outer = Bounds();
  Painter p = painter.Within(outer);
  if (p.Empty()) return;
  const Rect client = ClientRect();
  if (BorderWidth()) p.FillAround(client, ResolveColour(kSysWindowFrame));
  Painter inner = p.Within(client);
  if (!inner.Empty()) PaintClient(inner);
}

void PictureBox::PaintClient(Painter& client) const {
  // A child layer that covers all there is to paint hides the picture, the windowless
  // controls and the layers behind it.
  const Rect clip = client.Clip();
  std::size_t back = windowed_children_.size();  // one past the rearmost layer to paint
  bool covered = false;
  for (std::size_t i = 0; i < windowed_children_.size() && !covered; ++i) {
    const Control& c = *windowed_children_[i];
    if (c.Visible() && c.Bounds().Contains(clip)) back = i + 1, covered = true;
  }
  if (!covered) {
    const Bitmap& image = Image();
    // The picture is opaque: the back colour shows only where it does not reach.
    client.FillAround(image.Bounds(), ResolveColour(BackColor));
    client.Copy(image, 0, 0);
    for (auto it = windowless_children_.rbegin(); it != windowless_children_.rend(); ++it) {
      if ((*it)->Visible()) (*it)->Paint(client);
    }
  }
  for (std::size_t i = back; i-- > 0;) {
    const Control& c = *windowed_children_[i];
    if (c.Visible()) c.Paint(client);
  }
}

Hit PictureBox::HitClient(int x, int y) {
  Hit hit;
  for (Control* c : children_) {
    if (c->Windowed() && c->TakesPointer(x, y, hit)) return hit;
  }
  for (Control* c : children_) {
    if (!c->Windowed() && c->TakesPointer(x, y, hit)) return hit;
  }
  return {nullptr, this, x, y};
}

bool PictureBox::TakesPointer(int x, int y, Hit& hit) {
  const Rect outer = Bounds();
  if (!visible_ || !outer.Contains(x, y)) return false;
  hit = HitClient(x - outer.x - BorderWidth(), y - outer.y - BorderWidth());
  return true;
}

// ---- Timer ----

void Timer::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (e && form_) form_->Schedule(*this);
}

}  // namespace platform
