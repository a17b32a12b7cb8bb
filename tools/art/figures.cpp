// art_figures: draws the figure sheets of the play field -- sprite.png (normal colours),
// sprite1.png (highlight colours) and mask.png (silhouettes) -- into the given folder.
//
// Each figure is drawn with antialiasing on a transparent surface, and its coverage is
// cut at one half into a hard silhouette. Every silhouette pixel keeps the figure's own
// colour (coverage divided out), so a stamped figure has no light fringe from the white
// sheet. The drawing is scaled until its silhouette has exactly the size the game's cell
// layout needs, then placed with its leftmost pixel in cell column 5 and its lowest pixel
// in cell row 93; the right-facing figures are pixel mirrors of the left-facing ones.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cairo_handles.h"
#include "figures_curve.h"
#include "figures_draw.h"
#include "png_write.h"

namespace art {
namespace {

constexpr int kSheetWidth = 584;
constexpr int kSheetHeight = 368;
constexpr int kArtLeft = 5;     // cell column of every figure's leftmost pixel
constexpr int kArtBottom = 93;  // cell row of every figure's lowest pixel

using DrawFn = void (*)(cairo_t*);

struct FigureArt {
  const char* name;
  DrawFn draw;
  int width;  // silhouette size in sheet pixels
  int height;
};

constexpr FigureArt kWolfAttacking{"attacking wolf", DrawWolfAttacking, 115, 79};
constexpr FigureArt kWolfSeated{"seated wolf", DrawWolfSeated, 95, 92};
constexpr FigureArt kSheepEating{"eating sheep", DrawSheepEating, 96, 73};
constexpr FigureArt kSheepStanding{"standing sheep", DrawSheepStanding, 80, 62};
constexpr FigureArt kCabbage{"cabbage", DrawCabbage, 57, 46};
constexpr FigureArt kBoat{"boat with the man", DrawBoatWithMan, 225, 94};

struct CellArt {
  int cellX;
  int cellY;
  const FigureArt* art;
  bool mirrored;  // facing right
};

constexpr std::array<CellArt, 11> kCells{{
    {26, 14, &kWolfAttacking, false},
    {169, 14, &kWolfAttacking, true},
    {312, 14, &kWolfSeated, false},
    {455, 14, &kWolfSeated, true},
    {26, 134, &kSheepEating, false},
    {169, 134, &kSheepEating, true},
    {312, 134, &kSheepStanding, false},
    {455, 134, &kSheepStanding, true},
    {26, 254, &kBoat, false},
    {312, 254, &kCabbage, false},
    {455, 254, &kCabbage, true},
}};

// A figure cut to its silhouette's bounding box.
struct Silhouette {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // colour of each pixel inside, white elsewhere
  std::vector<bool> inside;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "art_figures: %s\n", message.c_str());
  std::exit(1);
}

// Draws `art` scaled by (sx, sy) and shifted by a fraction of a pixel, and cuts out the
// silhouette: pixels covered at least half.
Silhouette Render(const FigureArt& art, double sx, double sy, double shift) {
  const int margin = 24;
  const int w = static_cast<int>(art.width * 1.6) + 2 * margin;
  const int h = static_cast<int>(art.height * 1.6) + 2 * margin;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  cairo_translate(cr, margin + shift, margin + shift);
  cairo_scale(cr, sx, sy);
  art.draw(cr);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    Fail(std::string("cairo failed drawing the ") + art.name);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());

  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  auto pixel = [&](int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, data + y * stride + x * 4, 4);
    return p;
  };
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((pixel(x, y) >> 24) >= 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  Silhouette out;
  if (right < 0) return out;
  if (left == 0 || top == 0 || right == w - 1 || bottom == h - 1) {
    Fail(std::string("the ") + art.name + " runs off its drawing surface");
  }
  out.width = right - left + 1;
  out.height = bottom - top + 1;
  out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3, 255);
  out.inside.assign(static_cast<std::size_t>(out.width) * out.height, false);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const std::uint32_t p = pixel(left + x, top + y);
      const std::uint32_t a = p >> 24;
      if (a < 128) continue;
      const std::size_t i = static_cast<std::size_t>(y) * out.width + x;
      out.inside[i] = true;
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t premultiplied = (p >> (16 - 8 * c)) & 0xFF;  // R, G, B
        out.rgb[i * 3 + c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a));
      }
    }
  }
  return out;
}

// Finds a scale at which the silhouette has exactly the required size. Width grows with
// the horizontal scale and height with the vertical one, so each is found by halving an
// interval; the two are refined in turn, since each nudges the other by a pixel at most.
Silhouette Fit(const FigureArt& art) {
  for (double shift : {0.0, 0.31, 0.57, 0.83}) {
    double sx = 1.0, sy = 1.0;
    for (int round = 0; round < 6; ++round) {
      for (int axis = 0; axis < 2; ++axis) {
        double lo = 0.5, hi = 2.0;
        double& s = axis == 0 ? sx : sy;
        const int target = axis == 0 ? art.width : art.height;
        for (int step = 0; step < 60; ++step) {
          const Silhouette trial = Render(art, sx, sy, shift);
          const int size = axis == 0 ? trial.width : trial.height;
          if (size == target) break;
          (size < target ? lo : hi) = s;
          s = (lo + hi) / 2;
        }
      }
      Silhouette result = Render(art, sx, sy, shift);
      if (result.width == art.width && result.height == art.height) return result;
    }
  }
  Fail(std::string("cannot fit the ") + art.name + " to " + std::to_string(art.width) + "x" +
       std::to_string(art.height));
}

struct Sheets {
  RgbImage normal;
  RgbImage highlight;
  IndexedImage mask;
};

Sheets BuildSheets() {
  Sheets sheets;
  const std::size_t pixels = static_cast<std::size_t>(kSheetWidth) * kSheetHeight;
  sheets.normal = {kSheetWidth, kSheetHeight, std::vector<std::uint8_t>(pixels * 3, 255)};
  sheets.mask = {kSheetWidth,
                 kSheetHeight,
                 std::vector<std::uint8_t>(pixels, 1),
                 {0, 0, 0, 255, 255, 255}};  // index 0 black (figure), 1 white
  std::vector<const FigureArt*> fitted;
  std::vector<Silhouette> silhouettes;
  for (const CellArt& cell : kCells) {
    std::size_t k = 0;
    while (k < fitted.size() && fitted[k] != cell.art) ++k;
    if (k == fitted.size()) {
      fitted.push_back(cell.art);
      silhouettes.push_back(Fit(*cell.art));
    }
    const Silhouette& s = silhouettes[k];
    const int x0 = cell.cellX + kArtLeft;
    const int y0 = cell.cellY + kArtBottom - s.height + 1;
    if (x0 + s.width > kSheetWidth || y0 < 0 || y0 + s.height > kSheetHeight) {
      Fail(std::string("the ") + cell.art->name + " does not fit on the sheet");
    }
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        const int from = y * s.width + (cell.mirrored ? s.width - 1 - x : x);
        if (!s.inside[from]) continue;
        const std::size_t to = static_cast<std::size_t>(y0 + y) * kSheetWidth + (x0 + x);
        if (sheets.mask.index[to] == 0) {
          Fail(std::string("the ") + cell.art->name + " overlaps another figure");
        }
        sheets.mask.index[to] = 0;
        for (int c = 0; c < 3; ++c) sheets.normal.rgb[to * 3 + c] = s.rgb[from * 3 + c];
      }
    }
  }
  sheets.highlight = sheets.normal;
  for (std::uint8_t& v : sheets.highlight.rgb) v = kHighlightCurve[v];
  return sheets;
}

}  // namespace
}  // namespace art

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_figures <assets-dir>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const art::Sheets sheets = art::BuildSheets();
  std::string error;
  if (!art::WriteRgbPng(dir + "/sprite.png", sheets.normal, error) ||
      !art::WriteRgbPng(dir + "/sprite1.png", sheets.highlight, error) ||
      !art::WriteIndexedPng(dir + "/mask.png", sheets.mask, error)) {
    std::fprintf(stderr, "art_figures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
