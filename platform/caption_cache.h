// Captions put together from the renderer's glyphs, so that a read-out that changes at
// every tick does not go through the font renderer each time.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/rect.h"

namespace platform {

class CaptionFace;
struct CaptionGlyph;

class CaptionCache {
 public:
  // The caption exactly as RenderCaption draws it. ASCII text is laid out here with the
  // renderer's own glyphs, advances and kerning, so only other text goes to the renderer.
  CaptionImage Render(const std::string& text, const Font& font);

  // Turns image, the caption of `from` as Render drew it, into the caption of `to`, exactly
  // as Render draws it, drawing again only the columns from the first glyph that may
  // differ. Returns where the two images may differ (in image pixels): from that column
  // on, over the rows where the glyphs drawn again have ink; both images whole when the
  // caption had to be drawn anew (nothing alike at the start, or the line's box moved).
  Rect Update(const std::string& from, const std::string& to, const Font& font, CaptionImage& image);

  // How many captions went to the font renderer whole, for benchmarks and tests.
  int Renders() const { return renders_; }

 private:
  static constexpr int kChars = 128;                                                  // laid out here: ASCII only
  static constexpr std::int16_t kUnknown = std::numeric_limits<std::int16_t>::min();  // not asked yet
  static constexpr std::int16_t kFar = kUnknown + 1;  // too far for the table: asked each time

  // What the renderer gives for one font, by character.
  struct Glyphs {
    CaptionFace* face = nullptr;
    std::array<const CaptionGlyph*, kChars> glyph{};  // null until looked up
    std::array<unsigned, kChars> index{};
    std::array<std::pair<int, int>, kChars> ink{};  // rows of the coverage with ink: top, one past the bottom
    // The kerning of the second character after the first, 26.6, by [first * kChars + second].
    std::vector<std::int16_t> kerning = std::vector<std::int16_t>(kChars * kChars, kUnknown);
  };

  // A glyph of a line: where its coverage goes in the image.
  struct Placed {
    const CaptionGlyph* glyph;
    int x, y;  // image pixels of the coverage's top-left
    std::pair<int, int> ink;
  };
  // A line laid out as the renderer lays it.
  struct Line {
    std::vector<Placed> glyphs;
    int min_x = 0, min_y = 0;  // the image's top-left, from the pen's start on the ascent
    int width = 0, height = 0;
  };
  using FontKey = std::tuple<std::string, double, int, int>;

  Glyphs* GlyphsOf(const Font& font);
  // Lays text out into line; false when it is not ASCII or a glyph cannot be had.
  bool Lay(Glyphs& glyphs, const std::string& text, Line& line);
  CaptionImage Whole(const std::string& text, const Font& font);

  std::map<FontKey, std::unique_ptr<Glyphs>> fonts_;
  Glyphs* last_glyphs_ = nullptr;  // of last_font_: a read-out asks for the same font each time
  Font last_font_;
  Line from_, to_;
  int renders_ = 0;
};

}  // namespace platform
