// Painting helpers shared by the screen pictures.
#include "screens_paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace art {

// Paints text and figure cells onto cairo surfaces and reports failures on stderr. FontBook turns
// font files into cairo faces, which the text helpers select through UseFont. FitInk works out a
// size and origin from MeasureInk, and OutlinedText draws at that placement; MenuWord chains the
// two. FigureSheets bypasses cairo drawing and copies pixels directly, so Stamp does nothing until
// Load has succeeded.
Rgb Rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Surface NewSurface(cairo_format_t format, int w, int h) { return Surface(cairo_image_surface_create(format, w, h)); }

Context NewContext(cairo_surface_t* s) { return Context(cairo_create(s)); }

bool WritePng(cairo_surface_t* s, const std::string& path) {
  cairo_surface_flush(s);
  const cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "art_screens: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(st));
    return false;
  }
  return true;
}

namespace {
// Cairo identifies user data by the key's address, so the contents don't matter but the object
// must be static.
const cairo_user_data_key_t kFtFaceKey{};
void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }
}  // namespace

FontBook::FontBook() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    std::fprintf(stderr, "art_screens: FreeType failed to start\n");
    ok_ = false;
  }
  library_ = lib;
}

// Contexts that use these faces must be gone first, because the cairo reset below expects no live
// cairo objects.
FontBook::~FontBook() {
  for (auto& [path, face] : faces_) cairo_font_face_destroy(face);
  faces_.clear();
  // Drop cairo's font caches so that every FreeType face is done before the library.
  cairo_debug_reset_static_data();
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

cairo_font_face_t* FontBook::Face(const std::string& path) {
  // Failed loads are not remembered, so asking again for a bad path retries it and prints again,
  // and ok_ stays false.
  for (auto& [p, face] : faces_)
    if (p == path) return face;
  if (library_ == nullptr) return nullptr;
  FT_Face ft = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &ft) != 0) {
    std::fprintf(stderr, "art_screens: cannot load font %s (install fonts-liberation2)\n", path.c_str());
    ok_ = false;
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  // Ties the FreeType face to the cairo face: DoneFace runs when cairo drops its last reference,
  // which may be later than our own destroy call.
  if (cairo_font_face_set_user_data(face, &kFtFaceKey, ft, DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    // The callback was not attached, so the FreeType face has to be released by hand, after the
    // cairo face that uses it.
    FT_Done_Face(ft);
    ok_ = false;
    return nullptr;
  }
  faces_.emplace_back(path, face);
  return face;
}

void UseFont(cairo_t* cr, cairo_font_face_t* face, double size) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
}

Ink MeasureInk(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text) {
  UseFont(cr, face, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
}

// Measures at size 100 and scales linearly, which works because UseFont turns hinting off. For a
// 200 by 40 box and reference ink of 400 by 100, the width allows 50 and the height 40, so the
// size is 40 if max_size permits. Text without ink, such as a space, skips both divisions and
// keeps max_size.
Placement FitInk(cairo_t* cr, cairo_font_face_t* face, const std::string& text, double bx, double by, double bw,
                 double bh, double max_size) {
  const Ink ref = MeasureInk(cr, face, 100.0, text);
  double size = max_size;
  if (ref.width > 0) size = std::min(size, 100.0 * bw / ref.width);
  if (ref.height > 0) size = std::min(size, 100.0 * bh / ref.height);
  const Ink ink = MeasureInk(cr, face, size, text);
  // Bearings run from the text origin to the ink's edge, so subtracting them centres the visible
  // ink, not the origin.
  const double x = bx + (bw - ink.width) / 2 - ink.x_bearing;
  const double y = by + (bh - ink.height) / 2 - ink.y_bearing;
  return {size, x, y};
}

void OutlinedText(cairo_t* cr, cairo_font_face_t* face, const Placement& at, const std::string& text, Rgb fill,
                  Rgb outline, double outline_width, bool crisp) {
  cairo_save(cr);
  cairo_set_antialias(cr, crisp ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  UseFont(cr, face, at.size);
  // The path is not part of what cairo_save keeps, so a leftover one would be stroked and filled
  // with the letters.
  cairo_new_path(cr);
  cairo_move_to(cr, at.x, at.y);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, outline_width);
  SetColour(cr, outline);
  // The stroke straddles the contour; preserving the path lets the fill cover its inner half,
  // leaving outline_width / 2 visible outside.
  cairo_stroke_preserve(cr);
  SetColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void MenuWord(cairo_t* cr, cairo_font_face_t* face, const std::string& text, Rect box, double max_size) {
  constexpr double kOutline = 3.0;
  // The outline reaches 1.5 pixels past the ink and rounding the origin moves it by up to 0.5,
  // leaving 1 pixel to spare.
  constexpr double kMargin = 3.0;  // room for the outline and the aliased pixel grid
  const Placement at =
      FitInk(cr, face, text, box.x + kMargin, box.y + kMargin, box.w - 2 * kMargin, box.h - 2 * kMargin, max_size);
  // Whole-pixel origins keep the letter shapes identical wherever the word sits.
  const Placement snapped{at.size, std::round(at.x), std::round(at.y)};
  cairo_save(cr);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip(cr);
  OutlinedText(cr, face, snapped, text, Rgb8(255, 255, 0), Rgb8(255, 0, 0), kOutline, true);
  cairo_restore(cr);
}

// Breaks lines greedily, with y as the first baseline. Runs of whitespace, newlines included,
// count as one space. Three lines of height 20 starting at y = 100 return 160; empty text returns
// y unchanged.
double Paragraph(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double x, double y,
                 double width, double line_height) {
  UseFont(cr, face, size);
  std::istringstream words(text);
  std::string word;
  std::string line;
  auto flush = [&] {
    if (line.empty()) return;
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, line.c_str());
    y += line_height;
    line.clear();
  };
  while (words >> word) {
    const std::string trial = line.empty() ? word : line + " " + word;
    cairo_text_extents_t e;
    cairo_text_extents(cr, trial.c_str(), &e);
    // A word wider than the whole line is still placed, alone, and overruns the width.
    if (!line.empty() && e.x_advance > width) {
      flush();
      line = word;
    } else {
      line = trial;
    }
  }
  flush();
  return y;
}

double Scatter::Next() {
  // Unsigned arithmetic wraps modulo 2^32, so a given seed repeats the same sequence on every
  // machine.
  state_ = state_ * 1664525u + 1013904223u;
  // Keeps the top 24 bits, as the low bits of such a generator repeat quickly. Dividing by 2^24
  // stays below 1; seed 0 gives about 0.236 first.
  return (state_ >> 8) / 16777216.0;
}

namespace {
constexpr int kSheetW = 584;
constexpr int kSheetH = 368;

Surface LoadSheet(const std::string& path) {
  Surface s(cairo_image_surface_create_from_png(path.c_str()));
  // Cairo reports a failed read through an error surface, not a null pointer, so the status must
  // be tested.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  if (cairo_image_surface_get_width(s.get()) != kSheetW || cairo_image_surface_get_height(s.get()) != kSheetH) {
    std::fprintf(stderr, "art_screens: %s is not %dx%d; drawing stand-in figures\n", path.c_str(), kSheetW, kSheetH);
    return nullptr;
  }
  return s;
}

std::uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  // The stride counts bytes and may include padding, so the row is found before casting to 32-bit
  // pixels. Callers check the bounds.
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}
}  // namespace

bool FigureSheets::Load(const std::string& dir) {
  Surface sprite = LoadSheet(dir + "/sprite.png");
  Surface mask = LoadSheet(dir + "/mask.png");
  if (!sprite || !mask) {
    std::fprintf(stderr, "art_screens: no usable sprite.png and mask.png in %s; drawing stand-in figures\n",
                 dir.c_str());
    return false;
  }
  // Both sheets are stored together, so loaded() need only test sprite_, and a failed Load leaves
  // earlier sheets in place.
  sprite_ = std::move(sprite);
  mask_ = std::move(mask);
  return true;
}

// Expects a destination with 32-bit pixels. Clipping is per pixel, so a cell may hang over an
// edge: with x = -2 its first two columns are skipped.
void FigureSheets::Stamp(cairo_surface_t* dst, int cell_x, int cell_y, int w, int h, int x, int y) const {
  if (!loaded()) return;
  cairo_surface_flush(dst);
  const int dw = cairo_image_surface_get_width(dst);
  const int dh = cairo_image_surface_get_height(dst);
  unsigned char* data = cairo_image_surface_get_data(dst);
  const int stride = cairo_image_surface_get_stride(dst);
  for (int j = 0; j < h; ++j) {
    const int sy = cell_y + j;
    const int dy = y + j;
    if (sy < 0 || sy >= kSheetH || dy < 0 || dy >= dh) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(data + dy * stride);
    for (int i = 0; i < w; ++i) {
      const int sx = cell_x + i;
      const int dx = x + i;
      if (sx < 0 || sx >= kSheetW || dx < 0 || dx >= dw) continue;
      const std::uint32_t m = PixelAt(mask_.get(), sx, sy);
      if (((m >> 16) & 0xFF) >= 128) continue;  // white mask: not part of the figure
      // Replaces the pixel without blending and forces it opaque, ignoring the sprite's top byte.
      out[dx] = 0xFF000000u | (PixelAt(sprite_.get(), sx, sy) & 0x00FFFFFFu);
    }
  }
  // Cairo must be told about pixels changed behind its back, just as the flush above finished its
  // pending drawing.
  cairo_surface_mark_dirty(dst);
}

}  // namespace art
