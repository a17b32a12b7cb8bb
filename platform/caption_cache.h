// Captions put together from the captions of their characters, so that a read-out that
// changes at every tick does not go through the font renderer each time.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/rect.h"

namespace platform {

class CaptionCache {
 public:
  // The caption exactly as RenderCaption draws it. Text is put together from the captions
  // of its single characters, each placed where the renderer was seen to place it beside
  // the one before (a glyph may reach over its neighbour); text with a kerned pair, or a
  // pair that does not draw as its two glyphs so placed, is drawn whole by the renderer.
  CaptionImage Render(const std::string& text, const Font& font);

  // Turns image, the caption of `from` as Render drew it, into the caption of `to`, exactly
  // as Render draws it, drawing again only the columns from the first character that
  // differs. Returns where the two images may differ (in image pixels): from that column
  // on, over the rows where the glyphs drawn again have ink; both images whole when the
  // caption had to be drawn anew.
  Rect Update(const std::string& from, const std::string& to, const Font& font, CaptionImage& image);

  // How many times the font renderer was asked, for benchmarks and tests.
  int Renders() const { return renders_; }

 private:
  static constexpr int kChars = 128;                                                  // put together from ASCII only
  static constexpr std::int16_t kUnknown = std::numeric_limits<std::int16_t>::min();  // not measured yet
  static constexpr std::int16_t kNone = -1;                                           // a pair drawn whole
  struct Glyphs {
    std::array<std::optional<CaptionImage>, kChars> single;
    std::array<std::pair<int, int>, kChars> ink;  // the rows of each single's ink: top, one past the bottom
    // Of the second character from the first, by [first * kChars + second].
    std::vector<std::int16_t> advance = std::vector<std::int16_t>(kChars * kChars, kUnknown);
  };
  using FontKey = std::tuple<std::string, double, int, int>;

  CaptionImage Draw(const std::string& text, const Font& font);
  Glyphs& GlyphsOf(const Font& font);
  const CaptionImage& Single(Glyphs& glyphs, char c, const Font& font);
  int Advance(Glyphs& glyphs, char a, char b, const Font& font);
  // Where each character of text is put, into places; false when text is drawn whole.
  bool Place(Glyphs& glyphs, const std::string& text, const Font& font, std::vector<int>& places);

  std::map<FontKey, std::unique_ptr<Glyphs>> fonts_;
  Glyphs* last_glyphs_ = nullptr;  // of last_font_: a read-out asks for the same font each time
  std::optional<Font> last_font_;
  std::vector<int> from_places_, to_places_;
  int renders_ = 0;
};

}  // namespace platform
