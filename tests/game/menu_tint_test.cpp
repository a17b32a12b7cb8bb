// The tint under the pointer on the title and instructions menus: which entry
// shows it, where it goes out, and what it does to the pictures' pixels.
#include <optional>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace zuzaz_test {
namespace {

using platform::Bitmap;

struct Rect {
  int x, y, w, h;
};

// The tint rectangles, in window pixels (both screens lie at 0, 0).
constexpr Rect kTitleTints[3] = {{128, 208, 89, 33}, {104, 248, 137, 33}, {96, 280, 153, 41}};
constexpr Rect kInstructionsTint{280, 304, 81, 33};
constexpr Rect kZuzazCaption{328, 80, 321, 113};
constexpr Point kBareScreen{20, 400};

// The picture as the window shows it, with the fill's red bit cleared inside *r (untinted
// when r is null).
Bitmap Tinted(const Bitmap &picture, const Rect *r) {
  Bitmap b = Crop(picture, 0, 0, 632, 434);
  if (!r) return b;
  for (int y = r->y; y < r->y + r->h; ++y) {
    for (int x = r->x; x < r->x + r->w; ++x) b.Set(x, y, b.At(x, y) & 0x00FFFFBF);
  }
  return b;
}

Bitmap WithoutCaption(Bitmap b) {
  for (int y = kZuzazCaption.y; y < kZuzazCaption.y + kZuzazCaption.h; ++y) {
    for (int x = kZuzazCaption.x; x < b.Width(); ++x) b.Set(x, y, 0);
  }
  return b;
}

class MenuTintTest : public GameTest {
 protected:
  // The title with the tint of entry i (none when empty), the caption left out.
  ::testing::AssertionResult TitleShowsTint(std::optional<int> entry) {
    const Rect *r = entry ? &kTitleTints[*entry] : nullptr;
    return SamePicture(WithoutCaption(Tinted(*Pictures().title, r)), WithoutCaption(host.Screen()));
  }
  ::testing::AssertionResult InstructionsShowTint(bool tinted) {
    return SamePicture(Tinted(*Pictures().instructions, tinted ? &kInstructionsTint : nullptr), host.Screen());
  }
};

TEST_F(MenuTintTest, TitleTintsTheEntryUnderThePointerAlone) {
  struct Step {
    Point at;
    std::optional<int> tinted;
  };
  // Straight from entry to entry, within an entry, onto the bare screen and
  // back.
  const std::vector<Step> walk = {
      {kTitleStart, 0}, {kTitleHighScores, 1}, {kTitleMoreGames, 2}, {{kTitleMoreGames.x + 30, 300}, 2},
      {kTitleStart, 0}, {kBareScreen, {}},     {kTitleMoreGames, 2}, {kTitleHighScores, 1},
      {{300, 228}, {}},  // beside "START", in the green
  };
  for (const Step &s : walk) {
    PointAt(s.at);
    EXPECT_TRUE(TitleShowsTint(s.tinted)) << "at " << s.at.x << ", " << s.at.y;
  }
  EXPECT_TRUE(host.Sounds().empty());
  EXPECT_FALSE(form.Picture2.Visible());
}

TEST_F(MenuTintTest, InstructionsTintStartUnderThePointer) {
  ClickAt(kTitleStart);
  struct Step {
    Point at;
    bool tinted;
  };
  const std::vector<Step> walk = {
      {kInstructionsStart, true}, {{300, 330}, true},   {kBareScreen, false},
      {kInstructionsStart, true}, {kTitleStart, false},  // where the title's START lies, behind
  };
  for (const Step &s : walk) {
    PointAt(s.at);
    EXPECT_TRUE(InstructionsShowTint(s.tinted)) << "at " << s.at.x << ", " << s.at.y;
  }
  EXPECT_TRUE(host.Sounds().empty());
  EXPECT_FALSE(form.Picture3.Visible());
}

// The tint rectangles reach past their hotspots; there the pointer is on the
// bare screen.
struct StripCase {
  const char *name;
  bool instructions;
  Point entry;  // on the hotspot
  Point strip;  // inside the tint, outside the hotspot
};

class TintStrip : public MenuTintTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(TintStrip, PutsTheTintOut) {
  const StripCase &c = GetParam();
  if (c.instructions) ClickAt(kTitleStart);
  PointAt(c.entry);
  ASSERT_TRUE(c.instructions ? InstructionsShowTint(true) : TitleShowsTint(c.entry.y < 240 ? 0 : 2));
  PointAt(c.strip);
  EXPECT_TRUE(c.instructions ? InstructionsShowTint(false) : TitleShowsTint(std::nullopt));
}

INSTANTIATE_TEST_SUITE_P(Menus, TintStrip,
                         ::testing::Values(StripCase{"TitleStartLeft", false, kTitleStart, {128, 224}},
                                           StripCase{"TitleStartLeftInner", false, kTitleStart, {135, 224}},
                                           StripCase{"TitleStartRight", false, kTitleStart, {216, 224}},
                                           StripCase{"TitleMoreGamesTop", false, kTitleMoreGames, {172, 281}},
                                           StripCase{"TitleMoreGamesTopInner", false, kTitleMoreGames, {172, 287}},
                                           StripCase{"InstructionsStartTop", true, kInstructionsStart, {316, 304}},
                                           StripCase{"InstructionsStartTopInner", true, kInstructionsStart, {316, 311}},
                                           StripCase{"InstructionsStartRight", true, kInstructionsStart, {353, 324}},
                                           StripCase{
                                               "InstructionsStartRightOuter", true, kInstructionsStart, {360, 336}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MenuTintTest, CaptionReachesNoHandler) {
  const Bitmap before = host.Screen();
  PointAt({400, 130});  // on "Zuzaz": the bare-screen handler does not run either
  EXPECT_TRUE(SamePicture(before, host.Screen()));

  PointAt(kTitleHighScores);
  const Bitmap tinted = host.Screen();
  PointAt({400, 130});
  EXPECT_TRUE(SamePicture(tinted, host.Screen()));
  EXPECT_TRUE(TitleShowsTint(1));
  PointAt({300, 100});  // beside the caption, on the title again
  EXPECT_TRUE(TitleShowsTint(std::nullopt));
}

TEST_F(MenuTintTest, TintLeftBehindStaysOutOfSight) {
  PointAt(kTitleStart);
  ClickAt(kTitleStart);
  EXPECT_TRUE(InstructionsShowTint(false));

  PointAt(kInstructionsStart);
  ClickAt(kInstructionsStart);
  EXPECT_TRUE(FieldShows(Scene().DealtPosition()));
  // Over the hull, under which the instructions' START and its tint lie.
  PointAt(kInstructionsStart);
  EXPECT_EQ(form.HighlightedHotspot, 4);
  EXPECT_TRUE(FieldShows(Scene().DealtPosition()));
  const Bitmap &instructions = *Pictures().instructions;
  EXPECT_TRUE(SamePicture(Crop(instructions, 0, 0, 632, 1), Crop(host.Screen(), 0, 0, 632, 1)));
  EXPECT_TRUE(SamePicture(Crop(instructions, 0, 0, 1, 434), Crop(host.Screen(), 0, 0, 1, 434)));
}

}  // namespace
}  // namespace zuzaz_test
