// Caption rendering with FreeType over the fonts embedded at build time. Every host uses
// this same code, so the headless screen, the window and the browser's canvas show the
// same letters, pixel for pixel.
//
// The layout is the plain one the captions need: one line, each glyph at the pen's
// whole-pixel position, the pen moved on by the hinted advance plus the pair kerning.
// The image spans from the leftmost ink (or the pen's start) to the rightmost ink (or
// the pen's end), and from the font's ascent above the baseline to its descent below,
// widened where a glyph reaches further. Glyph coverage is FreeType's own 8-bit grey,
// combined where glyphs overlap by taking the bits of both.
#include "platform/caption.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

extern "C" const unsigned char zuzaz_font_sans_bold[], zuzaz_font_sans_bold_end[];
extern "C" const unsigned char zuzaz_font_sans[], zuzaz_font_sans_end[];
extern "C" const unsigned char zuzaz_font_serif_bold[], zuzaz_font_serif_bold_end[];

namespace platform {
namespace {

struct FontData {
  const unsigned char* begin;
  const unsigned char* end;
};

FontData Substitute(const Font& font) {
  const bool bold = font.weight >= 600;
  if (font.face == "Traditional Arabic") return {zuzaz_font_serif_bold, zuzaz_font_serif_bold_end};
  if (bold) return {zuzaz_font_sans_bold, zuzaz_font_sans_bold_end};
  return {zuzaz_font_sans, zuzaz_font_sans_end};
}

// 26.6 fixed point to whole pixels.
constexpr long Floor(long v) { return v >> 6; }  // arithmetic shift: rounds towards -inf
constexpr long Ceil(long v) { return (v + 63) >> 6; }

// Loads and renders a glyph. False when the font cannot give it.
bool Load(FT_Face face, FT_UInt index, CaptionGlyph& g) {
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  g.advance = slot->advance.x;
  g.box_left = slot->bitmap_left;
  g.box_top = slot->bitmap_top;
  g.box_width = static_cast<int>(slot->bitmap.width);
  g.box_rows = static_cast<int>(slot->bitmap.rows);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {  // outline fonts render grey
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.rows = static_cast<int>(bitmap.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
    for (int row = 0; row < g.rows; ++row) {
      const unsigned char* from = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
      std::copy(from, from + g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.width);
    }
  }
  return true;
}

// The library and the faces open at each size live as long as the program; there are
// only a few sizes. They are closed at exit so that the leak checker of the test builds
// finds nothing left behind.
class Faces {
 public:
  ~Faces() {
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
  }

  CaptionFace* Open(const FontData& data, int pixels) {
    const auto key = std::make_pair(data.begin, pixels);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
      const FT_Face face = Load(data, pixels);
      it = faces_.emplace(key, face ? std::make_unique<CaptionFace>(face) : nullptr).first;
    }
    return it->second.get();
  }

 private:
  FT_Face Load(const FontData& data, int pixels) {
    if (!library_ && FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      std::fprintf(stderr, "zuzaz: cannot start the font renderer\n");
      return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, data.begin, static_cast<FT_Long>(data.end - data.begin), 0, &face) != 0) {
      std::fprintf(stderr, "zuzaz: an embedded font cannot be read\n");
      return nullptr;
    }
    SelectUnicode(face);
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixels) * 64, 0, 0) != 0) {
      std::fprintf(stderr, "zuzaz: an embedded font cannot be set to %d pixels\n", pixels);
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  // The full Unicode map where the font has one, else the basic one.
  static void SelectUnicode(FT_Face face) {
    auto pick = [face](auto wanted) {
      for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap m = face->charmaps[i];
        if (wanted(m->platform_id, m->encoding_id)) return FT_Set_Charmap(face, m) == 0;
      }
      return false;
    };
    if (pick([](int p, int e) { return p == 3 && e == 10; })) return;
    pick([](int p, int e) { return (p == 3 && (e == 1 || e == 0)) || (p == 2 && e == 1) || p == 0; });
  }

  FT_Library library_ = nullptr;
  std::map<std::pair<const unsigned char*, int>, std::unique_ptr<CaptionFace>> faces_;
};

// Reads one code point; a byte that does not start a valid sequence stands for U+FFFD.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i++);
  if (b < 0x80) return b;
  int extra = 0;
  char32_t c = 0;
  if ((b & 0xE0) == 0xC0) {
    extra = 1;
    c = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    c = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    c = b & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  return c;
}

struct PlacedGlyph {
  const CaptionGlyph* glyph;
  long pen_x;  // 26.6
};

// Font units to 26.6 pixels along x: the size's scale is first taken to a whole number
// of 1/64 pixels per em, then applied to the value, each step rounded.
long ScaleX(FT_Face face, long units) {
  const std::int64_t upem = face->units_per_EM;
  const std::int64_t em = (static_cast<std::int64_t>(face->size->metrics.x_scale) * upem + (1 << 15)) >> 16;
  const std::int64_t mult = (em << 16) / upem;
  return static_cast<long>((units * mult + (1 << 15)) >> 16);
}

}  // namespace

CaptionFace::CaptionFace(FT_Face face) : face_(face) {
  const FT_Fixed y_scale = face->size->metrics.y_scale;
  ascent_ = Ceil(FT_MulFix(face->ascender, y_scale));
  height_ = Ceil(FT_MulFix(face->ascender - face->descender, y_scale));
}

CaptionFace::~CaptionFace() { FT_Done_Face(face_); }

CaptionFace* CaptionFace::Of(const Font& font) {
  static Faces faces;
  const int pixels = static_cast<int>(std::lround(font.points * 96.0 / 72.0));
  return faces.Open(Substitute(font), pixels);
}

unsigned CaptionFace::Index(char32_t c) const { return FT_Get_Char_Index(face_, c); }

const CaptionGlyph* CaptionFace::Glyph(unsigned index) {
  if (auto it = glyphs_.find(index); it != glyphs_.end()) return &it->second;
  CaptionGlyph g;
  if (!Load(face_, index, g)) return nullptr;
  return &glyphs_.emplace(index, std::move(g)).first->second;
}

long CaptionFace::Kerning(unsigned previous, unsigned index) const {
  if (!FT_HAS_KERNING(face_)) return 0;
  FT_Vector kern{};
  if (FT_Get_Kerning(face_, previous, index, FT_KERNING_UNSCALED, &kern) != 0) return 0;
  return ScaleX(face_, kern.x);
}

CaptionImage RenderCaption(const std::string& text, const Font& font) {
  CaptionImage out;
  if (text.empty()) return out;
  CaptionFace* f = CaptionFace::Of(font);
  if (!f) return out;
  const long ascent = f->Ascent();
  const long height = f->Height();

  // Place the glyphs and find the box that holds them.
  std::vector<PlacedGlyph> glyphs;
  long pen = 0;
  long min_x = 0, max_x = 0, min_y = 0, max_y = height;
  unsigned previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned index = f->Index(NextCodePoint(text, i));
    if (previous && index) pen += f->Kerning(previous, index);
    previous = index;
    const CaptionGlyph* g = f->Glyph(index);
    if (!g) return out;
    const long left = Floor(pen) + g->box_left;
    const long top = ascent - g->box_top;
    min_x = std::min(min_x, left);
    max_x = std::max(max_x, left + g->box_width);
    min_y = std::min(min_y, top);
    max_y = std::max(max_y, top + g->box_rows);
    glyphs.push_back({g, pen});
    pen += g->advance;
  }
  max_x = std::max(max_x, Floor(pen));
  const long width = max_x - min_x;
  if (width <= 0 || max_y - min_y <= 0) return out;

  out.width = static_cast<int>(width);
  out.height = static_cast<int>(max_y - min_y);
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (const PlacedGlyph& p : glyphs) {
    const CaptionGlyph& g = *p.glyph;
    const long x0 = Floor(p.pen_x) + g.left - min_x;
    const long y0 = ascent - g.top - min_y;
    for (int row = 0; row < g.rows; ++row) {
      const long y = y0 + row;
      if (y < 0 || y >= out.height) continue;
      const std::uint8_t* from = g.coverage.data() + static_cast<std::size_t>(row) * g.width;
      std::uint8_t* to = out.coverage.data() + static_cast<std::size_t>(y) * out.width;
      for (int col = 0; col < g.width; ++col) {
        const long x = x0 + col;
        if (x >= 0 && x < out.width) to[x] |= from[col];
      }
    }
  }
  return out;
}

}  // namespace platform
