// Label captions: text in a face, size and weight, as coverage to blend in the label's colour.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"

struct FT_FaceRec_;

namespace platform {

// Renders text with the built-in substitute for the font's face. "MS Sans Serif" is drawn
// with a sans face and "Traditional Arabic" with a serif face, both embedded in the
// program; sizes are in points at 96 dots per inch. Empty or unrenderable text gives an
// empty image.
CaptionImage RenderCaption(const std::string& text, const Font& font);

// A glyph as the renderer loads and draws it, once.
struct CaptionGlyph {
  long advance = 0;               // 26.6, hinted: how far the pen moves on
  int box_left = 0, box_top = 0;  // the box the loader set for rendering to fill, from the pen
  int box_width = 0, box_rows = 0;
  int left = 0, top = 0;  // the rendered coverage and where it goes, from the pen
  int width = 0, rows = 0;
  std::vector<std::uint8_t> coverage;  // width x rows, empty where nothing was rendered
};

// The face a font is drawn with at the font's size, with the renderer's own glyphs and
// kerning: what lays a line out exactly as RenderCaption does. RenderCaption's line: each
// glyph at the pen's whole pixel, the pen moved on by the advance and, between two glyphs
// the font has, their kerning; the image spans the glyphs' boxes, the pen's start and end,
// and the ascent to the descent.
class CaptionFace {
 public:
  // The face of font, opened on first use and kept for the program's life; null when the
  // embedded font cannot be opened at that size.
  static CaptionFace* Of(const Font& font);

  long Ascent() const { return ascent_; }  // whole pixels above the baseline
  long Height() const { return height_; }  // whole pixels from the ascent to the descent
  // The glyph index of a code point; 0 when the font has none.
  unsigned Index(char32_t c) const;
  // The glyph at index, loaded and rendered the first time; null when the font cannot give it.
  const CaptionGlyph* Glyph(unsigned index);
  // How far the pen moves between two glyphs beyond the first one's advance, in 26.6.
  long Kerning(unsigned previous, unsigned index) const;

  explicit CaptionFace(FT_FaceRec_* face);
  CaptionFace(const CaptionFace&) = delete;
  CaptionFace& operator=(const CaptionFace&) = delete;
  ~CaptionFace();

 private:
  FT_FaceRec_* face_;
  long ascent_ = 0, height_ = 0;
  std::map<unsigned, CaptionGlyph> glyphs_;  // the clock draws the same few digits again and again
};

}  // namespace platform
