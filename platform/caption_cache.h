// Captions put together from the captions of their characters, so that a read-out that
// changes at every tick does not go through the font renderer each time.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/controls.h"

namespace platform {

class CaptionCache {
 public:
  // The caption exactly as RenderCaption draws it. Text is put together from the captions
  // of its single characters, each placed where the renderer was seen to place it beside
  // the one before (a glyph may reach over its neighbour); text with a kerned pair, or a
  // pair that does not draw as its two glyphs so placed, is drawn whole by the renderer.
  CaptionImage Render(const std::string& text, const Font& font);

  // How many times the font renderer was asked, for benchmarks and tests.
  int Renders() const { return renders_; }

 private:
  struct Glyphs {
    std::map<char, CaptionImage> single;
    std::map<std::pair<char, char>, int> advance;  // of the second from the first; -1: none fits
  };
  using FontKey = std::tuple<std::string, double, int, int>;

  CaptionImage Draw(const std::string& text, const Font& font);
  const CaptionImage& Single(Glyphs& glyphs, char c, const Font& font);
  int Advance(Glyphs& glyphs, char a, char b, const Font& font);

  std::map<FontKey, Glyphs> fonts_;
  int renders_ = 0;
};

}  // namespace platform
