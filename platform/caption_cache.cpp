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
  }
  last_font_ = font;
  last_glyphs_ = glyphs.get();
  return glyphs->face ? glyphs.get() : nullptr;
}

bool CaptionCache::Lay(Glyphs& glyphs, const std::string& text, Line& line) {
  CaptionFace& face = *glyphs.face;
  const long ascent = face.Ascent();
  line.glyphs.resize(text.size());
  long pen = 0;
  long min_x = 0, max_x = 0, min_y = 0, max_y = face.Height();
  unsigned char previous = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= kChars) return false;
    const CaptionGlyph* g = glyphs.glyph[c];
    if (!g) {
      glyphs.index[c] = face.Index(c);
      g = face.Glyph(glyphs.index[c]);
      if (!g) return false;
      glyphs.glyph[c] = g;
      auto& [top, bottom] = glyphs.ink[c];
      top = g->rows, bottom = 0;
      for (int y = 0; y < g->rows; ++y) {
        const auto row = g->coverage.begin() + static_cast<std::ptrdiff_t>(y) * g->width;
        if (std::any_of(row, row + g->width, [](std::uint8_t v) { return v != 0; })) {
          top = std::min(top, y);
          bottom = y + 1;
        }
      }
    }
    if (i > 0 && glyphs.index[previous] && glyphs.index[c]) {
      std::int16_t& kern = glyphs.kerning[previous * kChars + c];
      if (kern == kUnknown) {
        const long k = face.Kerning(glyphs.index[previous], glyphs.index[c]);
        kern = k > kFar && k <= std::numeric_limits<std::int16_t>::max() ? static_cast<std::int16_t>(k) : kFar;
      }
      pen += kern != kFar ? kern : face.Kerning(glyphs.index[previous], glyphs.index[c]);
    }
    previous = c;
    const long left = Floor(pen) + g->box_left;
    const long top = ascent - g->box_top;
    min_x = std::min(min_x, left);
    max_x = std::max(max_x, left + g->box_width);
    min_y = std::min(min_y, top);
    max_y = std::max(max_y, top + g->box_rows);
    line.glyphs[i] = {g, static_cast<int>(Floor(pen) + g->left), static_cast<int>(ascent - g->top), glyphs.ink[c]};
    pen += g->advance;
  }
  max_x = std::max(max_x, Floor(pen));
  if (max_x - min_x <= 0 || max_y - min_y <= 0) return false;
  line.min_x = static_cast<int>(min_x);
  line.min_y = static_cast<int>(min_y);
  line.width = static_cast<int>(max_x - min_x);
  line.height = static_cast<int>(max_y - min_y);
  for (Placed& p : line.glyphs) {
    p.x -= line.min_x;
    p.y -= line.min_y;
  }
  return true;
}

namespace {

// ORs the coverage of the glyph at p into image, over columns from `from` on and the rows
// where it has ink; cut to the image.
template <typename P>
void Put(const P& p, int from, CaptionImage& image) {
  const auto& g = *p.glyph;
  const int x0 = std::max({p.x, from, 0}), x1 = std::min(p.x + g.width, image.width);
  const int y0 = std::max(p.y + p.ink.first, 0), y1 = std::min(p.y + p.ink.second, image.height);
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) {
    OrRow(image.coverage.data() + static_cast<std::size_t>(y) * image.width + x0,
          g.coverage.data() + static_cast<std::size_t>(y - p.y) * g.width + (x0 - p.x), x1 - x0);
  }
}

}  // namespace

CaptionImage CaptionCache::Render(const std::string& text, const Font& font) {
  if (text.empty()) return {};
  Glyphs* glyphs = GlyphsOf(font);
  if (!glyphs || !Lay(*glyphs, text, to_)) return Whole(text, font);
  CaptionImage out;
  out.width = to_.width;
  out.height = to_.height;
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (const Placed& p : to_.glyphs) Put(p, 0, out);
  return out;
}

Rect CaptionCache::Update(const std::string& from, const std::string& to, const Font& font, CaptionImage& image) {
  auto anew = [&] {
    const Rect before{0, 0, image.width, image.height};
    image = Render(to, font);
    return before.Union({0, 0, image.width, image.height});
  };
  std::size_t same = 0;  // characters alike at the start
  while (same < from.size() && same < to.size() && from[same] == to[same]) ++same;
  if (same == 0) return anew();
  Glyphs* glyphs = GlyphsOf(font);
  if (!glyphs || !Lay(*glyphs, from, from_) || !Lay(*glyphs, to, to_)) return anew();
  if (image.width != from_.width || image.height != from_.height || from_.min_x != to_.min_x ||
      from_.min_y != to_.min_y || from_.height != to_.height) {
    return anew();
  }
  // A glyph's place hangs on the characters up to it only, so the glyphs before the first
  // character that differs lie alike in both lines; the columns left of every other glyph
  // of either line hold only those.
  const int width = to_.width, height = to_.height;
  int keep = std::min(width, from_.width);
  for (const Line* line : {&from_, &to_}) {
    for (std::size_t i = same; i < line->glyphs.size(); ++i) {
      const Placed& p = line->glyphs[i];
      if (p.glyph->width > 0 && p.ink.first < p.ink.second) keep = std::min(keep, p.x);
    }
  }
  keep = std::max(keep, 0);
  // The rows that may change: where a glyph of either line that reaches those columns has ink.
  int top = height, bottom = 0;
  for (const Line* line : {&from_, &to_}) {
    for (const Placed& p : line->glyphs) {
      if (p.x + p.glyph->width <= keep || p.ink.first >= p.ink.second) continue;
      top = std::min(top, p.y + p.ink.first);
      bottom = std::max(bottom, p.y + p.ink.second);
    }
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, height);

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
    for (int y = top; y < bottom; ++y) {
      std::memset(image.coverage.data() + static_cast<std::size_t>(y) * width + keep, 0,
                  static_cast<std::size_t>(width - keep));
    }
  }
  for (const Placed& p : to_.glyphs) {
    if (p.x + p.glyph->width > keep) Put(p, keep, image);
  }
  if (top >= bottom) return {};
  return Rect::FromEdges(keep, top, std::max(width, from_.width), bottom);
}

}  // namespace platform
