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

namespace {
// Where c stands among the children of layer, front first.
std::size_t DepthIn(const PictureBox& layer, const Control& c) {
  const auto& children = layer.Children();
  return static_cast<std::size_t>(std::find(children.begin(), children.end(), &c) - children.begin());
}
}  // namespace

bool Control::OnScreen() const {
  if (!form_) return false;
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

Rect Control::OnWindow() const {
  Rect r = Bounds();
  for (const PictureBox* p = parent_; p; p = p->parent_) {
    const Rect outer = p->Bounds(), client = p->ClientRect();
    r = r.Translated(outer.x + client.x, outer.y + client.y);
  }
  return r;
}

void Control::Attach(Form* form, PictureBox* parent) {
  form_ = form;
  parent_ = parent;
}

void Control::Damage(const Rect& r) const {
  if (parent_ && !r.Empty() && OnScreen()) DamageIn(parent_, DepthIn(*parent_, *this), r);
}

void Control::DamageIn(const PictureBox* layer, std::size_t depth, Rect area) const {
  // From the layer up to the window's client area: cut to each client area, unless a child
  // layer in front covers it, then on into the pixels of the parent's client area.
  for (const PictureBox* p = layer; p; depth = p->parent_ ? DepthIn(*p->parent_, *p) : 0, p = p->parent_) {
    const Rect client = p->ClientRect();
    area = area.Intersect({0, 0, client.width, client.height});
    if (p->FrontCover(area, false) < depth) return;
    const Rect outer = p->Bounds();
    area = area.Translated(outer.x + client.x, outer.y + client.y);
  }
  form_->Invalidate(area);
}

void Control::Changed() const {
  if (!OnScreen()) return;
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
  // The old text's pixels and the new one's.
  const bool shown = OnScreen();
  const Rect before = shown ? CaptionExtent() : Rect{};
  caption_ = std::move(text);
  rendered_.reset();
  if (shown) Damage(before.Union(CaptionExtent()));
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
  if (!rendered_) rendered_ = font_ ? RenderCaption(caption_, *font_) : CaptionImage{};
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
  if (!written.Empty() && OnScreen()) DamageIn(this, children_.size(), written);
}

void PictureBox::Add(Control& child) {
  children_.insert(child.Windowed() ? children_.begin() + static_cast<std::ptrdiff_t>(layers_++) : children_.end(),
                   &child);
  child.Attach(form_, this);
  HitAreaChanged();
}

void PictureBox::Attach(Form* form, PictureBox* parent) {
  Control::Attach(form, parent);
  for (Control* child : children_) child->Attach(form, this);
}

std::size_t PictureBox::FrontCover(const Rect& area, bool wait) const {
  for (std::size_t i = 0; i < layers_; ++i) {
    const Control& c = *children_[i];
    if (c.Visible() && (wait || c.Measured()) && c.Bounds().Contains(area)) return i;
  }
  return children_.size();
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
  // Back to front from the front-most child layer that covers all there is to paint, or
  // from the picture when none does.
  const std::size_t cover = FrontCover(client.Clip());
  if (cover == children_.size()) {
    const Bitmap& image = Image();
    // The picture is opaque: the back colour shows only where it does not reach.
    client.FillAround(image.Bounds(), ResolveColour(BackColor));
    client.Copy(image, 0, 0);
  }
  for (std::size_t i = std::min(cover + 1, children_.size()); i-- > 0;) {
    if (children_[i]->Visible()) children_[i]->Paint(client);
  }
}

Hit PictureBox::HitClient(int x, int y) {
  Hit hit;
  for (Control* c : children_) {
    if (c->TakesPointer(x, y, hit)) return hit;
  }
  return {nullptr, this, x, y};
}

bool PictureBox::TakesPointer(int x, int y, Hit& hit) {
  // A hidden layer is passed over before its size is asked, which would wait for its picture.
  if (!visible_) return false;
  const Rect outer = Bounds(), client = ClientRect();
  if (!outer.Contains(x, y)) return false;
  hit = HitClient(x - outer.x - client.x, y - outer.y - client.y);
  return true;
}

}  // namespace platform
