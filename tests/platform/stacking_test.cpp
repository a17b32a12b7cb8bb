// Which control the pointer reaches, which cursor shows, and what the window shows, on a
// small window of layers, labels and a shape built for the purpose.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/headless/host.h"

namespace {

using platform::Bitmap;
using platform::Colour;
using platform::Form;
using platform::Label;
using platform::MousePointer;
using platform::PictureBox;
using platform::Shape;

// A picture whose every pixel differs from its neighbours, so an offset by one shows.
std::shared_ptr<const Bitmap> Pattern(int w, int h, std::uint32_t seed) {
  auto b = std::make_shared<Bitmap>(w, h);
  std::uint32_t v = seed * 2654435761u + 7u;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      v = v * 1664525u + 1013904223u;
      b->Set(x, y, v >> 8);
    }
  }
  return b;
}

// The window's own colour where no layer lies over it.
constexpr Colour kWindowBack = platform::Rgb(0x12, 0x34, 0x56);

// Pixels to twips, 15 to the pixel.
double Tw(int pixels) { return pixels * 15.0; }

void PlaceLayer(PictureBox& p, int x, int y) {
  p.SetLeft(Tw(x));
  p.SetTop(Tw(y));
}

void PlaceLabel(Label& l, int x, int y, int w, int h) { l.Place(Tw(x), Tw(y), Tw(w), Tw(h)); }

// Whether screen shows pic with pic's (0, 0) at (ox, oy), over the window rectangle
// [l, r) x [t, b); reports the first pixel that does not.
::testing::AssertionResult Shows(const Bitmap& screen, const Bitmap& pic, int ox, int oy, int l, int t, int r, int b) {
  for (int y = t; y < b; ++y) {
    for (int x = l; x < r; ++x) {
      if (screen.At(x, y) != pic.At(x - ox, y - oy)) {
        return ::testing::AssertionFailure() << "window pixel " << x << "," << y << " is " << std::hex
                                             << screen.At(x, y) << ", picture has " << pic.At(x - ox, y - oy);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Window 40 x 30. Window pixel of each control (x from-to, y from-to, inclusive):
//   back   0-39, 0-29   the rear layer, covering the window
//   front  4-27, 6-21   listed first, so in front of back; its children, as listed:
//     top     6-13,  8-13    label
//     under  10-17, 10-15    label, behind top where they overlap
//     kid    16-21, 14-18    child layer, in front of every label of front
//       inner  17-18, 15-16  label of kid
//     covered 14-19, 14-17   label, mostly behind kid
//     tint   20-25, 12-15    shape, partly behind kid, hidden until a test shows it
class StackingTest : public ::testing::Test {
 public:
  Form form{40, 30, kWindowBack};
  PictureBox back, front, kid;
  Label top, under, covered, inner;
  Shape tint;
  platform::headless::Host host{form};

  struct Event {
    std::string what;  // "move top", "click under", "move front", ...
    float x, y;        // twips within the control
  };
  std::vector<Event> events;

  StackingTest() {
    back.SetPicture(Pattern(40, 30, 1));
    front.SetPicture(Pattern(24, 16, 2));
    kid.SetPicture(Pattern(6, 5, 3));
    PlaceLayer(front, 4, 6);
    PlaceLayer(kid, 12, 8);
    PlaceLabel(top, 2, 2, 8, 6);
    PlaceLabel(under, 6, 4, 8, 6);
    PlaceLabel(covered, 10, 8, 6, 4);
    PlaceLabel(inner, 1, 1, 2, 2);
    tint.Place(Tw(16), Tw(6), Tw(6), Tw(4));
    tint.SolidFill = true;
    tint.Outline = false;
    tint.FillColor = 0x00000040;
    tint.Mode = Shape::DrawMode::MaskNotPen;
    tint.SetVisible(false);

    front.Add(top);
    front.Add(under);
    front.Add(kid);
    front.Add(covered);
    front.Add(tint);
    kid.Add(inner);
    form.AddLayer(front);
    form.AddLayer(back);

    Watch(top, "top", 1);
    Watch(under, "under", 2);
    Watch(covered, "covered", 3);
    Watch(inner, "inner", 4);
    Watch(back, "back");
    Watch(front, "front");
    Watch(kid, "kid");
  }

  void Watch(Label& l, const std::string& name, std::int16_t index) {
    l.SetIndex(index);
    l.SetMousePointer(MousePointer::Custom);
    l.MouseMove = [this, name, index](std::int16_t i, std::int16_t, std::int16_t, float x, float y) {
      events.push_back({"move " + name + (i == index ? "" : " (wrong index)"), x, y});
    };
    l.Click = [this, name, index](std::int16_t i) {
      events.push_back({"click " + name + (i == index ? "" : " (wrong index)"), 0, 0});
    };
  }
  void Watch(PictureBox& p, const std::string& name) {
    p.MouseMove = [this, name](std::int16_t, std::int16_t, float x, float y) {
      events.push_back({"move " + name, x, y});
    };
  }

  // Who takes a pointer move to window pixel (x, y).
  std::string MoveReaches(int x, int y) {
    events.clear();
    host.MoveTo(x, y);
    return events.size() == 1 ? events[0].what : std::to_string(events.size()) + " events";
  }
  std::vector<std::string> Clicks() const {
    std::vector<std::string> clicks;
    for (const Event& e : events)
      if (e.what.rfind("click", 0) == 0) clicks.push_back(e.what);
    return clicks;
  }
};

TEST_F(StackingTest, ThePointerReachesTheFrontmostTaker) {
  tint.SetVisible(true);  // a shape takes no mouse events
  const struct {
    int x, y;
    const char* reaches;
  } table[] = {
      {8, 9, "move top"},        // top alone
      {11, 11, "move top"},      // top and under: the first listed is in front
      {15, 15, "move under"},    // under and covered
      {14, 16, "move covered"},  // covered alone
      {16, 14, "move kid"},      // a child layer is in front of a label listed before it
      {19, 16, "move kid"},      // ... and of one listed after it
      {17, 16, "move inner"},    // the child layer's own label
      {23, 13, "move front"},    // on the shape, no label
      {25, 20, "move front"},    // bare front
      {2, 2, "move back"},       // outside front: the layer behind
      {27, 21, "move front"},    // front's last pixel
      {28, 21, "move back"},     // just past it
  };
  for (const auto& row : table) {
    EXPECT_EQ(MoveReaches(row.x, row.y), row.reaches) << "at " << row.x << "," << row.y;
  }
}

TEST_F(StackingTest, MovesCarryTwipsWithinTheControlThatTakesThem) {
  host.MoveTo(8, 9);    // top starts at window 6, 8
  host.MoveTo(25, 20);  // front's client area starts at window 4, 6
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FLOAT_EQ(events[0].x, 30);
  EXPECT_FLOAT_EQ(events[0].y, 15);
  EXPECT_FLOAT_EQ(events[1].x, 21 * 15);
  EXPECT_FLOAT_EQ(events[1].y, 14 * 15);
}

TEST_F(StackingTest, HiddenOrDisabledLabelsLetThePointerThrough) {
  // Where the pointer lands, a move and a click both go to the frontmost visible,
  // enabled label; with none there the layer beneath gets the move and nothing clicks.
  const struct {
    const char* what;
    void (*change)(StackingTest&);
    int x, y;
    const char* reaches;
    std::vector<std::string> clicks;
  } table[] = {
      {"disabled, over bare layer", [](StackingTest& t) { t.top.SetEnabled(false); }, 8, 9, "move front", {}},
      {"hidden, over bare layer", [](StackingTest& t) { t.top.SetVisible(false); }, 8, 9, "move front", {}},
      {"disabled, in front of an enabled label",
       [](StackingTest& t) { t.top.SetEnabled(false); },
       11,
       11,
       "move under",
       {"click under"}},
      {"hidden, in front of an enabled label",
       [](StackingTest& t) { t.top.SetVisible(false); },
       11,
       11,
       "move under",
       {"click under"}},
      {"both disabled",
       [](StackingTest& t) { t.top.SetEnabled(false), t.under.SetEnabled(false); },
       11,
       11,
       "move front",
       {}},
      {"hidden child layer uncovers the label behind",
       [](StackingTest& t) { t.kid.SetVisible(false); },
       17,
       16,
       "move covered",
       {"click covered"}},
      {"hidden parent hides its child layers",
       [](StackingTest& t) { t.front.SetVisible(false); },
       17,
       16,
       "move back",
       {}},
      {"hidden parent hides its labels", [](StackingTest& t) { t.front.SetVisible(false); }, 8, 9, "move back", {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    for (Label* l : {&top, &under, &covered, &inner}) l->SetEnabled(true), l->SetVisible(true);
    for (PictureBox* p : {&front, &kid}) p->SetVisible(true);
    row.change(*this);
    EXPECT_EQ(MoveReaches(row.x, row.y), row.reaches);
    events.clear();
    host.Click(row.x, row.y);
    EXPECT_EQ(Clicks(), row.clicks);
  }
}

TEST_F(StackingTest, AClickIsPressAndReleaseOverTheSameLabel) {
  const struct {
    const char* what;
    int press_x, press_y, release_x, release_y;
    std::vector<std::string> clicks;
  } table[] = {
      {"on top", 8, 9, 8, 9, {"click top"}},
      {"on top, released elsewhere on it", 7, 9, 12, 12, {"click top"}},
      {"on top, released on under", 8, 9, 16, 12, {}},
      {"on top, released on the bare layer", 8, 9, 25, 20, {}},
      {"on the bare layer, released on top", 25, 20, 8, 9, {}},
      {"on the child layer's label", 17, 16, 17, 16, {"click inner"}},
      {"on covered where the child layer lies over it", 19, 16, 19, 16, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    events.clear();
    host.MoveTo(row.press_x, row.press_y);
    host.Press();
    host.MoveTo(row.release_x, row.release_y);
    host.Release();
    EXPECT_EQ(Clicks(), row.clicks);
  }
}

TEST_F(StackingTest, ADoubleClickCountsTwoClicks) {
  host.Click(8, 9);
  host.Click(8, 9);
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"click top", "click top"}));
}

TEST_F(StackingTest, TheHandShowsOnlyOverAVisibleEnabledLabel) {
  under.SetMousePointer(MousePointer::Default);
  const struct {
    int x, y;
    MousePointer cursor;
  } table[] = {
      {8, 9, MousePointer::Custom},     // top
      {16, 12, MousePointer::Default},  // under, which keeps the arrow
      {17, 16, MousePointer::Custom},   // inner, on the child layer
      {19, 16, MousePointer::Default},  // bare child layer over covered
      {25, 20, MousePointer::Default},  // bare front
      {2, 2, MousePointer::Default},    // bare back
  };
  for (const auto& row : table) {
    host.MoveTo(row.x, row.y);
    EXPECT_EQ(host.Cursor(), row.cursor) << "at " << row.x << "," << row.y;
  }
  top.SetEnabled(false);
  host.MoveTo(8, 9);
  EXPECT_EQ(host.Cursor(), MousePointer::Default) << "over a disabled label";
  top.SetEnabled(true);
  top.SetVisible(false);
  host.MoveTo(8, 9);
  EXPECT_EQ(host.Cursor(), MousePointer::Default) << "over a hidden label";
}

TEST_F(StackingTest, LayersPaintBackToFrontAndHiddenOnesVanish) {
  {
    const Bitmap& screen = host.Screen();
    EXPECT_TRUE(Shows(screen, *back.Picture(), 0, 0, 0, 0, 40, 6));      // above front
    EXPECT_TRUE(Shows(screen, *back.Picture(), 0, 0, 28, 0, 40, 30));    // right of front
    EXPECT_TRUE(Shows(screen, *front.Picture(), 4, 6, 4, 6, 16, 22));    // front, left of kid
    EXPECT_TRUE(Shows(screen, *kid.Picture(), 16, 14, 16, 14, 22, 19));  // kid over front's labels
    EXPECT_TRUE(Shows(screen, *front.Picture(), 4, 6, 22, 6, 28, 22));   // front, right of kid
  }
  kid.SetVisible(false);
  EXPECT_TRUE(Shows(host.Screen(), *front.Picture(), 4, 6, 4, 6, 28, 22));
  kid.SetVisible(true);
  front.SetVisible(false);
  EXPECT_TRUE(Shows(host.Screen(), *back.Picture(), 0, 0, 0, 0, 40, 30)) << "the child of a hidden layer";
  back.SetVisible(false);
  EXPECT_TRUE(Shows(host.Screen(), Bitmap(40, 30, kWindowBack), 0, 0, 0, 0, 40, 30)) << "the bare window";
}

TEST_F(StackingTest, DrawingIntoALayerShowsAtRefresh) {
  const Bitmap ink = *Pattern(5, 4, 9);
  platform::BitBlt(front.hDC(), 2, 3, 5, 4, ink, 0, 0, platform::RasterOp::SrcCopy);
  front.Refresh();
  EXPECT_TRUE(Shows(host.Screen(), ink, 4 + 2, 6 + 3, 6, 9, 11, 13));
}

TEST_F(StackingTest, AMaskNotPenShapeTintsTheScreenButNeverTheLayersImage) {
  const Bitmap plain = host.Screen();
  tint.SetVisible(true);
  const Bitmap& tinted = host.Screen();
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool in_kid = x >= 16 && x <= 21 && y >= 14 && y <= 18;  // in front of the shape
      const bool inside = x >= 20 && x <= 25 && y >= 12 && y <= 15 && !in_kid;
      // The pixel beneath AND NOT the fill colour: only red's 0x40 bit goes.
      const Colour expected = inside ? (plain.At(x, y) & ~Colour{0x40}) : plain.At(x, y);
      ASSERT_EQ(tinted.At(x, y), expected) << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(front.Image(), *front.Picture());
  tint.SetVisible(false);
  EXPECT_EQ(host.Screen(), plain);
}

// A layer with a caption label: the caption is drawn in its colour over the picture, cut
// to the label's rectangle, and never stored in the layer's image.
TEST(ComposeTest, ACaptionIsPaintedOverThePictureInsideItsLabelOnly) {
  Form form{60, 40, platform::kBlack};
  PictureBox layer;
  Label caption;
  layer.SetPicture(Pattern(60, 40, 4));
  PlaceLabel(caption, 10, 5, 14, 30);  // narrower than the caption, which it cuts off
  caption.SetFont(platform::Font{"MS Sans Serif", 18, 700, 0});
  caption.SetCaption("MM");
  caption.SetForeColor(platform::Rgb(255, 0, 0));
  layer.Add(caption);
  form.AddLayer(layer);
  platform::headless::Host host{form};

  const platform::CaptionImage& cap = caption.RenderedCaption();
  ASSERT_GT(cap.width, 14) << "the caption should be wider than its label";
  const Bitmap& screen = host.Screen();
  int solid = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      const Colour beneath = layer.Picture()->At(x, y);
      const bool in_label = x >= 10 && x < 24 && y >= 5 && y < 35;
      const int cx = x - 10, cy = y - 5;
      const int coverage = in_label && cx < cap.width && cy < cap.height
                               ? cap.coverage[static_cast<std::size_t>(cy) * cap.width + cx]
                               : 0;
      if (coverage == 0) {
        ASSERT_EQ(screen.At(x, y), beneath) << "at " << x << "," << y;
      } else if (coverage == 255) {
        ASSERT_EQ(screen.At(x, y), platform::Rgb(255, 0, 0)) << "at " << x << "," << y;
        ++solid;
      }
    }
  }
  EXPECT_GT(solid, 0) << "no caption pixel drawn";
  EXPECT_EQ(layer.Image(), *layer.Picture());
  caption.SetVisible(false);
  EXPECT_TRUE(Shows(host.Screen(), *layer.Picture(), 0, 0, 0, 0, 60, 40));
}

// A layer with a one-pixel frame: its picture and its children sit one pixel in.
TEST(ComposeTest, ABorderedLayerFramesItsPictureAndOffsetsItsChildren) {
  Form form{20, 16, platform::kBlack};
  PictureBox back, framed, child;
  Label label;
  back.SetPicture(Pattern(20, 16, 5));
  framed.SetPicture(Pattern(8, 6, 6));
  child.SetPicture(Pattern(2, 2, 7));
  framed.SetBorder(true);
  PlaceLayer(framed, 3, 2);
  PlaceLayer(child, 4, 3);
  PlaceLabel(label, 0, 0, 2, 2);
  framed.Add(label);
  framed.Add(child);
  form.AddLayer(framed);
  form.AddLayer(back);
  platform::headless::Host host{form};

  EXPECT_EQ(framed.PixelWidth(), 10);
  EXPECT_EQ(framed.PixelHeight(), 8);
  const Bitmap& screen = host.Screen();
  // The frame: window columns 3 and 12, rows 2 and 9, all one colour.
  const Colour frame = screen.At(3, 2);
  for (int x = 3; x <= 12; ++x) EXPECT_TRUE(screen.At(x, 2) == frame && screen.At(x, 9) == frame) << x;
  for (int y = 2; y <= 9; ++y) EXPECT_TRUE(screen.At(3, y) == frame && screen.At(12, y) == frame) << y;
  EXPECT_TRUE(Shows(screen, *framed.Picture(), 4, 3, 4, 3, 12, 6));  // above the child
  EXPECT_TRUE(Shows(screen, *child.Picture(), 8, 6, 8, 6, 10, 8));   // child at client 4, 3
  EXPECT_TRUE(Shows(screen, *back.Picture(), 0, 0, 13, 0, 20, 16));  // right of the frame
  EXPECT_EQ(form.HitTest(4, 3).label, &label);
  EXPECT_EQ(form.HitTest(3, 2).label, nullptr);
  EXPECT_EQ(form.HitTest(3, 2).layer, &framed);
  EXPECT_EQ(form.HitTest(8, 6).layer, &child);
  EXPECT_EQ(form.HitTest(13, 2).layer, &back);
}

// Where a lifted finger leaves the pointer: on the background of the layer in front at
// the window's centre (kid, then front once kid is hidden; never the rear layer at the
// window's corners), on no label, so nothing stays lit.
TEST_F(StackingTest, TheBarePointIsTheFrontScreensOwnBackground) {
  const auto [x, y] = form.BarePoint();
  EXPECT_EQ(MoveReaches(x, y), "move kid") << x << "," << y;
  kid.SetVisible(false);
  const auto [x2, y2] = form.BarePoint();
  EXPECT_EQ(MoveReaches(x2, y2), "move front") << x2 << "," << y2;
}

TEST(TwipsTest, PositionsRoundToWholePixels) {
  const struct {
    double twips;
    int pixels;
  } table[] = {{0, 0}, {15, 1}, {20, 1}, {30, 2}, {1920, 128}, {4560, 304}, {9480, 632}};
  for (const auto& row : table) EXPECT_EQ(platform::TwipsToPixels(row.twips), row.pixels) << row.twips;
}

TEST(TwipsTest, ALayerAtTwentyTwipsLandsOnePixelIn) {
  Form form{10, 8, platform::kBlack};
  PictureBox layer;
  layer.SetPicture(Pattern(12, 10, 8));
  form.AddLayer(layer);
  platform::headless::Host host{form};
  layer.SetLeft(20);
  layer.SetTop(20);
  const Bitmap& screen = host.Screen();
  EXPECT_TRUE(Shows(screen, *layer.Picture(), 1, 1, 1, 1, 10, 8));
  EXPECT_EQ(screen.At(0, 0), platform::kBlack);  // the window's back colour
  EXPECT_EQ(form.HitTest(0, 0).layer, nullptr);
  EXPECT_EQ(form.HitTest(1, 1).layer, &layer);
  EXPECT_EQ(form.HitTest(1, 1).x, 0);
}

}  // namespace
