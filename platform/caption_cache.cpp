// The caption cache over the font renderer.
#include "platform/caption_cache.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

}  // namespace

CaptionImage CaptionCache::Draw(const std::string& text, const Font& font) {
  ++renders_;
  return RenderCaption(text, font);
}

const CaptionImage& CaptionCache::Single(Glyphs& glyphs, char c, const Font& font) {
  auto it = glyphs.single.find(c);
  if (it == glyphs.single.end()) it = glyphs.single.emplace(c, Draw(std::string(1, c), font)).first;
  return it->second;
}

int CaptionCache::Advance(Glyphs& glyphs, char a, char b, const Font& font) {
  const auto key = std::make_pair(a, b);
  if (auto it = glyphs.advance.find(key); it != glyphs.advance.end()) return it->second;
  const CaptionImage& first = Single(glyphs, a, font);
  const CaptionImage& second = Single(glyphs, b, font);
  const CaptionImage pair = Draw(std::string{a, b}, font);
  // The second glyph ends the pair's image: that gives its place. A kerned pair is drawn
  // whole, since kerning may move later glyphs by fractions of a pixel that add up; the
  // first glyph's own advance shows beside a space, which has no ink.
  int advance = pair.width - second.width;
  const CaptionImage& space = Single(glyphs, ' ', font);
  const int own = Draw(std::string{a, ' '}, font).width - space.width;
  if (advance < 0 || space.width == 0 || advance != own ||
      !Same(PutTogether({{&first, 0}, {&second, advance}}), pair)) {
    advance = -1;
  }
  glyphs.advance.emplace(key, advance);
  return advance;
}

CaptionImage CaptionCache::Render(const std::string& text, const Font& font) {
  // Characters outside ASCII take more than a byte: those captions are drawn whole.
  const bool simple = std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
  if (text.empty() || !simple) return Draw(text, font);
  Glyphs& glyphs = fonts_[FontKey{font.face, font.points, font.weight, font.charset}];
  if (text.size() == 1) return Single(glyphs, text[0], font);
  std::vector<Placed> parts;
  parts.reserve(text.size());
  int x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) {
      const int advance = Advance(glyphs, text[i - 1], text[i], font);
      if (advance < 0) return Draw(text, font);
      x += advance;
    }
    parts.push_back({&Single(glyphs, text[i], font), x});
  }
  return PutTogether(parts);
}

}  // namespace platform
