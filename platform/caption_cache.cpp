// The caption cache over the font renderer.
#include "platform/caption_cache.h"

#include <algorithm>
#include <cstring>

#include "platform/caption.h"

namespace platform {
namespace {

struct Placed {
  const CaptionImage* image;
  int x;
};

// The images at their places, overlapping coverage ORed as the renderer does; empty when they
// differ in height or one of them is empty.
CaptionImage PutTogether(const std::vector<Placed>& parts) {
  CaptionImage out;
  for (const Placed& p : parts) {
    if (p.image->width == 0 || p.image->height == 0 || p.image->height != parts.front().image->height || p.x < 0) {
      return {};
    }
    out.width = std::max(out.width, p.x + p.image->width);
  }
  out.height = parts.front().image->height;
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  int right = 0;  // of what is already in place: a glyph ORs only where it reaches over that
  for (const Placed& p : parts) {
    const int w = p.image->width;
    const int over = std::clamp(right - p.x, 0, w);
    for (int y = 0; y < out.height; ++y) {
      const std::uint8_t* from = p.image->coverage.data() + static_cast<std::size_t>(y) * w;
      std::uint8_t* to = out.coverage.data() + static_cast<std::size_t>(y) * out.width + p.x;
      for (int x = 0; x < over; ++x) to[x] |= from[x];
      std::memcpy(to + over, from + over, static_cast<std::size_t>(w - over));
    }
    right = std::max(right, p.x + w);
  }
  return out;
}

bool Same(const CaptionImage& a, const CaptionImage& b) {
  return a.width == b.width && a.height == b.height && a.coverage == b.coverage;
}

// Text the cache puts together: printable ASCII without spaces.
bool Simple(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

}  // namespace

CaptionImage CaptionCache::Draw(const std::string& text, const Font& font) {
  ++renders_;
  return RenderCaption(text, font);
}

CaptionCache::Glyphs& CaptionCache::GlyphsOf(const Font& font) {
  if (last_glyphs_ && last_font_->points == font.points && last_font_->weight == font.weight &&
      last_font_->charset == font.charset && last_font_->face == font.face) {
    return *last_glyphs_;
  }
  auto& glyphs = fonts_[FontKey{font.face, font.points, font.weight, font.charset}];
  if (!glyphs) glyphs = std::make_unique<Glyphs>();
  last_font_ = font;
  last_glyphs_ = glyphs.get();
  return *glyphs;
}

const CaptionImage& CaptionCache::Single(Glyphs& glyphs, char c, const Font& font) {
  std::optional<CaptionImage>& single = glyphs.single[static_cast<unsigned char>(c)];
  if (!single) {
    single = Draw(std::string(1, c), font);
    auto& [top, bottom] = glyphs.ink[static_cast<unsigned char>(c)];
    top = single->height, bottom = 0;
    for (int y = 0; y < single->height; ++y) {
      const auto row = single->coverage.begin() + static_cast<std::ptrdiff_t>(y) * single->width;
      if (std::any_of(row, row + single->width, [](std::uint8_t v) { return v != 0; })) {
        top = std::min(top, y);
        bottom = y + 1;
      }
    }
  }
  return *single;
}

int CaptionCache::Advance(Glyphs& glyphs, char a, char b, const Font& font) {
  std::int16_t& known = glyphs.advance[static_cast<unsigned char>(a) * kChars + static_cast<unsigned char>(b)];
  if (known != kUnknown) return known;
  const CaptionImage& first = Single(glyphs, a, font);
  const CaptionImage& second = Single(glyphs, b, font);
  const CaptionImage pair = Draw(std::string{a, b}, font);
  // The second glyph ends the pair's image: that gives its place. A kerned pair is drawn
  // whole, since kerning may move later glyphs by fractions of a pixel that add up; the
  // first glyph's own advance shows beside a space, which has no ink.
  int advance = pair.width - second.width;
  const CaptionImage& space = Single(glyphs, ' ', font);
  const int own = Draw(std::string{a, ' '}, font).width - space.width;
  if (advance < 0 || advance > std::numeric_limits<std::int16_t>::max() || space.width == 0 || advance != own ||
      !Same(PutTogether({{&first, 0}, {&second, advance}}), pair)) {
    advance = kNone;
  }
  known = static_cast<std::int16_t>(advance);
  return advance;
}

bool CaptionCache::Place(Glyphs& glyphs, const std::string& text, const Font& font, std::vector<int>& places) {
  places.resize(text.size());
  int x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) {
      const int advance = Advance(glyphs, text[i - 1], text[i], font);
      if (advance < 0) return false;
      x += advance;
    }
    places[i] = x;
  }
  return true;
}

CaptionImage CaptionCache::Render(const std::string& text, const Font& font) {
  // Characters outside ASCII take more than a byte: those captions are drawn whole.
  if (!Simple(text)) return Draw(text, font);
  Glyphs& glyphs = GlyphsOf(font);
  if (text.size() == 1) return Single(glyphs, text[0], font);
  if (!Place(glyphs, text, font, to_places_)) return Draw(text, font);
  std::vector<Placed> parts;
  parts.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) parts.push_back({&Single(glyphs, text[i], font), to_places_[i]});
  return PutTogether(parts);
}

Rect CaptionCache::Update(const std::string& from, const std::string& to, const Font& font, CaptionImage& image) {
  auto anew = [&] {
    const Rect before{0, 0, image.width, image.height};
    image = Render(to, font);
    return before.Union({0, 0, image.width, image.height});
  };
  if (!Simple(from) || !Simple(to)) return anew();
  Glyphs& glyphs = GlyphsOf(font);
  if (!Place(glyphs, from, font, from_places_) || !Place(glyphs, to, font, to_places_)) return anew();
  std::size_t same = 0;  // characters alike at the start
  while (same < from.size() && same < to.size() && from[same] == to[same]) ++same;
  if (same == 0) return anew();
  // Glyphs are put at places that never go back, each ORed into what is there, so the
  // columns left of the first place that differs hold only the glyphs both texts share.
  int keep = std::numeric_limits<int>::max();
  if (same < from.size()) keep = from_places_[same];
  if (same < to.size()) keep = std::min(keep, to_places_[same]);

  const int height = Single(glyphs, to[0], font).height;
  int width = 0, from_width = 0;
  for (std::size_t i = 0; i < to.size(); ++i) {
    const CaptionImage& g = Single(glyphs, to[i], font);
    if (g.width == 0 || g.height != height) return anew();
    width = std::max(width, to_places_[i] + g.width);
  }
  for (std::size_t i = 0; i < from.size(); ++i) {
    const CaptionImage& g = Single(glyphs, from[i], font);
    if (g.width == 0 || g.height != height) return anew();
    from_width = std::max(from_width, from_places_[i] + g.width);
  }
  if (image.width != from_width || image.height != height) return anew();
  keep = std::min({keep, width, from_width});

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
    for (int y = 0; y < height; ++y) {
      std::memset(image.coverage.data() + static_cast<std::size_t>(y) * width + keep, 0,
                  static_cast<std::size_t>(width - keep));
    }
  }
  // Every glyph that reaches the columns drawn again, ORed in there; the rows that may
  // change are those where such glyphs of either text have ink.
  int top = height, bottom = 0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const auto [ink_top, ink_bottom] = glyphs.ink[static_cast<unsigned char>(from[i])];
    if (from_places_[i] + Single(glyphs, from[i], font).width <= keep || ink_top >= ink_bottom) continue;
    top = std::min(top, ink_top);
    bottom = std::max(bottom, ink_bottom);
  }
  for (std::size_t i = 0; i < to.size(); ++i) {
    const CaptionImage& g = Single(glyphs, to[i], font);
    const int x = to_places_[i];
    const int skip = std::max(keep - x, 0);
    if (skip >= g.width) continue;
    const auto [ink_top, ink_bottom] = glyphs.ink[static_cast<unsigned char>(to[i])];
    if (ink_top < ink_bottom) {
      top = std::min(top, ink_top);
      bottom = std::max(bottom, ink_bottom);
    }
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* src = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
      std::uint8_t* dst = image.coverage.data() + static_cast<std::size_t>(y) * width + x;
      for (int c = skip; c < g.width; ++c) dst[c] |= src[c];
    }
  }
  if (top >= bottom) return {};
  return Rect::FromEdges(keep, top, std::max(width, from_width), bottom);
}

}  // namespace platform
