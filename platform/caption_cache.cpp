// The caption cache over the font renderer's glyphs.
#include "platform/caption_cache.h"

#include <algorithm>
#include <cstring>

#include "platform/caption.h"

namespace platform {
namespace {

constexpr long Floor(long v) { return v >> 6; }  // 26.6 to whole pixels, towards -inf

// dst[0, n) |= src[0, n), eight bytes at a time: a glyph's row is a dozen bytes or so. The
// last eight may overlap those before, which ORing the same bytes again leaves alike.
void OrRow(std::uint8_t* dst, const std::uint8_t* src, int n) {
  if (n < 8) {
    for (int i = 0; i < n; ++i) dst[i] |= src[i];
    return;
  }
  auto or8 = [&](int i) {
    std::uint64_t a, b;
    std::memcpy(&a, dst + i, 8);
    std::memcpy(&b, src + i, 8);
    a |= b;
    std::memcpy(dst + i, &a, 8);
  };
  int i = 0;
  for (; i + 8 <= n; i += 8) or8(i);
  if (i < n) or8(n - 8);
}

}  // namespace

CaptionImage CaptionCache::Whole(const std::string& text, const Font& font) {
  ++renders_;
  return RenderCaption(text, font);
}

CaptionCache::Glyphs* CaptionCache::GlyphsOf(const Font& font) {
  if (last_glyphs_ && last_font_.points == font.points && last_font_.weight == font.weight &&
      last_font_.charset == font.charset && last_font_.face == font.face) {
    return last_glyphs_->face ? last_glyphs_ : nullptr;
  }
  auto& glyphs = fonts_[FontKey{font.face, font.points, font.weight, font.charset}];
  if (!glyphs) {
    glyphs = std::make_unique<Glyphs>();
    glyphs->face = CaptionFace::Of(font);
    if (glyphs->face) glyphs->height = glyphs->face->Height();
  }
  last_font_ = font;
  last_glyphs_ = glyphs.get();
  return glyphs->face ? glyphs.get() : nullptr;
}

bool CaptionCache::LookUp(Glyphs& glyphs, unsigned char c) {
  CaptionFace& face = *glyphs.face;
  const unsigned index = face.Index(c);
  const CaptionGlyph* g = face.Glyph(index);
  if (!g) return false;
  Char& ch = glyphs.chars[c];
  const long ascent = face.Ascent();
  ch.index = index;
  ch.advance = g->advance;
  ch.box_left = g->box_left;
  ch.box_width = g->box_width;
  ch.box_top = static_cast<int>(ascent - g->box_top);
  ch.box_bottom = ch.box_top + g->box_rows;
  ch.left = g->left;
  ch.top = static_cast<int>(ascent - g->top);
  ch.width = g->width;
  ch.rows = g->rows;
  ch.coverage = g->coverage.data();
  ch.ink_top = g->rows, ch.ink_bottom = 0;
  for (int y = 0; y < g->rows; ++y) {
    const auto row = g->coverage.begin() + static_cast<std::ptrdiff_t>(y) * g->width;
    if (std::any_of(row, row + g->width, [](std::uint8_t v) { return v != 0; })) {
      ch.ink_top = std::min(ch.ink_top, y);
      ch.ink_bottom = y + 1;
    }
  }
  ch.glyph = g;
  return true;
}

bool CaptionCache::Lay(Glyphs& glyphs, const std::string& text, std::size_t start, Line& line) {
  line.glyphs = nullptr;
  line.placed.resize(text.size());
  long pen = 0;
  if (start > 0) pen = line.placed[start - 1].pen + line.placed[start - 1].ch->advance;
  for (std::size_t i = start; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= kChars || (!glyphs.chars[c].glyph && !LookUp(glyphs, c))) return false;
    const Char& ch = glyphs.chars[c];
    if (i > 0) {
      const auto b = static_cast<unsigned char>(text[i - 1]);
      const unsigned previous = glyphs.chars[b].index;
      if (previous && ch.index) {
        std::int16_t& kern = glyphs.kerning[b * kChars + c];
        if (kern == kUnknown) {
          const long k = glyphs.face->Kerning(previous, ch.index);
          kern = k > kFar && k <= std::numeric_limits<std::int16_t>::max() ? static_cast<std::int16_t>(k) : kFar;
        }
        pen += kern != kFar ? kern : glyphs.face->Kerning(previous, ch.index);
      }
    }
    line.placed[i].ch = &ch;
    line.placed[i].pen = pen;
    pen += ch.advance;
  }
  long min_x = 0, max_x = std::max(0L, Floor(pen)), min_y = 0, max_y = glyphs.height;
  for (const Placed& p : line.placed) {
    const long left = Floor(p.pen) + p.ch->box_left;
    min_x = std::min(min_x, left);
    max_x = std::max(max_x, left + p.ch->box_width);
    min_y = std::min<long>(min_y, p.ch->box_top);
    max_y = std::max<long>(max_y, p.ch->box_bottom);
  }
  if (max_x - min_x <= 0 || max_y - min_y <= 0) return false;
  // The glyphs kept were placed from the same top-left, unless it moved.
  const std::size_t first = start > 0 && min_x == line.min_x && min_y == line.min_y ? start : 0;
  line.min_x = static_cast<int>(min_x);
  line.min_y = static_cast<int>(min_y);
  line.width = static_cast<int>(max_x - min_x);
  line.height = static_cast<int>(max_y - min_y);
  for (std::size_t i = first; i < text.size(); ++i) {
    Placed& p = line.placed[i];
    p.x = static_cast<int>(Floor(p.pen) + p.ch->left - min_x);
    p.y = p.ch->top - line.min_y;
  }
  line.text = text;
  line.glyphs = &glyphs;
  return true;
}

namespace {

// dst[0, n) = 0, eight bytes at a time as OrRow goes.
void ZeroRow(std::uint8_t* dst, int n) {
  if (n < 8) {
    for (int i = 0; i < n; ++i) dst[i] = 0;
    return;
  }
  int i = 0;
  for (; i + 8 <= n; i += 8) std::memset(dst + i, 0, 8);
  if (i < n) std::memset(dst + n - 8, 0, 8);
}

// ORs the coverage of the glyph at p into image, over columns from `from` on and the rows
// where it has ink; cut to the image.
template <typename P>
void Put(const P& p, int from, CaptionImage& image) {
  const auto& ch = *p.ch;
  const int x0 = std::max({p.x, from, 0}), x1 = std::min(p.x + ch.width, image.width);
  const int y0 = std::max(p.y + ch.ink_top, 0), y1 = std::min(p.y + ch.ink_bottom, image.height);
  if (x0 >= x1) return;
  std::uint8_t* to = image.coverage.data() + static_cast<std::ptrdiff_t>(y0) * image.width + x0;
  const std::uint8_t* from_row = ch.coverage + static_cast<std::ptrdiff_t>(y0 - p.y) * ch.width + (x0 - p.x);
  for (int y = y0; y < y1; ++y, to += image.width, from_row += ch.width) OrRow(to, from_row, x1 - x0);
}

}  // namespace

CaptionImage CaptionCache::Render(const std::string& text, const Font& font) {
  if (text.empty()) return {};
  Glyphs* glyphs = GlyphsOf(font);
  if (!glyphs || !Lay(*glyphs, text, 0, to_)) return Whole(text, font);
  CaptionImage out;
  out.width = to_.width;
  out.height = to_.height;
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (const Placed& p : to_.placed) Put(p, 0, out);
  return out;
}

bool CaptionCache::Plan(const std::string& from, const std::string& to, const Font& font) {
  std::size_t same = 0;  // characters alike at the start
  while (same < from.size() && same < to.size() && from[same] == to[same]) ++same;
  if (same == 0) return false;
  Glyphs* glyphs = GlyphsOf(font);
  if (!glyphs) return false;
  // A read-out turns the caption it was last turned into: that line is already laid out.
  if (to_.glyphs == glyphs && to_.text == from) {
    std::swap(from_, to_);
  } else if (!Lay(*glyphs, from, 0, from_)) {
    return false;
  }
  // A glyph's place hangs on the characters up to it only, so the glyphs before the first
  // character that differs lie alike in both lines.
  to_.placed.assign(from_.placed.begin(), from_.placed.begin() + static_cast<std::ptrdiff_t>(same));
  to_.min_x = from_.min_x;  // where those glyphs were placed from
  to_.min_y = from_.min_y;
  if (!Lay(*glyphs, to, same, to_)) return false;
  if (from_.min_x != to_.min_x || from_.min_y != to_.min_y || from_.height != to_.height) return false;
  // The columns left of every other glyph of either line hold only those alike.
  int keep = std::min(to_.width, from_.width);
  for (const Line* line : {&from_, &to_}) {
    for (std::size_t i = same; i < line->placed.size(); ++i) {
      const Placed& p = line->placed[i];
      if (p.ch->width > 0 && p.ch->ink_top < p.ch->ink_bottom) keep = std::min(keep, p.x);
    }
  }
  keep_ = std::max(keep, 0);
  // The rows that may change: where a glyph of either line that reaches those columns has ink.
  // (The glyphs alike lie alike in both: those of to_ are not looked at again.)
  int top = to_.height, bottom = 0;
  for (const Line* line : {&from_, &to_}) {
    for (std::size_t i = line == &to_ ? same : 0; i < line->placed.size(); ++i) {
      const Placed& p = line->placed[i];
      if (p.x + p.ch->width <= keep_ || p.ch->ink_top >= p.ch->ink_bottom) continue;
      top = std::min(top, p.y + p.ch->ink_top);
      bottom = std::max(bottom, p.y + p.ch->ink_bottom);
    }
  }
  top_ = std::max(top, 0);
  bottom_ = std::min(bottom, to_.height);
  return true;
}

Rect CaptionCache::Update(const std::string& from, const std::string& to, const Font& font, CaptionImage& image) {
  if (!Plan(from, to, font) || image.width != from_.width || image.height != from_.height) {
    const Rect before{0, 0, image.width, image.height};
    image = Render(to, font);
    return before.Union({0, 0, image.width, image.height});
  }
  const int width = to_.width, height = to_.height, keep = keep_;
  if (width != image.width) {
    CaptionImage wider;
    wider.width = width;
    wider.height = height;
    wider.coverage.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
      std::memcpy(wider.coverage.data() + static_cast<std::size_t>(y) * width,
                  image.coverage.data() + static_cast<std::size_t>(y) * image.width, static_cast<std::size_t>(keep));
    }
    image = std::move(wider);
  } else {
    // Elsewhere those columns hold no ink before and none after.
    for (int y = top_; y < bottom_; ++y) {
      ZeroRow(image.coverage.data() + static_cast<std::size_t>(y) * width + keep, width - keep);
    }
  }
  for (const Placed& p : to_.placed) {
    if (p.x + p.ch->width > keep) Put(p, keep, image);
  }
  if (top_ >= bottom_) return {};
  return Rect::FromEdges(keep, top_, std::max(width, from_.width), bottom_);
}

}  // namespace platform
