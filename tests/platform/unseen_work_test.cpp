// No work for what cannot be seen: what a change damages on the window, what a compose
// paints, and when the pointer's target may have changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/caption.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/headless/host.h"

namespace {

using platform::Bitmap;
using platform::Form;
using platform::Label;
using platform::PictureBox;
using platform::Rect;

double Tw(int pixels) { return pixels * 15.0; }

std::shared_ptr<const Bitmap> Plain(int w, int h, platform::Colour c) { return std::make_shared<Bitmap>(w, h, c); }

// A windowless control that counts how often it is painted.
class Counter : public platform::Windowless {
 public:
  int paints = 0;
  void Paint(platform::Painter&) const override { ++const_cast<Counter*>(this)->paints; }
};

// Window 80 x 60. Window pixels of each control:
//   front   40-79, 0-59   a layer in front of the right half
//   back     0-79, 0-59   the rear layer; on it:
//     tint    4-43, 4-23    a hidden shape in front of the clock, tinting what it covers
//     clock   4-43, 4-23    a label with a caption
//     counter 10-19, 30-39  counts its paints
//   hidden  0-79, 0-59    a hidden layer in front of everything, with a label
class UnseenWorkTest : public ::testing::Test {
 public:
  Form form{80, 60, platform::kBlack};
  PictureBox hidden, front, back;
  Label clock, hidden_label;
  platform::Shape tint;
  Counter counter;
  platform::headless::Host host{form};

  UnseenWorkTest() {
    hidden.SetPicture(Plain(80, 60, 0x00112233));
    front.SetPicture(Plain(40, 60, 0x00445566));
    back.SetPicture(Plain(80, 60, 0x00778899));
    front.SetLeft(Tw(40));
    clock.Place(Tw(4), Tw(4), Tw(40), Tw(20));
    clock.SetFont(platform::Font{"MS Sans Serif", 12, 700, 0});
    clock.SetCaption("1");
    counter.Place(Tw(10), Tw(30), Tw(10), Tw(10));
    hidden_label.Place(0, 0, Tw(20), Tw(20));
    hidden_label.SetFont(platform::Font{"MS Sans Serif", 12, 700, 0});
    tint.Place(Tw(4), Tw(4), Tw(40), Tw(20));
    tint.SolidFill = true;
    tint.Outline = false;
    tint.FillColor = 0x00405060;
    tint.Mode = platform::Shape::DrawMode::MaskNotPen;
    tint.SetVisible(false);
    back.Add(tint);
    back.Add(clock);
    back.Add(counter);
    hidden.Add(hidden_label);
    hidden.SetVisible(false);
    form.AddLayer(hidden);
    form.AddLayer(front);
    form.AddLayer(back);
    host.Screen();  // all composed: nothing damaged from here on
  }

  // The caption's pixels in the window, cut to its label.
  Rect ClockText() const {
    const platform::CaptionImage& image = clock.RenderedCaption();
    return Rect{4, 4, image.width, image.height}.Intersect({4, 4, 40, 20});
  }
};

TEST_F(UnseenWorkTest, AChangeDamagesOnlyWhereItShows) {
  const Bitmap ink(6, 6, platform::kWhite);
  const struct {
    const char* what;
    void (*change)(UnseenWorkTest&, const Bitmap&);
    Rect damaged;
  } table[] = {
      {"drawing into a hidden layer",
       [](UnseenWorkTest& t, const Bitmap& ink) {
         platform::BitBlt(t.hidden.hDC(), 2, 2, 6, 6, ink, 0, 0, platform::RasterOp::SrcCopy);
         t.hidden.Refresh();
       },
       {}},
      {"a caption in a hidden layer", [](UnseenWorkTest& t, const Bitmap&) { t.hidden_label.SetCaption("42"); }, {}},
      {"moving a label in a hidden layer",
       [](UnseenWorkTest& t, const Bitmap&) { t.hidden_label.SetLeft(Tw(30)); },
       {}},
      {"drawing behind a layer that covers it",
       [](UnseenWorkTest& t, const Bitmap& ink) {
         platform::BitBlt(t.back.hDC(), 50, 10, 6, 6, ink, 0, 0, platform::RasterOp::SrcCopy);
         t.back.Refresh();
       },
       {}},
      {"drawing partly behind a layer",
       [](UnseenWorkTest& t, const Bitmap& ink) {
         platform::BitBlt(t.back.hDC(), 37, 10, 6, 6, ink, 0, 0, platform::RasterOp::SrcCopy);
         t.back.Refresh();
       },
       {37, 10, 6, 6}},
      {"enabling and disabling a label",
       [](UnseenWorkTest& t, const Bitmap&) {
         t.clock.SetEnabled(false);
         t.clock.SetEnabled(true);
       },
       {}},
      {"showing the hidden layer", [](UnseenWorkTest& t, const Bitmap&) { t.hidden.SetVisible(true); }, {0, 0, 80, 60}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    row.change(*this, ink);
    EXPECT_EQ(form.Damaged(), row.damaged);
    host.Screen();
  }
}

TEST_F(UnseenWorkTest, ACaptionChangeDamagesTheOldTextAndTheNewOnly) {
  const Rect one = ClockText();
  clock.SetCaption("2000");  // nothing kept: all of both
  const Rect thousand = ClockText();
  ASSERT_GT(thousand.width, one.width);
  EXPECT_EQ(form.Damaged(), one.Union(thousand));
  host.Screen();
  clock.SetCaption("7");
  EXPECT_EQ(form.Damaged(), thousand.Union(ClockText()));
  // The partial compose shows what a full one does.
  const Bitmap partial = host.Screen();
  form.Invalidate();
  EXPECT_EQ(form.Compose(), partial);
}

// A read-out counting on, its caption turned now and then twice between two composes,
// with ink drawn under its digits and its colour changed: every partial compose shows what
// a whole one does, and the caption is the one the renderer draws.
TEST_F(UnseenWorkTest, ACountingReadOutShowsWhatAWholeComposeShows) {
  Bitmap stripes(9, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 9; ++x) stripes.Set(x, y, platform::Rgb(static_cast<std::uint8_t>(25 * x), 90, 200));
  }
  for (int n = 0; n < 400; ++n) {
    SCOPED_TRACE(n);
    if (n % 97 == 50) {  // something drawn under the digits
      platform::BitBlt(back.hDC(), 4 + n % 29, 4, 9, 20, stripes, 0, 0, platform::RasterOp::SrcCopy);
      back.Refresh();
    }
    if (n == 230) clock.SetForeColor(0x000000FF);
    if (n % 37 == 0) clock.SetCaption(std::to_string(n) + "0");  // turned twice before a compose
    clock.SetCaption(std::to_string(n));
    const Bitmap partial = host.Screen();
    form.Invalidate();
    ASSERT_EQ(form.Compose(), partial);
    ASSERT_EQ(clock.RenderedCaption().coverage, platform::RenderCaption(std::to_string(n), *clock.GetFont()).coverage);
  }
}

// Whatever else changes under a counting read-out or over it, shown before the next count
// or with it, every tick shows what a whole compose shows.
TEST_F(UnseenWorkTest, WhatChangesAroundACountingReadOutShowsAsAWholeComposeShows) {
  Label other;  // behind the read-out, with a caption of its own under the digits
  other.Place(Tw(4), Tw(2), Tw(40), Tw(22));
  other.SetFont(platform::Font{"MS Sans Serif", 18, 700, 0});
  other.SetForeColor(0x0000FF00);
  PictureBox cover;  // a child layer over part of the digits
  cover.SetPicture(Plain(30, 5, 0x00FF0000));
  cover.SetLeft(Tw(2));
  cover.SetTop(Tw(12));
  back.Add(cover);
  back.Add(other);
  cover.SetVisible(false);
  front.SetLeft(Tw(44));  // clear of the read-out's box: nothing lies over any of it
  form.Invalidate();
  host.Screen();
  const struct {
    const char* what;
    void (*change)(UnseenWorkTest&, Label& other, PictureBox& cover);
  } table[] = {
      {"a caption beneath the digits",
       [](UnseenWorkTest&, Label& o, PictureBox&) { o.SetCaption(o.Caption() == "88" ? "00" : "88"); }},
      {"a child layer over part of the digits",
       [](UnseenWorkTest&, Label&, PictureBox& c) { c.SetVisible(!c.Visible()); }},
      {"ink under the digits",
       [](UnseenWorkTest& t, Label&, PictureBox&) {
         platform::BitBlt(t.back.hDC(), 6, 6, 30, 16, Bitmap(30, 16, platform::Rgb(200, 0, 0)), 0, 0,
                          platform::RasterOp::SrcCopy);
         t.back.Refresh();
       }},
      {"ink exactly over the read-out's last change, after it was shown",
       [](UnseenWorkTest& t, Label&, PictureBox&) {
         const Rect last = t.form.LastComposed();  // back lies at the window's (0, 0)
         ASSERT_FALSE(last.Empty());
         platform::BitBlt(t.back.hDC(), last.x, last.y, last.width, last.height,
                          Bitmap(last.width, last.height, platform::Rgb(0, 0, 200)), 0, 0, platform::RasterOp::SrcCopy);
         t.back.Refresh();
       }},
      {"a tint shown in front of the digits",
       [](UnseenWorkTest& t, Label&, PictureBox&) { t.tint.SetVisible(!t.tint.Visible()); }},
      {"the read-out's colour",
       [](UnseenWorkTest& t, Label&, PictureBox&) { t.clock.SetForeColor(t.clock.ForeColor() ^ 0x00FF00FF); }},
  };
  int n = 0;
  for (const auto& row : table) {
    for (const bool shown_first : {true, false}) {  // the change composed a tick before the read-out's, or with it
      SCOPED_TRACE(std::string(row.what) + (shown_first ? ", shown first" : ", shown with a count"));
      for (int tick = 0; tick < 40; ++tick, ++n) {
        SCOPED_TRACE(tick);
        if (tick % 13 == 7) {
          row.change(*this, other, cover);
          if (shown_first) host.Screen();
        }
        clock.SetCaption(std::to_string(n));
        const Bitmap partial = host.Screen();
        form.Invalidate();
        ASSERT_EQ(form.Compose(), partial);
      }
    }
  }
}

// Every way of writing into a layer's image shows on the screen at the layer's Refresh,
// exactly where it wrote, wherever else the screen was composed before.
TEST_F(UnseenWorkTest, EveryWriteIntoALayerShowsAtItsRefresh) {
  const platform::Colour ink = 0x00102030;
  const struct {
    const char* what;
    void (*write)(Bitmap& image, platform::Colour ink);
    Rect written;  // in the layer's (and the window's) pixels
  } table[] = {
      {"a block transfer",
       [](Bitmap& b, platform::Colour c) {
         platform::BitBlt(b, 10, 30, 6, 4, Bitmap(6, 4, c), 0, 0, platform::RasterOp::SrcCopy);
       },
       {10, 30, 6, 4}},
      {"a block transfer cut by the layer's edge",
       [](Bitmap& b, platform::Colour c) {
         platform::BitBlt(b, 76, 57, 9, 9, Bitmap(9, 9, c), 0, 0, platform::RasterOp::SrcCopy);
       },
       {76, 57, 4, 3}},
      {"a pixel", [](Bitmap& b, platform::Colour c) { b.Set(21, 45, c); }, {21, 45, 1, 1}},
      {"a fill", [](Bitmap& b, platform::Colour c) { b.Fill(c); }, {0, 0, 80, 60}},
      {"a row",
       [](Bitmap& b, platform::Colour c) {
         platform::Colour* row = b.Row(50);
         for (int x = 30; x < 38; ++x) row[x] = c;
       },
       {30, 50, 8, 1}},
      {"the pixels of a rectangle",
       [](Bitmap& b, platform::Colour c) {
         platform::Colour* p = b.Write({2, 40, 3, 5});
         for (int y = 0; y < 5; ++y, p += b.Width()) std::fill_n(p, 3, c);
       },
       {2, 40, 3, 5}},
  };
  front.SetVisible(false);  // all of back shows, and nothing over it
  clock.SetVisible(false);
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    back.SetPicture(Plain(80, 60, 0x00778899));
    const Bitmap before = host.Screen();
    row.write(back.hDC(), ink);
    back.Refresh();
    const Bitmap& after = host.Screen();
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 80; ++x) {
        ASSERT_EQ(after.At(x, y), row.written.Contains(x, y) ? ink : before.At(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(UnseenWorkTest, ALayerCoveringTheDamageHidesWhatLiesBehindIt) {
  const int before = counter.paints;
  form.Invalidate({12, 32, 4, 4});  // over the counter
  host.Screen();
  EXPECT_EQ(counter.paints, before + 1);
  hidden.SetVisible(true);  // now in front of all of it
  host.Screen();
  form.Invalidate({12, 32, 4, 4});
  host.Screen();
  EXPECT_EQ(counter.paints, before + 1) << "painted behind a layer that covers the damage";
}

TEST_F(UnseenWorkTest, ThePointersTargetChangesOnlyWithWhatHitTestingReads) {
  const struct {
    const char* what;
    void (*change)(UnseenWorkTest&);
    bool changes;
  } table[] = {
      {"a caption", [](UnseenWorkTest& t) { t.clock.SetCaption("99"); }, false},
      {"drawing and a refresh",
       [](UnseenWorkTest& t) {
         t.back.hDC().Set(1, 1, 0);
         t.back.Refresh();
       },
       false},
      {"a colour", [](UnseenWorkTest& t) { t.clock.SetForeColor(0x000000FF); }, false},
      {"a label disabled", [](UnseenWorkTest& t) { t.clock.SetEnabled(false); }, true},
      {"a label hidden", [](UnseenWorkTest& t) { t.clock.SetVisible(false); }, true},
      {"a label moved", [](UnseenWorkTest& t) { t.clock.SetTop(Tw(9)); }, true},
      {"a layer shown", [](UnseenWorkTest& t) { t.hidden.SetVisible(true); }, true},
      {"a layer moved", [](UnseenWorkTest& t) { t.front.SetLeft(Tw(30)); }, true},
  };
  for (const auto& row : table) {
    const std::uint64_t before = form.HitGeneration();
    row.change(*this);
    EXPECT_EQ(form.HitGeneration() != before, row.changes) << row.what;
  }
}

// A hidden layer's picture is not decoded for the pointer, the keyboard's hotspots or a
// compose, though the layer lies in front of all: only once the layer shows.
TEST(HiddenLayer, ItsPictureWaitsUntilItShows) {
  Form form{80, 60, platform::kBlack};
  PictureBox late, shown;
  Label spot;
  int decodes = 0;
  late.SetPicture(platform::PendingPicture::Start(
      [&decodes] {
        ++decodes;
        return Plain(80, 60, 0x00ABCDEF);
      },
      platform::PendingPicture::Decoding::WhenFirstNeeded));
  late.SetVisible(false);
  shown.SetPicture(Plain(80, 60, 0x00778899));
  spot.Place(0, 0, Tw(20), Tw(20));
  spot.MouseMove = [](std::int16_t, std::int16_t, std::int16_t, float, float) {};
  shown.Add(spot);
  form.AddLayer(late);
  form.AddLayer(shown);
  platform::headless::Host host{form};
  host.Screen();
  for (int x : {5, 30, 60}) {
    host.MoveTo(x, 10);
    form.HitTest(x, 50);
  }
  EXPECT_EQ(form.Keyboard().Hotspots().size(), 1u);
  host.Screen();
  EXPECT_EQ(decodes, 0);
  late.SetVisible(true);
  EXPECT_EQ(host.Screen().At(70, 50), 0x00ABCDEFu);
  EXPECT_EQ(decodes, 1);
}

}  // namespace
