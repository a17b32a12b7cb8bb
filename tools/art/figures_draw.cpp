// Vector drawings of the wolf, the sheep, the cabbage and the boat with the man. One
// illustrative style throughout: flat fills with a little shading, clipped to each part,
// and a dark outline round every part so the stamped figures stand out on any ground.
#include "figures_draw.h"

#include <cmath>
#include <functional>

namespace art {
namespace {

// Channels run from 0 to 1, the range cairo_set_source_rgb takes. There is no alpha, so every fill
// and stroke made with a Colour is opaque.
struct Colour {
  double r, g, b;
};

// Turns 0..255 channel values into cairo's fractions: Rgb(36, 30, 34) gives r = 36 / 255, about
// 0.141. Being constexpr, it lets the whole palette be computed at compile time.
constexpr Colour Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

constexpr Colour kInk = Rgb(36, 30, 34);
// Measured in drawing units, not sheet pixels: the scale that Render sets is still in force when a
// path is stroked, so outlines grow and shrink with the figure. A stroke is centred on its path,
// so 1.0 of this lies outside the shape and counts towards the silhouette's size.
constexpr double kLine = 2.0;

constexpr Colour kWolf = Rgb(128, 131, 142);
constexpr Colour kWolfDark = Rgb(92, 95, 108);
constexpr Colour kWolfLight = Rgb(206, 208, 214);
constexpr Colour kWolfEye = Rgb(236, 184, 44);
constexpr Colour kMouth = Rgb(150, 28, 40);
constexpr Colour kTongue = Rgb(226, 104, 116);
constexpr Colour kTooth = Rgb(255, 255, 255);

// This is the same white as the empty sheet. The wool still counts as part of the figure because
// Render cuts the silhouette by alpha, not by colour; the same holds for the teeth and the robe.
constexpr Colour kWool = Rgb(255, 255, 255);
constexpr Colour kWoolShade = Rgb(214, 214, 220);
constexpr Colour kSheepFace = Rgb(58, 52, 58);
constexpr Colour kSheepLeg = Rgb(50, 45, 50);

constexpr Colour kLeafDark = Rgb(46, 122, 46);
constexpr Colour kLeaf = Rgb(96, 170, 62);
constexpr Colour kLeafLight = Rgb(168, 214, 104);
constexpr Colour kVein = Rgb(222, 242, 186);

constexpr Colour kHull = Rgb(156, 92, 44);
constexpr Colour kHullDark = Rgb(112, 62, 28);
constexpr Colour kHullLight = Rgb(196, 130, 70);
constexpr Colour kWater = Rgb(62, 126, 200);
constexpr Colour kWaterLight = Rgb(170, 212, 244);
constexpr Colour kStraw = Rgb(232, 196, 104);
constexpr Colour kStrawDark = Rgb(186, 144, 62);
constexpr Colour kSkin = Rgb(242, 198, 156);
constexpr Colour kRobe = Rgb(255, 255, 255);
constexpr Colour kRobeShade = Rgb(206, 210, 222);
constexpr Colour kHair = Rgb(52, 40, 36);

using Path = std::function<void(cairo_t*)>;

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Strokes whatever path is current and uses it up, since cairo_stroke clears the path. A caller
// that needs the shape again has to build it again.
void Outline(cairo_t* cr, double width = kLine) {
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A part: filled, then shading painted inside it only, then the outline on top.
void Part(cairo_t* cr, const Path& path, Colour fill, const Path& shading = {}, double line = kLine) {
  // Starts from an empty path so that nothing left over from an earlier drawing is filled or
  // outlined along with this part.
  cairo_new_path(cr);
  path(cr);
  SetColour(cr, fill);
  if (shading) {
    cairo_fill_preserve(cr);
    // The save and restore pair confines the clip to the shading. Without the restore, the outline
    // below would lose its outer half, and every later part would be cut to this one's shape.
    cairo_save(cr);
    cairo_clip(cr);
    shading(cr);
    cairo_restore(cr);
    // The path is not part of the state that cairo_restore brings back. cairo_clip used it up, and
    // the shading callbacks build paths of their own, so the shape is built a second time for the
    // outline. `path` therefore has to give the same shape each time it is called.
    cairo_new_path(cr);
    path(cr);
  } else {
    cairo_fill_preserve(cr);
  }
  if (line > 0) {
    Outline(cr, line);
  } else {
    // A width of zero or less means no outline. The preserved path must still be dropped, or the
    // next cairo call that adds to a path would extend it.
    cairo_new_path(cr);
  }
}

// Paints a shape with no outline, mostly as shading inside a Part, where the clip trims it; shapes
// may therefore run well past the edge of their part. An open path is filled as if its ends were
// joined. The caller's current path is lost.
void Fill(cairo_t* cr, const Path& path, Colour fill) {
  cairo_new_path(cr);
  path(cr);
  SetColour(cr, fill);
  cairo_fill(cr);
}

// Strokes a path as it stands, so an open path stays open. The ends are round because each Draw
// function sets round caps first; with them a stroke reaches half its width beyond its end points.
void Line(cairo_t* cr, const Path& path, Colour colour, double width) {
  cairo_new_path(cr);
  path(cr);
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Adds a unit circle under a shifted, turned and stretched matrix. Points are stored already
// transformed, so the shape survives the restore, while a later stroke gets an even pen instead of
// one stretched by rx and ry. Both radii must be non-zero, or the matrix cannot be inverted and
// the context goes into an error state. The angle is in radians, and as y points down, a positive
// one turns clockwise.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  // Without a new sub-path, cairo_arc would draw a straight line from the current point to the
  // start of the circle, joining up ellipses that share one path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Takes x, y pairs and closes the shape by itself. At least one pair is needed, because the first
// two values are read unchecked. Six numbers give one move, two lines and the closing edge.
void Poly(cairo_t* cr, std::initializer_list<double> xy) {
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

// An eye: a light ball with a dark pupil looking to the left.
void Eye(cairo_t* cr, double x, double y, double r, Colour ball) {
  // The ball is slightly flattened. The pupil spans from 0.8 r left of the centre to 0.2 r right
  // of it, so it stays within the ball: with r = 2.6 its left edge is 2.08 from the centre,
  // against the ball's 2.6.
  Part(
      cr, [&](cairo_t* c) { Ellipse(c, x, y, r, r * 0.85); }, ball, {}, 1.2);
  Fill(
      cr, [&](cairo_t* c) { Ellipse(c, x - r * 0.3, y, r * 0.5, r * 0.6); }, kInk);
}

// A row of pointed teeth between two points, pointing along `dir` (+1 down, -1 up).
void Teeth(cairo_t* cr, double x0, double y0, double x1, double y1, int count, double length, double dir) {
  // Each tooth gets an equal slot of the line and leaves a tenth of it free on both sides. For the
  // attacking wolf's upper jaw, (5, 15.5) to (24, 27) with 4 teeth, the first has t0 = 0.025, tm =
  // 0.125 and t1 = 0.225, so its tip lies over x = 7.375.
  for (int i = 0; i < count; ++i) {
    const double t0 = (i + 0.1) / count;
    const double t1 = (i + 0.9) / count;
    const double tm = (i + 0.5) / count;
    // Since tooth 0 is the long one, (x0, y0) has to be the front end of the jaw. A length of 3.5
    // becomes 5.25 here.
    const double len = (i == 0) ? length * 1.5 : length;  // the front tooth is a fang
    Part(
        cr,
        [&](cairo_t* c) {
          // The base follows the slope of the jaw, but `dir` moves only the tip's y, so teeth
          // point straight up or down however the jaw leans.
          Poly(c, {x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0, x0 + (x1 - x0) * tm, y0 + (y1 - y0) * tm + dir * len,
                   x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1});
        },
        kTooth, {}, 1.0);
  }
}

// A woolly body: overlapping puffs with one scalloped outline round the whole fleece.
void Fleece(cairo_t* cr, double cx, double cy, double rx, double ry, int puffs, double puffR) {
  // Sets equal circles at even angles round the ellipse and adds the ellipse itself to fill the
  // middle. It is run three times below, for the stroke, the fill and the clip, which must all see
  // the same shape.
  auto puffPath = [&](cairo_t* c) {
    for (int i = 0; i < puffs; ++i) {
      const double a = 2 * M_PI * i / puffs;
      cairo_new_sub_path(c);
      cairo_arc(c, cx + rx * std::cos(a), cy + ry * std::sin(a), puffR, 0, 2 * M_PI);
    }
    Ellipse(c, cx, cy, rx, ry);
  };
  // The stroke comes before the fill and is twice the usual width. The fill then hides its inner
  // half along with the arcs that cross inside the fleece, leaving a rim of kLine round the
  // outside only. In the opposite order every puff would show as a full ring.
  cairo_new_path(cr);
  puffPath(cr);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2 * kLine);
  cairo_stroke(cr);
  // The circles overlap, and under the even-odd rule some of the overlaps would become holes. The
  // winding rule fills them all, since every arc runs the same way. cairo_clip below uses the same
  // rule.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Fill(cr, puffPath, kWool);
  // Soft shade on the lower half and a few curls give the wool its texture.
  cairo_save(cr);
  cairo_new_path(cr);
  puffPath(cr);
  cairo_clip(cr);
  // The shade starts half of ry below the centre and reaches past the bottom of the ellipse, where
  // the clip gives it the scalloped edge. For the standing sheep, with cy = 26 and ry = 13, it
  // begins at y = 32.5.
  Fill(
      cr, [&](cairo_t* c) { Ellipse(c, cx + rx * 0.1, cy + ry * 1.05, rx * 1.2, ry * 0.55); }, kWoolShade);
  // One curl for every second puff, turned half a step so that it points between two of them: 14
  // puffs give 7 curls, 15 give 8. The arc from 0.9 pi to 2.1 pi passes through the top, so each
  // curl is a small arch open at the bottom.
  for (int i = 0; i < puffs; i += 2) {
    const double a = 2 * M_PI * (i + 0.5) / puffs;
    const double x = cx + rx * 0.55 * std::cos(a);
    const double y = cy + ry * 0.5 * std::sin(a);
    Line(
        cr, [&](cairo_t* c) { cairo_arc(c, x, y, puffR * 0.45, M_PI * 0.9, M_PI * 2.1); }, kWoolShade, 1.3);
  }
  cairo_restore(cr);
}

}  // namespace

// Parts are painted from back to front, so moving a call changes what hides what. Coordinates are
// close to sheet pixels but need not be exact: Fit calls this again and again at trial scales
// until the silhouette measures 95 by 92, and Render's margin takes care of points above or left
// of zero, such as the ear tip at y = -4. The drawing has to come out the same on each call.
void DrawWolfSeated(cairo_t* cr) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Tail, lying on the ground behind him.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 64, 76);
        cairo_curve_to(c, 78, 70, 94, 74, 95, 84);
        cairo_curve_to(c, 95, 90, 86, 92, 74, 91);
        cairo_curve_to(c, 66, 90, 60, 86, 64, 76);
        cairo_close_path(c);
      },
      kWolfDark,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 92, 86, 8, 6); }, kWolfLight);
      });
  // Far front leg.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 34, 58);
        cairo_line_to(c, 33, 88);
        cairo_curve_to(c, 28, 88, 27, 92, 31, 92);
        cairo_line_to(c, 42, 92);
        cairo_line_to(c, 43, 60);
        cairo_close_path(c);
      },
      kWolfDark);
  // Body, sitting upright.
  auto body = [](cairo_t* c) {
    cairo_move_to(c, 26, 34);
    cairo_curve_to(c, 40, 22, 58, 30, 68, 50);
    cairo_curve_to(c, 78, 62, 84, 78, 78, 90);
    cairo_line_to(c, 36, 91);
    cairo_curve_to(c, 24, 80, 18, 54, 26, 34);
    cairo_close_path(c);
  };
  Part(cr, body, kWolf, [](cairo_t* c) {
    // Light chest and a darker saddle along the back.
    Fill(
        c,
        [](cairo_t* p) {
          // The patch deliberately reaches past the front of the body, to x = 14. Part's clip
          // trims it, so its edge follows the body without repeating that curve.
          cairo_move_to(p, 22, 34);
          cairo_curve_to(p, 34, 40, 38, 60, 34, 82);
          cairo_line_to(p, 14, 82);
          cairo_close_path(p);
        },
        kWolfLight);
    Fill(
        c,
        [](cairo_t* p) {
          cairo_move_to(p, 40, 26);
          cairo_curve_to(p, 60, 30, 70, 46, 86, 70);
          cairo_line_to(p, 90, 20);
          cairo_close_path(p);
        },
        kWolfDark);
  });
  // Haunch and hind paw.
  Part(
      cr, [](cairo_t* c) { Ellipse(c, 64, 74, 15, 15, -0.3); }, kWolf,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 70, 66, 12, 8, -0.5); }, kWolfDark);
      });
  Part(
      cr, [](cairo_t* c) { Ellipse(c, 56, 89, 11, 3.5); }, kWolf);
  // Near front leg with its paw; its top melts into the chest, so no outline there.
  auto nearLeg = [](cairo_t* c) {
    cairo_move_to(c, 25, 56);
    cairo_line_to(c, 23, 87);
    cairo_curve_to(c, 16, 87, 14, 92, 19, 92);
    cairo_line_to(c, 33, 92);
    // The path is left open here. Filling joins (34, 58) back to (25, 56) by itself, but a stroke
    // does not, and that is what keeps the top of the leg free of a line.
    cairo_line_to(c, 34, 58);
  };
  Part(
      cr, nearLeg, kWolf,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 24, 70, 4, 16); }, kWolfLight);
      },
      0);
  cairo_new_path(cr);
  nearLeg(cr);
  Outline(cr);
  // Ears, the far one first.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 40, 13);
        cairo_curve_to(c, 41, 6, 45, 1, 49, -2);
        cairo_curve_to(c, 52, 4, 52, 10, 50, 17);
        cairo_close_path(c);
      },
      kWolfDark);
  // Head with the long muzzle pointing left.
  auto head = [](cairo_t* c) {
    cairo_move_to(c, 48, 14);
    cairo_curve_to(c, 46, 6, 36, 6, 30, 10);
    cairo_curve_to(c, 22, 14, 12, 18, 4, 23);
    cairo_curve_to(c, 0, 25, 0, 31, 5, 32);
    cairo_curve_to(c, 12, 34, 20, 35, 24, 37);
    cairo_curve_to(c, 30, 42, 44, 40, 50, 30);
    cairo_curve_to(c, 52, 24, 51, 18, 48, 14);
    cairo_close_path(c);
  };
  Part(cr, head, kWolf, [](cairo_t* c) {
    Fill(
        c,
        [](cairo_t* p) {
          cairo_move_to(p, 2, 30);
          cairo_curve_to(p, 14, 28, 24, 26, 34, 28);
          cairo_curve_to(p, 42, 30, 46, 34, 50, 34);
          cairo_line_to(p, 40, 46);
          cairo_line_to(p, 0, 40);
          cairo_close_path(p);
        },
        kWolfLight);
  });
  // The near ear comes after the head so that its base lies over the skull, whereas the far ear
  // was painted earlier and has its base covered by the head.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 29, 12);
        cairo_curve_to(c, 29, 5, 31, 0, 34, -4);
        cairo_curve_to(c, 39, 0, 42, 6, 43, 12);
        cairo_close_path(c);
      },
      kWolf,
      [](cairo_t* c) {
        Fill(
            c,
            [](cairo_t* p) {
              Poly(p, {32, 11, 34, 1, 39, 11});
            },
            kWolfDark);
      });
  Eye(cr, 25, 18, 2.6, kWolfEye);
  Line(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 20, 15);
        cairo_line_to(c, 30, 16);
      },
      kInk, 1.4);
  Fill(
      cr, [](cairo_t* c) { Ellipse(c, 4, 26, 3.2, 2.8); }, kInk);
  Line(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 6, 32);
        cairo_curve_to(c, 12, 33, 17, 33, 21, 31);
      },
      kInk, 1.3);
}

void DrawWolfAttacking(cairo_t* cr) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Tail streaming out behind.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 88, 24);
        cairo_curve_to(c, 98, 16, 106, 10, 116, 6);
        cairo_curve_to(c, 119, 14, 112, 26, 94, 34);
        cairo_close_path(c);
      },
      kWolfDark,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 114, 9, 6, 5, -0.5); }, kWolfLight);
      });
  // Far legs, darker.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 80, 40);
        cairo_curve_to(c, 86, 54, 86, 66, 82, 76);
        cairo_curve_to(c, 80, 79, 70, 79, 72, 76);
        cairo_curve_to(c, 74, 66, 72, 56, 68, 46);
        cairo_close_path(c);
      },
      kWolfDark);
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 48, 42);
        cairo_curve_to(c, 44, 56, 40, 66, 36, 73);
        cairo_curve_to(c, 32, 76, 34, 79, 40, 79);
        cairo_line_to(c, 44, 78);
        cairo_curve_to(c, 50, 66, 56, 54, 58, 46);
        cairo_close_path(c);
      },
      kWolfDark);
  // Body, stretched in the leap.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 34, 22);
        cairo_curve_to(c, 52, 10, 80, 12, 94, 22);
        cairo_curve_to(c, 102, 30, 96, 44, 84, 46);
        cairo_curve_to(c, 70, 50, 54, 50, 44, 46);
        cairo_curve_to(c, 34, 42, 30, 30, 34, 22);
        cairo_close_path(c);
      },
      kWolf,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 66, 50, 34, 8); }, kWolfLight);
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 70, 12, 34, 8); }, kWolfDark);
      });
  // Near hind leg pushing off.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 82, 30);
        cairo_curve_to(c, 98, 38, 104, 58, 108, 74);
        cairo_curve_to(c, 112, 76, 110, 79, 104, 79);
        cairo_line_to(c, 98, 78);
        cairo_curve_to(c, 96, 66, 88, 56, 74, 46);
        cairo_close_path(c);
      },
      kWolf,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 90, 40, 12, 6, 0.6); }, kWolfDark);
      });
  // Near front leg reaching for the prey.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 40, 34);
        cairo_curve_to(c, 34, 50, 28, 62, 22, 70);
        cairo_curve_to(c, 14, 72, 12, 78, 18, 79);
        cairo_line_to(c, 28, 78);
        cairo_curve_to(c, 38, 66, 48, 54, 54, 42);
        cairo_close_path(c);
      },
      kWolf,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 36, 50, 4, 12, 0.6); }, kWolfLight);
      });
  // Inside of the wide open jaws: a dark throat and a tongue.
  Part(
      cr,
      [](cairo_t* c) {
        // The head painted later has an open notch between the jaws, with its corner at (28, 30).
        // This triangle shows through the notch, and its own corner at (30, 30) tucks in under the
        // head so that no gap opens at the back of the mouth.
        Poly(c, {4, 13, 30, 30, 6, 47});
      },
      kMouth,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 16, 38, 9, 4, 0.5); }, kTongue);
      });
  // Ears laid back.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 34, 10);
        cairo_curve_to(c, 38, 4, 44, 0, 52, -1);
        cairo_curve_to(c, 50, 6, 46, 12, 42, 16);
        cairo_close_path(c);
      },
      kWolfDark);
  // Head with upper and lower jaw.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 44, 16);
        cairo_curve_to(c, 40, 8, 30, 6, 22, 9);
        cairo_curve_to(c, 14, 11, 6, 8, 1, 8);
        cairo_curve_to(c, -2, 10, -1, 15, 3, 16);
        cairo_curve_to(c, 10, 20, 20, 25, 28, 30);
        // Both jaws belong to one closed outline: the upper edge runs in to the corner of the
        // mouth at (28, 30) and the lower edge runs out again from there. Moving that point means
        // moving the throat triangle and the rows of teeth too.
        cairo_curve_to(c, 20, 35, 12, 41, 6, 46);
        cairo_curve_to(c, 2, 50, 6, 53, 10, 51);
        cairo_curve_to(c, 18, 47, 30, 43, 40, 38);
        cairo_curve_to(c, 48, 32, 50, 22, 44, 16);
        cairo_close_path(c);
      },
      kWolf,
      [](cairo_t* c) {
        Fill(
            c,
            [](cairo_t* p) {
              cairo_move_to(p, 6, 48);
              cairo_curve_to(p, 18, 44, 30, 38, 44, 36);
              cairo_line_to(p, 44, 56);
              cairo_line_to(p, 0, 56);
              cairo_close_path(p);
            },
            kWolfLight);
      });
  // Drawn after the head so that the teeth stand in front of the jaw edges. Both rows start at the
  // muzzle, which puts the long teeth at the front, and the last argument makes them point towards
  // each other.
  Teeth(cr, 5, 15.5, 24, 27, 4, 3.5, 1);
  Teeth(cr, 8, 45.5, 25, 34, 4, 3.5, -1);
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 24, 9);
        cairo_curve_to(c, 26, 4, 30, 0, 34, -3);
        cairo_curve_to(c, 38, 2, 38, 8, 36, 12);
        cairo_close_path(c);
      },
      kWolf,
      [](cairo_t* c) {
        Fill(
            c,
            [](cairo_t* p) {
              Poly(p, {28, 9, 33, 1, 35, 10});
            },
            kWolfDark);
      });
  Eye(cr, 22, 15, 2.4, kWolfEye);
  Line(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 16, 11);
        cairo_line_to(c, 28, 14);
      },
      kInk, 1.6);
  Fill(
      cr, [](cairo_t* c) { Ellipse(c, 2, 11, 3, 2.8); }, kInk);
}

// Legs go first, then the fleece over their tops, then the head over the left end of the fleece.
// The near legs reach y = 62 and the far ones 61, which sets the far pair slightly back.
void DrawSheepStanding(cairo_t* cr) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Legs: the far pair darker, behind the fleece.
  for (double x : {31.0, 67.0}) {
    Part(
        cr,
        [x](cairo_t* c) {
          Poly(c, {x, 38, x + 5, 38, x + 5, 60, x - 1, 61, x, 38});
        },
        kInk, {}, 1.2);
  }
  // The same leg is drawn at two places 36 units apart, as with the far pair, and each pair is
  // shifted 8 units from the other.
  for (double x : {23.0, 59.0}) {
    Part(
        cr,
        [x](cairo_t* c) {
          Poly(c, {x, 38, x + 5.5, 38, x + 5.5, 61, x - 1, 62, x, 38});
        },
        kSheepLeg, {}, kLine);
  }
  Fleece(cr, 49, 26, 24, 13, 14, 7);
  // Ear sticking out sideways, then the dark face pointing left.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 18, 13);
        cairo_curve_to(c, 22, 8, 28, 8, 32, 11);
        cairo_curve_to(c, 28, 16, 22, 17, 18, 16);
        cairo_close_path(c);
      },
      kSheepFace);
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 24, 14);
        cairo_curve_to(c, 16, 8, 6, 11, 3, 20);
        cairo_curve_to(c, 0, 28, 2, 34, 8, 35);
        cairo_curve_to(c, 15, 36, 22, 32, 25, 24);
        cairo_close_path(c);
      },
      kSheepFace);
  // Woolly top-knot.
  Part(
      cr,
      [](cairo_t* c) {
        Ellipse(c, 14, 12, 5, 4);
        Ellipse(c, 20, 10, 5, 4);
      },
      kWool, {}, 1.4);
  // Outlining two overlapping ellipses as one path leaves lines crossing where they meet. Painting
  // both again with radii one unit smaller covers those lines. The outline reaches only 0.7
  // inwards, so the outer rim stays.
  Fill(
      cr,
      [](cairo_t* c) {
        Ellipse(c, 14, 12, 4, 3);
        Ellipse(c, 20, 10, 4, 3);
      },
      kWool);
  Eye(cr, 11, 19, 2.4, kWool);
  Fill(
      cr, [](cairo_t* c) { Ellipse(c, 4.5, 28, 1.2, 1.0); }, Rgb(150, 140, 150));
  Line(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 5, 32);
        cairo_curve_to(c, 8, 33, 10, 33, 12, 32);
      },
      Rgb(150, 140, 150), 1.0);
}

void DrawSheepEating(cairo_t* cr) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Legs braced forward for the bite.
  auto leg = [cr](double x0, double y0, double x1, double y1, Colour c) {
    Part(
        cr,
        [=](cairo_t* p) {
          // The first point is the top left of the leg and the second its foot, so their
          // difference in x gives the slant: leg(48, 40, 42, 72) runs from (48, 40) and (54, 40)
          // down to (48, 71) and (41.5, 72). The thin outline is chosen by comparing the red
          // channel alone with kInk, so any other colour with a red of 36 would get it too.
          Poly(p, {x0, y0, x0 + 6, y0, x1 + 6, y1 - 1, x1 - 0.5, y1, x0, y0});
        },
        c, {}, c.r == kInk.r ? 1.2 : kLine);
  };
  leg(48, 40, 42, 72, kInk);
  leg(84, 40, 88, 72, kInk);
  // The near legs follow the far ones so that they overlap them, and the fleece comes last to
  // cover the tops of all four.
  leg(40, 40, 30, 73, kSheepLeg);
  leg(76, 40, 78, 73, kSheepLeg);
  Fleece(cr, 64, 24, 27, 15, 15, 7.5);
  // Head thrust down and forward, mouth wide open.
  Part(
      cr,
      [](cairo_t* c) {
        Poly(c, {4, 38, 24, 46, 8, 60});
      },
      kMouth,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 14, 53, 7, 3, -0.5); }, kTongue);
      });
  Part(
      cr,
      [](cairo_t* c) {
        // Built like the attacking wolf's head: a single outline whose notch, with its corner at
        // (24, 46), lets the mouth painted before it show through.
        cairo_move_to(c, 40, 26);
        cairo_curve_to(c, 30, 20, 16, 24, 8, 30);
        cairo_curve_to(c, 2, 33, 0, 38, 4, 40);
        cairo_curve_to(c, 10, 42, 18, 44, 24, 46);
        cairo_curve_to(c, 18, 50, 12, 54, 8, 58);
        cairo_curve_to(c, 6, 62, 10, 63, 14, 61);
        cairo_curve_to(c, 22, 58, 32, 52, 38, 44);
        cairo_curve_to(c, 42, 38, 43, 31, 40, 26);
        cairo_close_path(c);
      },
      kSheepFace);
  Teeth(cr, 5.5, 39.5, 18, 43.5, 3, 2.6, 1);
  Teeth(cr, 10, 57, 20, 49.5, 3, 2.6, -1);
  // Ear flung back and the woolly top-knot.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 32, 24);
        cairo_curve_to(c, 36, 16, 42, 14, 48, 14);
        cairo_curve_to(c, 44, 20, 40, 26, 34, 29);
        cairo_close_path(c);
      },
      kSheepFace);
  Part(
      cr,
      [](cairo_t* c) {
        Ellipse(c, 28, 22, 5, 4);
        Ellipse(c, 34, 21, 5, 4);
      },
      kWool, {}, 1.4);
  // Covers the crossing outlines inside the top-knot, as on the standing sheep.
  Fill(
      cr,
      [](cairo_t* c) {
        Ellipse(c, 28, 22, 4, 3);
        Ellipse(c, 34, 21, 4, 3);
      },
      kWool);
  Eye(cr, 22, 30, 2.4, kWool);
  Line(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 17, 26);
        cairo_line_to(c, 26, 27);
      },
      kInk, 1.3);
}

void DrawCabbage(cairo_t* cr) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Outer leaves spread on the ground, left and right.
  for (int side = 0; side < 2; ++side) {
    const double s = side == 0 ? 1.0 : -1.0;
    const double o = side == 0 ? 0.0 : 57.0;
    // Mirrors x for the second leaf: the first pass leaves it as it is, and the second gives 57 -
    // x, so X(1) is 1 and then 56. The axis is x = 28.5, the middle that the head and the front
    // leaf also use. The drawing lambdas may hold X by reference because they are finished before
    // Part returns.
    auto X = [s, o](double x) { return o + s * x; };
    Part(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, X(28), 46);
          cairo_curve_to(c, X(16), 47, X(4), 44, X(1), 36);
          cairo_curve_to(c, X(-1), 32, X(2), 30, X(1), 26);
          cairo_curve_to(c, X(1), 20, X(6), 15, X(12), 16);
          cairo_curve_to(c, X(20), 22, X(26), 34, X(28), 46);
          cairo_close_path(c);
        },
        kLeafDark,
        [&](cairo_t* c) {
          Line(
              c,
              [&](cairo_t* p) {
                cairo_move_to(p, X(26), 44);
                cairo_curve_to(p, X(18), 36, X(10), 28, X(8), 22);
              },
              kLeafLight, 1.3);
        });
  }
  // The firm head in the middle, its leaves wrapped round with pale veins.
  Part(
      cr, [](cairo_t* c) { Ellipse(c, 28.5, 20, 17, 17); }, kLeafLight,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 22, 12, 9, 7, -0.4); }, Rgb(196, 232, 140));
        // The three veins fan out from the middle: dx = 0 gives a straight line, while -8 starts
        // at x = 25.3, bows out to the left and ends at 23.7, with +8 as its mirror image.
        for (double dx : {-8.0, 0.0, 8.0}) {
          Line(
              c,
              [dx](cairo_t* p) {
                cairo_move_to(p, 28.5 + dx * 0.4, 36);
                cairo_curve_to(p, 28.5 + dx * 1.2, 24, 28.5 + dx * 1.4, 12, 28.5 + dx * 0.6, 2);
              },
              kLeaf, 1.2);
        }
      });
  // The front leaf, cupped round the head.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 28.5, 46);
        cairo_curve_to(c, 14, 46, 8, 36, 12, 28);
        cairo_curve_to(c, 16, 22, 22, 26, 28.5, 22);
        cairo_curve_to(c, 35, 26, 41, 22, 45, 28);
        cairo_curve_to(c, 49, 36, 43, 46, 28.5, 46);
        cairo_close_path(c);
      },
      kLeaf,
      [](cairo_t* c) {
        Line(
            c,
            [](cairo_t* p) {
              cairo_move_to(p, 28.5, 45);
              cairo_line_to(p, 28.5, 25);
            },
            kVein, 1.6);
        for (double y : {42.0, 36.0, 30.0}) {
          Line(
              c,
              [y](cairo_t* p) {
                // Each rib is a pair of curves from one point on the central vein, ending 13.5
                // units to either side and 7 higher. The second move_to returns to the vein, so
                // the left tip is not joined to the right half.
                cairo_move_to(p, 28.5, y);
                cairo_curve_to(p, 24, y - 2, 19, y - 4, 15, y - 7);
                cairo_move_to(p, 28.5, y);
                cairo_curve_to(p, 33, y - 2, 38, y - 4, 42, y - 7);
              },
              kVein, 1.1);
        }
      });
}

// The order matters most here: the hull is painted after the man to hide the lower part of his
// robe, which goes down to y = 78 while the hull's level top is at 75, and the water comes last to
// cover the foot of the hull.
void DrawBoatWithMan(cairo_t* cr) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The oar, held across his lap and dipping into the water at the left.
  Part(
      cr,
      [](cairo_t* c) {
        Poly(c, {163, 47, 167, 50, 131, 86, 127, 83});
      },
      kHullLight, {}, 1.4);
  Part(
      cr, [](cairo_t* c) { Ellipse(c, 127, 87, 4, 7, 0.8); }, kHullLight, {}, 1.4);
  // The man, sitting at the stern: robe first (its lower part hides behind the hull).
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 164, 36);
        cairo_curve_to(c, 172, 32, 190, 32, 198, 38);
        cairo_curve_to(c, 206, 48, 208, 64, 208, 78);
        cairo_line_to(c, 158, 78);
        cairo_curve_to(c, 156, 62, 158, 46, 164, 36);
        cairo_close_path(c);
      },
      kRobe,
      [](cairo_t* c) {
        Fill(
            c, [](cairo_t* p) { Ellipse(p, 202, 60, 8, 26); }, kRobeShade);
        Line(
            c,
            [](cairo_t* p) {
              cairo_move_to(p, 182, 38);
              cairo_curve_to(p, 178, 50, 176, 62, 178, 78);
            },
            kRobeShade, 1.4);
      });
  // Arm reaching forward to the oar: a sleeve drawn as a thick outlined stroke.
  auto arm = [](cairo_t* c) {
    cairo_move_to(c, 187, 42);
    cairo_curve_to(c, 184, 52, 179, 58, 172, 57);
    cairo_line_to(c, 162, 55);
  };
  // The same open path is stroked twice. The wide ink stroke shows 1.8 units on each side of the
  // narrower white one, (9 - 5.4) / 2, and round the ends as well thanks to the round caps. The
  // hand is then painted over the end at the oar.
  Line(cr, arm, kInk, 9);
  Line(cr, arm, kRobe, 5.4);
  Line(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 184, 52);
        cairo_curve_to(c, 180, 56, 176, 57, 172, 57);
      },
      kRobeShade, 1.3);
  Part(
      cr, [](cairo_t* c) { Ellipse(c, 158, 55, 4, 4); }, kSkin, {}, 1.4);
  // Head in profile, looking left, with dark hair at the nape.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 172, 18);
        cairo_curve_to(c, 170, 22, 168, 24, 166, 26);
        cairo_curve_to(c, 168, 27, 169, 28, 168, 30);
        cairo_curve_to(c, 170, 34, 176, 37, 184, 36);
        cairo_curve_to(c, 192, 34, 194, 24, 192, 18);
        cairo_close_path(c);
      },
      kSkin,
      [](cairo_t* c) {
        Fill(
            c,
            [](cairo_t* p) {
              Poly(p, {186, 17, 196, 17, 196, 34, 188, 30});
            },
            kHair);
      });
  Fill(
      cr, [](cairo_t* c) { Ellipse(c, 174, 23, 1.3, 1.5); }, kInk);
  Line(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 170, 31);
        cairo_line_to(c, 174, 31);
      },
      kInk, 1.0);
  // Conical straw hat: the tip is the top of the whole figure.
  Part(
      cr,
      [](cairo_t* c) {
        cairo_move_to(c, 181, 0);
        cairo_curve_to(c, 190, 6, 204, 14, 214, 19);
        cairo_curve_to(c, 200, 22, 162, 22, 148, 19);
        cairo_curve_to(c, 158, 14, 172, 6, 181, 0);
        cairo_close_path(c);
      },
      kStraw,
      [](cairo_t* c) {
        // Each t is a fraction of the way from the tip at (181, 0) to the brim corners at (148,
        // 19) and (214, 19), so the bands begin and end on the straight lines between them. With t
        // = 0.35 the band runs from x = 169.45 to 192.55 at y = 6.65, sagging a little in the
        // middle.
        for (double t : {0.35, 0.6, 0.85}) {
          Line(
              c,
              [t](cairo_t* p) {
                cairo_move_to(p, 181 - 33 * t, 19 * t);
                cairo_curve_to(p, 170, 19 * t + 3, 192, 19 * t + 3, 181 + 33 * t, 19 * t);
              },
              kStrawDark, 1.0);
        }
        // Painted after the bands, so the shaded right side of the hat covers their right-hand
        // ends.
        Fill(
            c,
            [](cairo_t* p) {
              Poly(p, {181, 0, 214, 19, 196, 22});
            },
            kStrawDark);
      });
  // The hull, its top edge low and level where the passenger sits.
  auto hull = [](cairo_t* c) {
    cairo_move_to(c, 0, 58);
    cairo_curve_to(c, 10, 70, 20, 75, 40, 75);
    cairo_line_to(c, 168, 75);
    cairo_curve_to(c, 196, 75, 214, 68, 224, 55);
    cairo_curve_to(c, 222, 72, 212, 88, 194, 92);
    cairo_line_to(c, 34, 92);
    cairo_curve_to(c, 16, 88, 6, 76, 0, 58);
    cairo_close_path(c);
  };
  Part(cr, hull, kHull, [](cairo_t* c) {
    // Gunwale band and two plank seams.
    Line(
        c,
        [](cairo_t* p) {
          // Follows the top edge of the hull three units lower. The lighter line after it lies
          // exactly on that edge, so the clip keeps only its lower half.
          cairo_move_to(p, 0, 61);
          cairo_curve_to(p, 10, 73, 20, 78, 40, 78);
          cairo_line_to(p, 168, 78);
          cairo_curve_to(p, 196, 78, 214, 71, 226, 58);
        },
        kHullDark, 4);
    Line(
        c,
        [](cairo_t* p) {
          cairo_move_to(p, 0, 58);
          cairo_curve_to(p, 10, 70, 20, 75, 40, 75);
          cairo_line_to(p, 168, 75);
          cairo_curve_to(p, 196, 75, 214, 68, 224, 55);
        },
        kHullLight, 2.5);
    for (double y : {83.0, 88.0}) {
      Line(
          c,
          [y](cairo_t* p) {
            // Both seams start and end beyond the sides of the hull and are cut off by the clip,
            // which lets one formula serve for two heights.
            cairo_move_to(p, 4, y - 16);
            cairo_curve_to(p, 14, y - 2, 24, y, 44, y);
            cairo_line_to(p, 172, y);
            cairo_curve_to(p, 196, y, 212, y - 6, 224, y - 20);
          },
          kHullDark, 1.2);
    }
  });
  // Wavy waterline along the bottom of the hull.
  auto water = [](cairo_t* c) {
    cairo_move_to(c, 18, 94);
    cairo_curve_to(c, 15, 92, 16, 88, 20, 88);
    // Twelve waves, each 16 wide, run from x = 20 to 212. Each ends at (x + 16, 88), exactly where
    // the next begins, so the line has no breaks. The closing curve to (214, 94) is fixed for that
    // end point, so a change in the number or width of the waves must be carried over to it.
    for (int i = 0; i < 12; ++i) {
      const double x = 20 + i * 16;
      cairo_curve_to(c, x + 4, 83, x + 8, 83, x + 10, 86);
      cairo_curve_to(c, x + 12, 89, x + 14, 89, x + 16, 88);
    }
    cairo_curve_to(c, 216, 88, 217, 92, 214, 94);
    cairo_close_path(c);
  };
  Part(
      cr, water, kWater,
      [](cairo_t* c) {
        Line(
            c,
            [](cairo_t* p) {
              // Uses the same count and spacing as the waterline, which keeps one highlight under
              // each crest; the two loops have to be changed together.
              for (int i = 0; i < 12; ++i) {
                const double x = 20 + i * 16;
                cairo_move_to(p, x + 3, 86.5);
                cairo_curve_to(p, x + 5, 85, x + 7, 85, x + 9, 86.5);
              }
            },
            kWaterLight, 1.3);
      },
      1.4);
}

}  // namespace art
