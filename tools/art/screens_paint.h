// Painting helpers shared by the screen pictures: cairo handles, fonts from fixed
// font files, text placement, the menu lettering, the figure sheets and PNG output.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cairo_handles.h"

namespace art {

// A pixel rectangle; right() and bottom() are the last columns and rows inside it.
struct Rect {
  int x, y, w, h;
  int right() const { return x + w - 1; }
  int bottom() const { return y + h - 1; }
};

struct Rgb {
  double r, g, b;
};
Rgb Rgb8(int r, int g, int b);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

Surface NewSurface(cairo_format_t format, int w, int h);
Context NewContext(cairo_surface_t* s);

// Writes the surface as PNG (8-bit RGB for RGB24 surfaces, RGBA for ARGB32).
// Returns false and prints the reason when the file cannot be written.
bool WritePng(cairo_surface_t* s, const std::string& path);

// Fonts come from fixed TrueType files, so every machine draws the same pixels.
class FontBook {
 public:
  FontBook();
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // Loads the face once; returns nullptr (after printing why) when the file is unusable.
  cairo_font_face_t* Face(const std::string& path);
  bool ok() const { return ok_; }

 private:
  void* library_ = nullptr;  // FT_Library, kept opaque to spare users the FreeType headers
  std::vector<std::pair<std::string, cairo_font_face_t*>> faces_;
  bool ok_ = true;
};

inline constexpr const char* kSansBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
inline constexpr const char* kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline constexpr const char* kSerifBold = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";
inline constexpr const char* kSerifItalic = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf";

struct Ink {
  double x_bearing, y_bearing, width, height, x_advance;
};

// Selects face and size (unhinted, so the outlines scale smoothly) on the context.
void UseFont(cairo_t* cr, cairo_font_face_t* face, double size);
Ink MeasureInk(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text);

// Largest size (up to max_size) whose ink fits inside the box; the returned origin
// centres the ink in the box.
struct Placement {
  double size, x, y;
};
Placement FitInk(cairo_t* cr, cairo_font_face_t* face, const std::string& text, double bx, double by, double bw,
                 double bh, double max_size);

// Text filled in one colour and outlined in another, the outline drawn first so the
// letters keep their full width. With crisp set, no pixel is blended: each one is
// exactly the fill or the outline colour, which the menu tint depends on.
void OutlinedText(cairo_t* cr, cairo_font_face_t* face, const Placement& at, const std::string& text, Rgb fill,
                  Rgb outline, double outline_width, bool crisp);

// A menu entry: yellow letters with a red outline, aliased, fitted inside the box
// with a margin so no letter pixel leaves it.
void MenuWord(cairo_t* cr, cairo_font_face_t* face, const std::string& text, Rect box, double max_size);

// Word-wrapped paragraph in the current source colour; returns the y below the last line.
double Paragraph(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double x, double y,
                 double width, double line_height);

// A tiny deterministic generator for scattered detail (grass, ripples, clouds).
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  double Next();  // in [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// The figure sheets made by the figure generator: the normal sheet and its mask.
// When they are missing the screens draw stand-in shapes instead.
class FigureSheets {
 public:
  bool Load(const std::string& dir);
  bool loaded() const { return sprite_ != nullptr; }
  // Copies the figure pixels (mask black) of the cell onto the surface at (x, y).
  void Stamp(cairo_surface_t* dst, int cell_x, int cell_y, int w, int h, int x, int y) const;

 private:
  Surface sprite_;
  Surface mask_;
};

}  // namespace art
