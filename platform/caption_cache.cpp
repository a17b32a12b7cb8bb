// The caption cache over the font renderer.
#include "platform/caption_cache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/caption.h"

namespace platform {
namespace {

// The images one after another, left to right; empty when they differ in height or one
// of them is empty.
CaptionImage SideBySideImage(const std::vector<const CaptionImage*>& parts) {
  CaptionImage out;
  for (const CaptionImage* p : parts) {
    if (p->width == 0 || p->height == 0 || p->height != parts.front()->height) return {};
    out.width += p->width;
  }
  out.height = parts.front()->height;
  out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
  std::uint8_t* to = out.coverage.data();
  for (int y = 0; y < out.height; ++y) {
    for (const CaptionImage* p : parts) {
      std::memcpy(to, p->coverage.data() + static_cast<std::size_t>(y) * p->width, static_cast<std::size_t>(p->width));
      to += p->width;
    }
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

bool CaptionCache::SideBySide(Glyphs& glyphs, char a, char b, const Font& font) {
  const auto key = std::make_pair(a, b);
  if (auto it = glyphs.side_by_side.find(key); it != glyphs.side_by_side.end()) return it->second;
  const CaptionImage joined = SideBySideImage({&Single(glyphs, a, font), &Single(glyphs, b, font)});
  const bool same = joined.width > 0 && Same(joined, Draw(std::string{a, b}, font));
  glyphs.side_by_side.emplace(key, same);
  return same;
}

CaptionImage CaptionCache::Render(const std::string& text, const Font& font) {
  // Characters outside ASCII take more than a byte: those captions are drawn whole.
  const bool simple = std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
  if (text.empty() || !simple) return Draw(text, font);
  Glyphs& glyphs = fonts_[FontKey{font.face, font.points, font.weight, font.charset}];
  if (text.size() == 1) return Single(glyphs, text[0], font);
  std::vector<const CaptionImage*> parts;
  parts.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && !SideBySide(glyphs, text[i - 1], text[i], font)) return Draw(text, font);
    parts.push_back(&Single(glyphs, text[i], font));
  }
  return SideBySideImage(parts);
}

}  // namespace platform
