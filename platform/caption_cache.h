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

  // What the renderer gives for a character, as a line is laid out with it.
  struct Char {
    const CaptionGlyph* glyph = nullptr;  // null until looked up
    unsigned index = 0;
    long advance = 0;                            // 26.6
    int box_left = 0, box_width = 0;             // from the pen
    int box_top = 0, box_bottom = 0;             // from the ascent
    int left = 0, top = 0, width = 0, rows = 0;  // the coverage, from the pen and the ascent
    int ink_top = 0, ink_bottom = 0;             // rows of the coverage with ink
    const std::uint8_t* coverage = nullptr;
  };
  // What the renderer gives for one font.
  struct Glyphs {
    CaptionFace* face = nullptr;
    long height = 0;
    std::array<Char, kChars> chars{};
    // The kerning of the second character after the first, 26.6, by [first * kChars + second].
    std::vector<std::int16_t> kerning = std::vector<std::int16_t>(kChars * kChars, kUnknown);
  };

  // A glyph of a line: where the pen puts it, and where its coverage goes in the image.
  struct Placed {
    const Char* ch;
    long pen;  // 26.6
    int x, y;  // image pixels of the coverage's top-left
  };
  // A line laid out as the renderer lays it.
  struct Line {
    std::string text;                // what it is of, in
    const Glyphs* glyphs = nullptr;  // the font it is of; null when it is of nothing
    std::vector<Placed> placed;
    int min_x = 0, min_y = 0;  // the image's top-left, from the pen's start on the ascent
    int width = 0, height = 0;
  };
  using FontKey = std::tuple<std::string, double, int, int>;

  Glyphs* GlyphsOf(const Font& font);
  bool LookUp(Glyphs& glyphs, unsigned char c);
  // Lays text out into line, whose glyphs before `start` are already those of text's;
  // false when it is not ASCII or a glyph cannot be had.
  bool Lay(Glyphs& glyphs, const std::string& text, std::size_t start, Line& line);
  CaptionImage Whole(const std::string& text, const Font& font);
  // Lays out both lines into from_ and to_ and finds what turning one into the other
  // redraws: the columns from keep on, over rows top to bottom. False when the caption is
  // to be drawn anew.
  bool Plan(const std::string& from, const std::string& to, const Font& font);
  int keep_ = 0, top_ = 0, bottom_ = 0;

  std::map<FontKey, std::unique_ptr<Glyphs>> fonts_;
  Glyphs* last_glyphs_ = nullptr;  // of last_font_: a read-out asks for the same font each time
  Font last_font_;
  Line from_, to_;
  int renders_ = 0;
};

}  // namespace platform
