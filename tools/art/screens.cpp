// art_screens: paints the game's screen pictures, the hand cursor and the two sound
// cues into the assets folder. The program's icon comes from art_icons.
//
//   art_screens <assets-dir> [<sheets-dir>]
//
// The title screen shows figures taken from sprite.png and mask.png, read from
// <sheets-dir> (the assets folder unless given). Every run writes the same bytes.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "cursor.h"
#include "screens_paint.h"
#include "sounds.h"

namespace art {
namespace {

constexpr int kScreenW = 633;
constexpr int kScreenH = 434;

// Where the menu words lie: each word stays inside the hotspot that covers it.
struct MenuEntry {
  const char* text;
  Rect box;
};
constexpr MenuEntry kTitleMenu[] = {
    {"START", {136, 208, 73, 33}},
    {"High Scores", {104, 248, 137, 33}},
    {"more games", {96, 288, 153, 33}},
};
constexpr MenuEntry kInstructionsStart = {"START", {280, 312, 73, 25}};
// One letter size for every entry, the largest that fits the narrow START hotspot.
constexpr double kMenuLetterSize = 21;
constexpr Rect kTimeCaption = {230, 30, 59, 16};

// Cells of the figure sheets shown on the title screen.
struct Figure {
  int cell_x, cell_y, w, h;
};
constexpr Figure kCabbage = {312, 254, 130, 130};
constexpr Figure kEatingSheep = {26, 134, 130, 130};
constexpr Figure kAttackingWolf = {26, 14, 130, 130};
constexpr Figure kBoat = {26, 254, 230, 200};
constexpr int kFigureFootRow = 93;  // the lowest art row of every cell
constexpr int kFigureLeftCol = 5;   // the leftmost art column of every cell

// The shore of the two menu screens.
constexpr double kSandTop = 350;
constexpr double kWaterTop = 392;
constexpr double kFooterTop = 416;

struct Scene {
  Surface surface;
  Context context;
  cairo_t* cr() const { return context.get(); }
};

Scene NewScene(int w, int h) {
  Surface s = NewSurface(CAIRO_FORMAT_RGB24, w, h);
  Context c = NewContext(s.get());
  return {std::move(s), std::move(c)};
}

// ---- shared pieces of the menu screens ----

// Green ground darkening downward. Its red channel stays 0 everywhere: the menu tint
// only touches red, so the ground must not change under it.
void MenuGround(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kScreenH);
  cairo_pattern_add_color_stop_rgb(g, 0.0, 0, 150 / 255.0, 60 / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1.0, 0, 60 / 255.0, 24 / 255.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Short ripple strokes, one for every `area` square pixels of water.
void Waves(cairo_t* cr, double top, double bottom, double x0, double x1, std::uint32_t seed, Rgb colour, double alpha,
           double area = 500.0) {
  Scatter rnd(seed);
  cairo_save(cr);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, colour, alpha);
  const int count = static_cast<int>((x1 - x0) * (bottom - top) / area);
  for (int i = 0; i < count; ++i) {
    const double x = rnd.Range(x0, x1);
    const double y = rnd.Range(top + 3, bottom - 2);
    const double len = rnd.Range(8, 20);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.3, y - 2.5, x + len * 0.7, y - 2.5, x + len, y);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Sand, water and the footer line along the bottom of the title and instructions.
void MenuShore(cairo_t* cr, FontBook& fonts) {
  // Sand with a gently rolling top edge.
  cairo_move_to(cr, 0, kSandTop + 6);
  for (int x = 0; x <= kScreenW; x += 8)
    cairo_line_to(cr, x, kSandTop + 3 * std::sin(x / 37.0) + 2 * std::sin(x / 13.0 + 1));
  cairo_line_to(cr, kScreenW, kWaterTop + 4);
  cairo_line_to(cr, 0, kWaterTop + 4);
  cairo_close_path(cr);
  cairo_pattern_t* sand = cairo_pattern_create_linear(0, kSandTop, 0, kWaterTop);
  cairo_pattern_add_color_stop_rgb(sand, 0, 238 / 255.0, 214 / 255.0, 150 / 255.0);
  cairo_pattern_add_color_stop_rgb(sand, 1, 205 / 255.0, 170 / 255.0, 105 / 255.0);
  cairo_set_source(cr, sand);
  cairo_fill(cr);
  cairo_pattern_destroy(sand);
  Scatter grains(7);
  SetColour(cr, Rgb8(180, 145, 85), 0.6);
  for (int i = 0; i < 260; ++i) {
    cairo_rectangle(cr, std::floor(grains.Range(0, kScreenW)), std::floor(grains.Range(kSandTop + 6, kWaterTop)), 1, 1);
  }
  cairo_fill(cr);

  // Water, with the shoreline's foam along its top.
  cairo_move_to(cr, 0, kWaterTop);
  for (int x = 0; x <= kScreenW; x += 6) cairo_line_to(cr, x, kWaterTop + 1.5 * std::sin(x / 9.0));
  cairo_line_to(cr, kScreenW, kFooterTop);
  cairo_line_to(cr, 0, kFooterTop);
  cairo_close_path(cr);
  cairo_pattern_t* water = cairo_pattern_create_linear(0, kWaterTop, 0, kFooterTop);
  cairo_pattern_add_color_stop_rgb(water, 0, 120 / 255.0, 200 / 255.0, 235 / 255.0);
  cairo_pattern_add_color_stop_rgb(water, 1, 40 / 255.0, 120 / 255.0, 190 / 255.0);
  cairo_set_source(cr, water);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(water);
  cairo_new_path(cr);
  Waves(cr, kWaterTop + 2, kFooterTop, 0, kScreenW, 11, Rgb8(230, 245, 255), 0.7);
  cairo_move_to(cr, 0, kWaterTop);
  for (int x = 0; x <= kScreenW; x += 6) cairo_line_to(cr, x, kWaterTop + 1.5 * std::sin(x / 9.0));
  cairo_set_line_width(cr, 2);
  SetColour(cr, Rgb8(255, 255, 255), 0.8);
  cairo_stroke(cr);

  // The footer: a dark band with one line of small print.
  SetColour(cr, Rgb8(0, 40, 16));
  cairo_rectangle(cr, 0, kFooterTop, kScreenW, kScreenH - kFooterTop);
  cairo_fill(cr);
  const std::string footer = "(c) 2026 zuzaz  --  a river-crossing puzzle";
  const Ink ink = MeasureInk(cr, fonts.Face(kSans), 11, footer);
  SetColour(cr, Rgb8(190, 230, 190));
  cairo_move_to(cr, std::round((kScreenW - ink.x_advance) / 2), kScreenH - 5);
  cairo_show_text(cr, footer.c_str());
}

// Yellow letters with a dark outline, smooth-edged: headings and the panels' entry.
void Heading(cairo_t* cr, cairo_font_face_t* face, const std::string& text, double x, double y, double w, double h,
             double max_size, Rgb outline, double outline_width) {
  const Placement at = FitInk(cr, face, text, x + outline_width, y + outline_width, w - 2 * outline_width,
                              h - 2 * outline_width, max_size);
  OutlinedText(cr, face, at, text, Rgb8(255, 255, 0), outline, outline_width * 2, false);
}

// ---- stand-ins for the figures when the sheets are not there yet ----

void StandInFigure(cairo_t* cr, const Figure& f, double x, double y) {
  const double foot = y + kFigureFootRow;
  const double left = x + kFigureLeftCol;
  cairo_save(cr);
  if (&f == &kCabbage) {
    SetColour(cr, Rgb8(90, 170, 60));
    cairo_arc(cr, left + 28, foot - 23, 23, 0, 2 * M_PI);
  } else if (&f == &kEatingSheep) {
    SetColour(cr, Rgb8(245, 245, 245));
    cairo_arc(cr, left + 55, foot - 40, 33, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, Rgb8(60, 60, 60));
    cairo_arc(cr, left + 14, foot - 25, 12, 0, 2 * M_PI);
  } else if (&f == &kAttackingWolf) {
    SetColour(cr, Rgb8(110, 110, 120));
    cairo_arc(cr, left + 65, foot - 35, 35, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, left + 18, foot - 50, 16, 0, 2 * M_PI);
  } else {  // the boat
    SetColour(cr, Rgb8(140, 80, 30));
    cairo_move_to(cr, left, foot - 40);
    cairo_line_to(cr, left + 224, foot - 40);
    cairo_line_to(cr, left + 200, foot);
    cairo_line_to(cr, left + 24, foot);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

void PlaceFigure(Scene& s, const FigureSheets& sheets, const Figure& f, int x, int y) {
  if (sheets.loaded()) {
    sheets.Stamp(s.surface.get(), f.cell_x, f.cell_y, f.w, f.h, x, y);
  } else {
    StandInFigure(s.cr(), f, x, y);
  }
}

// ---- the pictures ----

Surface TitleScreen(FontBook& fonts, const FigureSheets& sheets) {
  Scene s = NewScene(kScreenW, kScreenH);
  cairo_t* cr = s.cr();
  MenuGround(cr);

  // The title artwork: a parchment board with the boat on its river. The name
  // "Zuzaz" is laid over its right half by a caption of the window itself.
  const double bx = 14, by = 14, bw = 605, bh = 180;
  cairo_new_sub_path(cr);
  cairo_arc(cr, bx + bw - 16, by + 16, 16, -M_PI / 2, 0);
  cairo_arc(cr, bx + bw - 16, by + bh - 16, 16, 0, M_PI / 2);
  cairo_arc(cr, bx + 16, by + bh - 16, 16, M_PI / 2, M_PI);
  cairo_arc(cr, bx + 16, by + 16, 16, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_pattern_t* parchment = cairo_pattern_create_linear(0, by, 0, by + bh);
  cairo_pattern_add_color_stop_rgb(parchment, 0, 252 / 255.0, 244 / 255.0, 214 / 255.0);
  cairo_pattern_add_color_stop_rgb(parchment, 1, 236 / 255.0, 218 / 255.0, 170 / 255.0);
  cairo_set_source(cr, parchment);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(parchment);
  cairo_set_line_width(cr, 4);
  SetColour(cr, Rgb8(120, 72, 28));
  cairo_stroke(cr);

  // A river along the foot of the board for the boat to float on.
  const double river_top = 160;
  cairo_save(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, bx + bw - 16, by + 16, 14, -M_PI / 2, 0);
  cairo_arc(cr, bx + bw - 16, by + bh - 16, 14, 0, M_PI / 2);
  cairo_arc(cr, bx + 16, by + bh - 16, 14, M_PI / 2, M_PI);
  cairo_arc(cr, bx + 16, by + 16, 14, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_move_to(cr, bx, river_top);
  for (int x = static_cast<int>(bx); x <= bx + bw; x += 6) cairo_line_to(cr, x, river_top + 1.5 * std::sin(x / 8.0));
  cairo_line_to(cr, bx + bw, by + bh);
  cairo_line_to(cr, bx, by + bh);
  cairo_close_path(cr);
  cairo_pattern_t* river = cairo_pattern_create_linear(0, river_top, 0, by + bh);
  cairo_pattern_add_color_stop_rgb(river, 0, 150 / 255.0, 210 / 255.0, 235 / 255.0);
  cairo_pattern_add_color_stop_rgb(river, 1, 90 / 255.0, 170 / 255.0, 215 / 255.0);
  cairo_set_source(cr, river);
  cairo_fill(cr);
  cairo_pattern_destroy(river);
  Waves(cr, river_top, by + bh, bx, bx + bw, 23, Rgb8(240, 250, 255), 0.8);
  cairo_restore(cr);
  PlaceFigure(s, sheets, kBoat, 50, static_cast<int>(river_top) + 20 - kFigureFootRow);

  const Placement headline = FitInk(cr, fonts.Face(kSerifBold), "The River Crossing", 34, 28, 300, 34, 40);
  OutlinedText(cr, fonts.Face(kSerifBold), headline, "The River Crossing", Rgb8(110, 60, 20), Rgb8(250, 235, 190), 3,
               false);
  SetColour(cr, Rgb8(120, 80, 40));
  UseFont(cr, fonts.Face(kSerifItalic), 15);
  cairo_move_to(cr, 356, 52);
  cairo_show_text(cr, "the wolf, the sheep & the cabbage");

  for (const MenuEntry& e : kTitleMenu) MenuWord(cr, fonts.Face(kSansBold), e.text, e.box, kMenuLetterSize);

  MenuShore(cr, fonts);
  // Left to right the sheep eats the cabbage and the wolf goes for the sheep.
  const int feet = static_cast<int>(kSandTop) + 30;
  PlaceFigure(s, sheets, kCabbage, 318 - kFigureLeftCol, feet - kFigureFootRow);
  PlaceFigure(s, sheets, kEatingSheep, 368 - kFigureLeftCol, feet - 2 - kFigureFootRow);
  PlaceFigure(s, sheets, kAttackingWolf, 470 - kFigureLeftCol, feet - 4 - kFigureFootRow);
  return std::move(s.surface);
}

Surface InstructionsScreen(FontBook& fonts) {
  Scene s = NewScene(kScreenW, kScreenH);
  cairo_t* cr = s.cr();
  MenuGround(cr);
  Heading(cr, fonts.Face(kSansBold), "Instructions", 180, 18, 273, 48, 44, Rgb8(120, 40, 0), 2.5);

  const std::string paragraphs[] = {
      "Carry all three — the wolf, the sheep and the cabbage — across the river to the opposite "
      "shore. The boat holds the man and just one passenger: click a figure to put it aboard, click "
      "the passenger to set it ashore, and click the man or the boat to row across.",
      "Think before you row! Without the man to watch them, the wolf eats the sheep and the sheep "
      "eats the cabbage. Leave either pair alone on a bank and the game is lost.",
  };
  cairo_font_face_t* body = fonts.Face(kSans);
  double y = 100;
  for (const std::string& p : paragraphs) {
    // A soft shadow keeps the white letters readable on the lighter green.
    SetColour(cr, Rgb8(0, 50, 20), 0.8);
    Paragraph(cr, body, 17, p, 49, y + 1, 535, 23);
    SetColour(cr, Rgb8(255, 255, 255));
    y = Paragraph(cr, body, 17, p, 48, y, 535, 23) + 14;
  }

  MenuWord(cr, fonts.Face(kSansBold), kInstructionsStart.text, kInstructionsStart.box, kMenuLetterSize);
  MenuShore(cr, fonts);
  return std::move(s.surface);
}

// ---- the play field ----

constexpr double kGoalBankTop = 268;
constexpr double kStartBankTop = 276;
constexpr double kRiverTop = 285;
constexpr int kFrame = 5;

void Sky(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kRiverTop);
  cairo_pattern_add_color_stop_rgb(g, 0, 40 / 255.0, 205 / 255.0, 240 / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 222 / 255.0, 246 / 255.0, 252 / 255.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

void Cloud(cairo_t* cr, double x, double y, double scale) {
  SetColour(cr, Rgb8(255, 255, 255), 0.85);
  const double puffs[][3] = {{0, 0, 14}, {16, -7, 17}, {34, -2, 14}, {48, 3, 10}, {-13, 4, 9}};
  for (const auto& p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p[0] * scale, y + p[1] * scale, p[2] * scale, 0, 2 * M_PI);
  }
  cairo_fill(cr);
}

// Grass over a sandy rim. The grass path is the bank inset away from the water.
void Bank(cairo_t* cr, const std::vector<std::pair<double, double>>& outline,
          const std::vector<std::pair<double, double>>& grass, std::uint32_t seed) {
  auto trace = [&](const std::vector<std::pair<double, double>>& pts) {
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
  };
  trace(outline);
  SetColour(cr, Rgb8(225, 196, 128));
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb8(150, 115, 60));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);

  trace(grass);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 260, 0, 430);
  cairo_pattern_add_color_stop_rgb(g, 0, 110 / 255.0, 190 / 255.0, 60 / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 60 / 255.0, 140 / 255.0, 40 / 255.0);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_clip(cr);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  Scatter rnd(seed);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 160; ++i) {
    const double x = rnd.Range(x0, x1);
    const double y = rnd.Range(y0 + 4, y1);
    const bool light = rnd.Next() < 0.5;
    SetColour(cr, light ? Rgb8(150, 215, 90) : Rgb8(45, 110, 30), 0.8);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 1.5, y - 4);
    cairo_move_to(cr, x + 1, y);
    cairo_line_to(cr, x + 2.5, y - 5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // A darker lip along the grass edge.
  trace(grass);
  SetColour(cr, Rgb8(50, 120, 35));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void GoldFrame(cairo_t* cr) {
  const Rgb bands[] = {Rgb8(140, 100, 20), Rgb8(205, 160, 40), Rgb8(245, 210, 90), Rgb8(205, 160, 40),
                       Rgb8(150, 110, 25)};
  for (int i = 0; i < kFrame; ++i) {
    SetColour(cr, bands[i]);
    cairo_rectangle(cr, i + 0.5, i + 0.5, kScreenW - 2 * i - 1, kScreenH - 2 * i - 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

Surface Background(FontBook& fonts) {
  Scene s = NewScene(kScreenW, kScreenH);
  cairo_t* cr = s.cr();
  Sky(cr);
  Cloud(cr, 70, 70, 1.0);
  Cloud(cr, 430, 120, 0.8);
  Cloud(cr, 230, 190, 0.6);
  Cloud(cr, 540, 62, 0.55);

  // Far hills on the horizon, between the banks.
  cairo_move_to(cr, 100, kRiverTop);
  cairo_curve_to(cr, 170, 250, 260, 262, 320, 272);
  cairo_curve_to(cr, 380, 256, 470, 252, 560, kRiverTop);
  cairo_close_path(cr);
  SetColour(cr, Rgb8(150, 200, 170));
  cairo_fill(cr);

  // The river, paling toward the far side, with ripples.
  cairo_rectangle(cr, 0, kRiverTop, kScreenW, kScreenH - kRiverTop);
  cairo_pattern_t* w = cairo_pattern_create_linear(0, kRiverTop, 0, kScreenH);
  cairo_pattern_add_color_stop_rgb(w, 0, 200 / 255.0, 236 / 255.0, 248 / 255.0);
  cairo_pattern_add_color_stop_rgb(w, 1, 150 / 255.0, 208 / 255.0, 235 / 255.0);
  cairo_set_source(cr, w);
  cairo_fill(cr);
  cairo_pattern_destroy(w);
  SetColour(cr, Rgb8(255, 255, 255), 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 0, kRiverTop + 0.75);
  cairo_line_to(cr, kScreenW, kRiverTop + 0.75);
  cairo_stroke(cr);
  Waves(cr, kRiverTop + 4, kScreenH - kFrame, 150, 510, 31, Rgb8(110, 180, 215), 0.7, 1500);
  Waves(cr, kRiverTop + 4, kScreenH - kFrame, 150, 510, 37, Rgb8(255, 255, 255), 0.8, 1500);

  // The goal bank on the left, the start bank on the right; figures stand on them
  // with their feet at rows 283, 348 and 403, and the boat reaches into their rims.
  Bank(cr,
       {{0, 282},
        {8, 272},
        {15, kGoalBankTop},
        {128, kGoalBankTop},
        {142, 273},
        {150, 285},
        {153, 310},
        {151, 340},
        {155, 370},
        {153, 400},
        {157, kScreenH},
        {0, kScreenH}},
       {{0, 284},
        {8, 274},
        {15, kGoalBankTop + 2},
        {120, kGoalBankTop + 2},
        {132, 276},
        {139, 290},
        {141, 315},
        {139, 345},
        {143, 372},
        {141, 400},
        {145, kScreenH},
        {0, kScreenH}},
       41);
  Bank(cr,
       {{kScreenW, 284},
        {624, 279},
        {616, kStartBankTop},
        {524, kStartBankTop},
        {514, 280},
        {509, 290},
        {506, 315},
        {508, 345},
        {504, 372},
        {506, 400},
        {502, kScreenH},
        {kScreenW, kScreenH}},
       {{kScreenW, 286},
        {624, 281},
        {616, kStartBankTop + 2},
        {530, kStartBankTop + 2},
        {522, 284},
        {518, 296},
        {516, 318},
        {518, 345},
        {514, 372},
        {516, 400},
        {512, kScreenH},
        {kScreenW, kScreenH}},
       43);

  GoldFrame(cr);

  // "Time:" in dark blue; the game writes the count just right of it.
  cairo_font_face_t* bold = fonts.Face(kSansBold);
  const Ink ref = MeasureInk(cr, bold, 100, "Time:");
  const double size = 100.0 * kTimeCaption.h / ref.height;
  const Ink ink = MeasureInk(cr, bold, size, "Time:");
  // A slight horizontal stretch makes the word fill its box to the column.
  const double stretch = kTimeCaption.w / ink.width;
  cairo_save(cr);
  cairo_translate(cr, kTimeCaption.x, kTimeCaption.y);
  cairo_scale(cr, stretch, 1.0);
  SetColour(cr, Rgb8(0, 0, 140));
  cairo_move_to(cr, -ink.x_bearing, -ink.y_bearing);
  cairo_show_text(cr, "Time:");
  cairo_restore(cr);
  return std::move(s.surface);
}

// ---- the result panels ----

Surface ResultPanel(FontBook& fonts, int w, const std::string& heading, const std::string& line, Rect again) {
  constexpr int kPanelH = 204;
  Scene s = NewScene(w, kPanelH);
  cairo_t* cr = s.cr();
  // A faint river scene under a pale green veil.
  SetColour(cr, Rgb8(170, 225, 245));
  cairo_paint(cr);
  SetColour(cr, Rgb8(110, 190, 225));
  cairo_rectangle(cr, 0, 120, w, kPanelH - 120);
  cairo_fill(cr);
  SetColour(cr, Rgb8(70, 160, 50));
  cairo_move_to(cr, 0, 105);
  cairo_curve_to(cr, 30, 100, 55, 104, 70, 125);
  cairo_line_to(cr, 60, kPanelH);
  cairo_line_to(cr, 0, kPanelH);
  cairo_close_path(cr);
  cairo_move_to(cr, w, 110);
  cairo_curve_to(cr, w - 30, 105, w - 55, 110, w - 68, 128);
  cairo_line_to(cr, w - 58, kPanelH);
  cairo_line_to(cr, w, kPanelH);
  cairo_close_path(cr);
  cairo_fill(cr);
  Waves(cr, 124, kPanelH, 60, w - 60, 53, Rgb8(255, 255, 255), 0.9);
  SetColour(cr, Rgb8(205, 240, 195), 0.78);
  cairo_paint(cr);

  SetColour(cr, Rgb8(60, 120, 50));
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 5, 5, w - 10, kPanelH - 10);
  cairo_stroke(cr);

  const Rgb dark = Rgb8(70, 35, 0);
  Heading(cr, fonts.Face(kSansBold), heading, 16, 14, w - 32, 46, 36, dark, 2.5);
  const Ink ink = MeasureInk(cr, fonts.Face(kSans), 14, line);
  SetColour(cr, Rgb8(30, 80, 30));
  cairo_move_to(cr, std::round((w - ink.x_advance) / 2), 88);
  cairo_show_text(cr, line.c_str());
  Heading(cr, fonts.Face(kSansBold), "Play Again", again.x + 4, again.y + 6, again.w - 8, again.h - 12, 30, dark, 2.5);
  return std::move(s.surface);
}

int Run(const std::string& out, const std::string& sheets_dir) {
  FontBook fonts;
  for (const char* f : {kSansBold, kSans, kSerifBold, kSerifItalic}) fonts.Face(f);
  if (!fonts.ok()) return 1;
  FigureSheets sheets;
  sheets.Load(sheets_dir);

  bool ok = true;
  ok &= WritePng(Background(fonts).get(), out + "/background.png");
  ok &= WritePng(TitleScreen(fonts, sheets).get(), out + "/title.png");
  ok &= WritePng(InstructionsScreen(fonts).get(), out + "/instructions.png");
  ok &= WritePng(ResultPanel(fonts, 304, "You Failed!", "Someone got eaten on the bank.", {72, 120, 161, 49}).get(),
                 out + "/failed.png");
  ok &= WritePng(ResultPanel(fonts, 301, "You Succeeded!", "All three made it across.", {72, 120, 153, 49}).get(),
                 out + "/succeeded.png");
  ok &= WritePng(HandCursor().get(), out + "/hand.png");
  ok &= WriteWav(out + "/click.WAV", ClickCue());
  ok &= WriteWav(out + "/end.WAV", EndCue());
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace art

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: art_screens <assets-dir> [<sheets-dir>]\n");
    return 2;
  }
  const std::string out = argv[1];
  std::error_code err;
  if (!std::filesystem::is_directory(out, err)) {
    std::fprintf(stderr, "art_screens: %s is not a folder\n", out.c_str());
    return 1;
  }
  return art::Run(out, argc == 3 ? argv[2] : out);
}
