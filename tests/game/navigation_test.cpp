// Start-up and the way through the screens: the title, the instructions, the
// play field and the two result panels, as the player clicks through them, and
// the close control.
#include <string>
#include <vector>

#include "game_fixture.h"

namespace zuzaz_test {
namespace {

using platform::Bitmap;

struct Rect {
  int x, y, w, h;
};

// The "Zuzaz" caption over the title picture; its lettering is the font's, not
// the art's.
constexpr Rect kZuzazCaption{328, 80, 321, 113};
// A point on the title and instructions screens where no hotspot or caption
// lies.
constexpr Point kBareScreen{5, 5};

Bitmap Blanked(Bitmap b, Rect r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      if (b.Contains(x, y)) b.Set(x, y, 0);
    }
  }
  return b;
}

// A screen layer at 0, 0 fills the window and loses its last column.
Bitmap AsWindow(const Bitmap &picture) { return Crop(picture, 0, 0, 632, 434); }

enum class Shown { Title, Instructions, PlayField };

class ScreensTest : public GameTest {
 protected:
  ::testing::AssertionResult WindowShowsTitle() {
    return SamePicture(Blanked(AsWindow(*Pictures().title), kZuzazCaption), Blanked(host.Screen(), kZuzazCaption));
  }
  ::testing::AssertionResult WindowShowsInstructions() {
    return SamePicture(AsWindow(*Pictures().instructions), host.Screen());
  }
  // The dealt field at window pixel 1, 1, with the instructions screen behind
  // it showing in the window's top row and left column.
  ::testing::AssertionResult WindowShowsDealtField() {
    const Bitmap &instructions = *Pictures().instructions;
    if (auto r = SamePicture(Crop(instructions, 0, 0, 632, 1), Crop(host.Screen(), 0, 0, 632, 1)); !r) {
      return r << " (top row)";
    }
    if (auto r = SamePicture(Crop(instructions, 0, 0, 1, 434), Crop(host.Screen(), 0, 0, 1, 434)); !r) {
      return r << " (left column)";
    }
    return FieldShows(Scene().DealtPosition());
  }

 public:
  // Ways to leave a running game, for the tables below.
  void KeepDealt() {}
  void SetOffWithSheep() {
    ClickHotspot(1);
    ClickHotspot(3);
    host.Advance(300);
  }
  void Fail() {  // the boat leaves the wolf with the sheep
    ClickHotspot(3);
    Cross();
    host.Advance(100);
  }
  void Solve() {
    for (int h : {1, 3, 9, 10, 0, 3, 9, 7, 10, 5, 2, 3, 9, 10, 1, 3, 9}) {
      ClickHotspot(h);
      if (h == 3 || h == 10) Cross();
    }
    host.Advance(100);
  }
};

struct NavigationCase {
  const char *name;
  std::vector<Point> clicks;
  Shown shown;
};

class Navigation : public ScreensTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(Navigation, WindowShowsTheScreenReached) {
  for (Point p : GetParam().clicks) ClickAt(p);
  switch (GetParam().shown) {
    case Shown::Title:
      PointAt(kBareScreen);  // the tint under the pointer has tests of its own
      EXPECT_TRUE(WindowShowsTitle());
      EXPECT_FALSE(form.Picture2.Visible());
      break;
    case Shown::Instructions:
      PointAt(kBareScreen);
      EXPECT_TRUE(WindowShowsInstructions());
      EXPECT_FALSE(form.Picture3.Visible());
      break;
    case Shown::PlayField:
      EXPECT_TRUE(WindowShowsDealtField());
      EXPECT_EQ(form.Label8.Caption(), "0");
      EXPECT_EQ(EnabledHotspots(), "111110000000");
      break;
  }
  EXPECT_TRUE(host.Sounds().empty());
  EXPECT_FALSE(host.Ended());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, Navigation,
    ::testing::Values(
        NavigationCase{"Nothing", {}, Shown::Title}, NavigationCase{"HighScores", {kTitleHighScores}, Shown::Title},
        NavigationCase{"MoreGames", {kTitleMoreGames}, Shown::Title},
        NavigationCase{"AllOtherEntries", {kTitleHighScores, kTitleMoreGames, kTitleHighScores}, Shown::Title},
        NavigationCase{"TitleStart", {kTitleStart}, Shown::Instructions},
        // the title's entries lie behind the instructions now
        NavigationCase{"TitleEntriesBehind", {kTitleStart, kTitleStart, kTitleHighScores}, Shown::Instructions},
        NavigationCase{"InstructionsStart", {kTitleStart, kInstructionsStart}, Shown::PlayField},
        NavigationCase{"EntriesThenStart", {kTitleMoreGames, kTitleStart, kInstructionsStart}, Shown::PlayField}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScreensTest, StartUpShowsTheTitleWithItsCaption) {
  EXPECT_TRUE(WindowShowsTitle());
  // The caption is drawn over the picture in its rectangle.
  const Bitmap shown = Crop(host.Screen(), kZuzazCaption.x, kZuzazCaption.y, 632 - kZuzazCaption.x, kZuzazCaption.h);
  EXPECT_FALSE(SamePicture(
      Crop(*Pictures().title, kZuzazCaption.x, kZuzazCaption.y, 632 - kZuzazCaption.x, kZuzazCaption.h), shown));
  EXPECT_FALSE(form.Picture2.Visible());
  EXPECT_FALSE(form.Picture3.Visible());
  // Behind the title the clock counts, and nothing else moves or sounds.
  const Bitmap field = form.Picture3.Image();
  host.Advance(100);
  EXPECT_EQ(form.Label8.Caption(), "2");
  EXPECT_TRUE(SamePicture(field, form.Picture3.Image()));
  EXPECT_TRUE(host.Sounds().empty());
}

TEST_F(ScreensTest, ClockCountsUnseenAndReadsZeroAtTheDeal) {
  host.Advance(1000);
  EXPECT_EQ(form.Label8.Caption(), "20");
  ClickAt(kTitleStart);
  host.Advance(500);
  EXPECT_EQ(form.Label8.Caption(), "30");
  ClickAt(kInstructionsStart);
  EXPECT_EQ(form.Label8.Caption(), "0");
  host.Advance(50);
  EXPECT_EQ(form.Label8.Caption(), "1");
}

TEST_F(ScreensTest, RuleWatchWaitsForTheDeal) {
  // A position that breaks a rule the moment the watch looks at it: the wolf
  // and the sheep on the start bank, the boat away.
  form.ItemPlace = {1, 1, 1};
  form.BoatSide = 1;
  host.Advance(1000);
  ClickAt(kTitleStart);
  host.Advance(1000);
  EXPECT_EQ(form.GameResult, 0);
  EXPECT_TRUE(host.Sounds().empty());

  ClickAt(kInstructionsStart);
  host.Advance(1000);
  EXPECT_EQ(form.GameResult, 0);  // the deal put the boat back at the start bank
  EXPECT_TRUE(WindowShowsDealtField());
}

struct PanelCase {
  const char *name;
  void (ScreensTest::*end_game)();
  bool succeeded;
};

class ResultPanel : public ScreensTest, public ::testing::WithParamInterface<PanelCase> {
 protected:
  platform::PictureBox &Panel() { return GetParam().succeeded ? form.Picture5 : form.Picture4; }
  const Bitmap &PanelPicture() { return GetParam().succeeded ? *Pictures().succeeded : *Pictures().failed; }
};

TEST_P(ResultPanel, ShowsOverTheFieldAndPlayAgainDeals) {
  OpenPlayField();
  (this->*GetParam().end_game)();
  ASSERT_TRUE(Panel().Visible());
  // Inside its one-pixel border, at 176, 56 of the field.
  const Bitmap &pic = PanelPicture();
  EXPECT_TRUE(SamePicture(pic, Crop(host.Screen(), kFieldX + 177, kFieldY + 57, pic.Width(), pic.Height())));
  EXPECT_EQ(EnabledHotspots(), "000000000000");

  host.Advance(500);
  host.ClearSounds();
  ClickAt(kPlayAgain);
  EXPECT_FALSE(form.Picture4.Visible());
  EXPECT_FALSE(form.Picture5.Visible());
  EXPECT_TRUE(WindowShowsDealtField());
  EXPECT_EQ(form.Label8.Caption(), "0");
  EXPECT_EQ(EnabledHotspots(), "111110000000");
  EXPECT_EQ(form.GameResult, 0);
  EXPECT_TRUE(host.Sounds().empty());
  host.Advance(50);
  EXPECT_EQ(form.Label8.Caption(), "1");
  // The rule watch runs again, though a failure stopped it.
  Fail();
  ASSERT_EQ(host.Sounds().size(), 1u);
  EXPECT_NE(host.Sounds()[0].path.find("end.WAV"), std::string::npos);
  EXPECT_TRUE(form.Picture4.Visible());
}

INSTANTIATE_TEST_SUITE_P(Ends, ResultPanel,
                         ::testing::Values(PanelCase{"Failed", &ScreensTest::Fail, false},
                                           PanelCase{"Succeeded", &ScreensTest::Solve, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScreensTest, SuccessPanelCoversFailurePanel) {
  OpenPlayField();
  form.Picture4.SetVisible(true);
  form.Picture5.SetVisible(true);
  const Bitmap &succeeded = *Pictures().succeeded;
  const Bitmap &failed = *Pictures().failed;
  EXPECT_TRUE(SamePicture(succeeded, Crop(host.Screen(), kFieldX + 177, kFieldY + 57, 301, 204)));
  // The failure panel is three pixels wider: its last two picture columns show
  // beside.
  EXPECT_TRUE(SamePicture(Crop(failed, 302, 0, 2, 204), Crop(host.Screen(), kFieldX + 479, kFieldY + 57, 2, 204)));
}

struct CloseCase {
  const char *name;
  void (ScreensTest::*before)();
};

class CloseControl : public ScreensTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseControl, EndsTheProgramAtOnce) {
  OpenPlayField();
  (this->*GetParam().before)();
  ClickAt(kCloseX);
  ASSERT_TRUE(host.Ended());

  const Bitmap canvas = form.Picture3.Image();
  const std::string clock = form.Label8.Caption();
  const auto sounds = host.Sounds().size();
  host.Advance(2000);
  ClickHotspot(0);
  ClickAt(kPlayAgain);
  EXPECT_TRUE(SamePicture(canvas, form.Picture3.Image()));
  EXPECT_EQ(form.Label8.Caption(), clock);
  EXPECT_EQ(host.Sounds().size(), sounds);
}

INSTANTIATE_TEST_SUITE_P(While, CloseControl,
                         ::testing::Values(CloseCase{"Dealt", &ScreensTest::KeepDealt},
                                           CloseCase{"Crossing", &ScreensTest::SetOffWithSheep},
                                           CloseCase{"FailurePanel", &ScreensTest::Fail},
                                           CloseCase{"SuccessPanel", &ScreensTest::Solve}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zuzaz_test
