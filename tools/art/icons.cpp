// art_icons: draws the program's icon -- the ferryman in his boat on the river, the same
// drawing as on the play field -- at every size a desktop or a browser asks for, into the
// given folder:
//
//   16.png 24.png 32.png 48.png 64.png 128.png 256.png   full colour, RGBA
//   192.png 512.png                                       the same for a web app's manifest
//   maskable-180.png maskable-512.png                     full bleed, for shapes a phone cuts
//   favicon.ico                                           16, 32 and 48 as PNG in one file
//   scalable.svg                                          the same picture as vectors
//   symbolic.svg                                          a one-colour outline for panels
//
//   art_icons <icons-dir>
//
// Every run writes the same bytes.
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cairo_handles.h"
#include "figures_draw.h"

namespace art {
namespace {

// The icon is designed on a 256-unit square.
constexpr double kDesign = 256;
constexpr int kPngSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
// Full-bleed pictures: 512 for a web app's manifest, 180 for an Apple home screen.
constexpr int kMaskableSizes[] = {180, 512};
constexpr int kFaviconSizes[] = {16, 32, 48};
// The part of a full-bleed icon that every shape a platform cuts from it keeps: the
// circle of this diameter, as a share of the side, around the centre.
constexpr double kSafeCircle = 0.8;

void Rgb(cairo_t* cr, int r, int g, int b, double a = 1.0) {
  cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

void RoundedSquare(cairo_t* cr, double x, double y, double size, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + size - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + size - radius, y + size - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + size - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Small sizes come closer to the man and lose the sun, the tile's frame and the ripples:
// a 16-pixel icon is the straw hat, the white robe against a deeper sky and the brown hull.
struct Detail {
  double tile_margin;  // design units between the tile and the icon's edge
  bool rounded;        // a rounded tile; a square one reaches past the edges
  double frame;        // width of the tile's dark frame
  bool ripples;
  bool sun;
  double scale;  // of the figure, whose hat tip goes to (hat_x, top)
  double hat_x, top;
  double river_top;
  int sky_top[3], sky_bottom[3];
};

Detail DetailFor(double pixels) {
  if (pixels <= 24) return {0, true, 0, false, false, 2.3, 132, 14, 206, {52, 128, 206}, {128, 190, 236}};
  const Detail large{10, true, 5, true, true, 1.62, 150, 40, 178, {120, 190, 240}, {214, 238, 250}};
  if (pixels <= 48) {
    Detail d = large;
    d.tile_margin = 6;
    d.frame = 8;
    d.sun = false;
    d.scale = 1.9;
    d.hat_x = 140;
    d.top = 26;
    d.river_top = 196;
    d.sky_top[0] = 90;
    d.sky_top[1] = 164;
    d.sky_top[2] = 226;
    return d;
  }
  return large;
}

// The tile: a sky over a river, and the man in his boat, seen from close enough that his
// hat and robe fill the middle of the tile and the bow runs off its left side.
void Scene(cairo_t* cr, const Detail& d) {
  const double x0 = d.tile_margin, size = kDesign - 2 * d.tile_margin;
  const double radius = size * 0.19;
  const double river_top = d.river_top;
  const double left = std::min(0.0, x0);  // where the river and the ripples begin

  cairo_save(cr);
  if (d.rounded) {
    RoundedSquare(cr, x0, x0, size, radius);
  } else {
    cairo_rectangle(cr, x0, x0, size, size);
  }
  cairo_clip(cr);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, x0, 0, river_top);
  cairo_pattern_add_color_stop_rgb(sky, 0, d.sky_top[0] / 255.0, d.sky_top[1] / 255.0, d.sky_top[2] / 255.0);
  cairo_pattern_add_color_stop_rgb(sky, 1, d.sky_bottom[0] / 255.0, d.sky_bottom[1] / 255.0, d.sky_bottom[2] / 255.0);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  if (d.sun) {  // low, behind the man's shoulder
    Rgb(cr, 255, 226, 120);
    cairo_arc(cr, 64, 72, 30, 0, 2 * M_PI);
    cairo_fill(cr);
  }

  Rgb(cr, 62, 126, 200);
  cairo_rectangle(cr, left, river_top, kDesign - 2 * left, kDesign - left - river_top);
  cairo_fill(cr);
  if (d.ripples) {
    Rgb(cr, 170, 212, 244);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double rows[][3] = {{206, 20, 2}, {228, 0, 3}};  // y, first x, count
    for (const auto& row : rows) {
      for (int i = left < 0 ? -1 : 0; i < static_cast<int>(row[2]) + 3; ++i) {
        const double x = row[1] + i * 70;
        cairo_move_to(cr, x, row[0]);
        cairo_curve_to(cr, x + 10, row[0] - 7, x + 22, row[0] - 7, x + 32, row[0]);
      }
    }
    cairo_stroke(cr);
  }

  // The figure's design units: hat tip at (181, 0), stern at x 224, waterline at y 94.
  cairo_save(cr);
  cairo_translate(cr, d.hat_x - 181 * d.scale, d.top);
  cairo_scale(cr, d.scale, d.scale);
  DrawBoatWithMan(cr);
  cairo_restore(cr);
  cairo_restore(cr);

  if (d.frame > 0) {
    RoundedSquare(cr, x0 + d.frame / 2, x0 + d.frame / 2, size - d.frame, radius - d.frame / 2);
    Rgb(cr, 30, 62, 104);
    cairo_set_line_width(cr, d.frame);
    cairo_stroke(cr);
  }
}

// The full-bleed icon: the large tile's scene shrunk into the safe circle, its sky and
// river grown to fill the whole square, with no frame: the man, the boat's stern and the
// sun stay inside the circle whatever shape is cut.
void BleedScene(cairo_t* cr) {
  Detail d = DetailFor(kDesign);
  d.tile_margin = -kDesign * (1 / kSafeCircle - 1) / 2;  // the square's edges once shrunk
  d.rounded = false;
  d.frame = 0;
  cairo_translate(cr, kDesign / 2, kDesign / 2);
  cairo_scale(cr, kSafeCircle, kSafeCircle);
  cairo_translate(cr, -kDesign / 2, -kDesign / 2);
  Scene(cr, d);
}

// The symbolic icon, on a 16-unit square: hat, head, robe, oar, hull and one wave, in a
// single colour that themes recolour.
void Symbol(cairo_t* cr) {
  Rgb(cr, 46, 52, 54);
  // Hat: a wide cone with its brim below.
  cairo_move_to(cr, 9.5, 0.5);
  cairo_line_to(cr, 14, 4);
  cairo_line_to(cr, 5, 4);
  cairo_close_path(cr);
  // Head, between brim and robe.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 9.5, 5.6, 1.3, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Robe: shoulders down to the seat.
  cairo_move_to(cr, 7.5, 7.4);
  cairo_line_to(cr, 11.8, 7.4);
  cairo_line_to(cr, 12.8, 9.6);
  cairo_line_to(cr, 7, 9.6);
  cairo_close_path(cr);
  // Hull: a long crescent, the stern higher than the bow.
  cairo_move_to(cr, 0.5, 9);
  cairo_curve_to(cr, 2, 10.4, 3.5, 10.6, 5, 10.6);
  cairo_line_to(cr, 12.5, 10.6);
  cairo_curve_to(cr, 13.8, 10.6, 14.8, 9.8, 15.5, 8.5);
  cairo_curve_to(cr, 15.3, 11.2, 14, 13, 12, 13);
  cairo_line_to(cr, 4, 13);
  cairo_curve_to(cr, 2.2, 13, 1, 11.4, 0.5, 9);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The oar, from his hands down into the water.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 8, 8);
  cairo_line_to(cr, 4.2, 11.8);
  cairo_stroke(cr);
  // One wave under the hull.
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 1, 15);
  for (int i = 0; i < 3; ++i) {
    const double x = 1 + i * 4.67;
    cairo_curve_to(cr, x + 1.2, 14, x + 3.5, 14, x + 4.67, 15);
  }
  cairo_stroke(cr);
}

bool Check(cairo_surface_t* s, const std::string& path) {
  const cairo_status_t st = cairo_surface_status(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "art_icons: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(st));
    return false;
  }
  return true;
}

template <typename Draw>
bool WritePngIcon(const std::string& path, int pixels, Draw draw) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels));
  {
    Context c(cairo_create(s.get()));
    cairo_scale(c.get(), pixels / kDesign, pixels / kDesign);
    draw(c.get());
    if (cairo_status(c.get()) != CAIRO_STATUS_SUCCESS) return Check(s.get(), path);
  }
  cairo_surface_flush(s.get());
  const cairo_status_t st = cairo_surface_write_to_png(s.get(), path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "art_icons: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(st));
    return false;
  }
  return true;
}

template <typename Draw>
bool WriteSvgIcon(const std::string& path, double size, Draw draw) {
  Surface s(cairo_svg_surface_create(path.c_str(), size, size));
  cairo_svg_surface_set_document_unit(s.get(), CAIRO_SVG_UNIT_PX);
  {
    Context c(cairo_create(s.get()));
    draw(c.get());
  }
  cairo_surface_finish(s.get());
  return Check(s.get(), path);
}

// An icon file of the PNG pictures already written for the given sizes, each stored as
// PNG (every browser reads those), the smallest first.
bool WriteFavicon(const std::string& dir) {
  std::vector<std::vector<char>> pictures;
  for (int pixels : kFaviconSizes) {
    std::ifstream in(dir + "/" + std::to_string(pixels) + ".png", std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || pictures.back().empty()) {
      std::fprintf(stderr, "art_icons: cannot read back %d.png\n", pixels);
      return false;
    }
  }
  std::vector<char> out;
  const auto put = [&out](std::uint32_t value, int bytes) {  // little-endian
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
  };
  const std::uint32_t count = pictures.size();
  put(0, 2);
  put(1, 2);  // an icon, not a cursor
  put(count, 2);
  std::uint32_t offset = 6 + 16 * count;
  for (std::uint32_t i = 0; i < count; ++i) {
    put(kFaviconSizes[i], 1);
    put(kFaviconSizes[i], 1);
    put(0, 2);   // no palette
    put(1, 2);   // planes
    put(32, 2);  // bits a pixel
    put(pictures[i].size(), 4);
    put(offset, 4);
    offset += pictures[i].size();
  }
  for (const std::vector<char>& picture : pictures) out.insert(out.end(), picture.begin(), picture.end());
  const std::string path = dir + "/favicon.ico";
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file.flush()) {
    std::fprintf(stderr, "art_icons: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

int Run(const std::string& dir) {
  bool ok = true;
  for (int pixels : kPngSizes) {
    ok &= WritePngIcon(dir + "/" + std::to_string(pixels) + ".png", pixels,
                       [pixels](cairo_t* cr) { Scene(cr, DetailFor(pixels)); });
  }
  for (int pixels : kMaskableSizes) {
    ok &= WritePngIcon(dir + "/maskable-" + std::to_string(pixels) + ".png", pixels, BleedScene);
  }
  ok &= ok && WriteFavicon(dir);
  ok &= WriteSvgIcon(dir + "/scalable.svg", kDesign, [](cairo_t* cr) { Scene(cr, DetailFor(kDesign)); });
  ok &= WriteSvgIcon(dir + "/symbolic.svg", 16, Symbol);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace art

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_icons <icons-dir>\n");
    return 2;
  }
  std::error_code err;
  if (!std::filesystem::is_directory(argv[1], err)) {
    std::fprintf(stderr, "art_icons: %s is not a folder\n", argv[1]);
    return 1;
  }
  return art::Run(argv[1]);
}
