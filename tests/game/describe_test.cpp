// The game in words for screen readers: the names the hotspots go by, and the sentences
// that say what changed, as the player clicks through the screens and a lost game.
#include "app/describe.h"

#include <string>

#include "game_fixture.h"
#include "platform/accessible.h"

namespace zuzaz_test {
namespace {

class DescribeTest : public GameTest {
 protected:
  Form1Describer describer{form};
  std::string Names() {
    std::string names;
    for (const platform::Hotspot& h : form.Keyboard().Hotspots()) names += describer.NameOf(*h.label) + "|";
    return names;
  }
};

TEST_F(DescribeTest, NamesEachHotspotAsItStands) {
  EXPECT_EQ(Names(), "START|High Scores|more games|");
  ClickAt(kTitleStart);
  EXPECT_EQ(Names(), "START|");
  ClickAt(kInstructionsStart);
  EXPECT_EQ(Names(),
            "end the game|wolf, on the right bank|boat with the man, on the right bank|sheep, on the right bank|"
            "hull of the boat, on the right bank|cabbage, on the right bank|");
  ClickHotspot(0);
  EXPECT_EQ(Names(),
            "end the game|unload the wolf|boat with the man and the wolf, on the right bank|sheep, on the right bank|"
            "hull of the boat, on the right bank|cabbage, on the right bank|");
  ClickHotspot(3);
  Cross();
  EXPECT_EQ(Names(),
            "end the game|unload the wolf|boat with the man and the wolf, on the left bank|"
            "hull of the boat, on the left bank|");
}

TEST_F(DescribeTest, SaysWhatChangedAfterEachAction) {
  EXPECT_EQ(describer.Changes(), "The title screen.");
  EXPECT_EQ(describer.Changes(), "");
  PointAt(kTitleHighScores);
  EXPECT_EQ(describer.Changes(), "");  // a tint is no news
  ClickAt(kTitleStart);
  EXPECT_TRUE(describer.Changes().starts_with("The instructions: carry the wolf, the sheep and the cabbage"));
  ClickAt(kInstructionsStart);
  EXPECT_EQ(describer.Changes(),
            "A new game. On the left bank: nobody. On the right bank: the man, the wolf, the sheep and the cabbage.");
  ClickHotspot(2);
  EXPECT_EQ(describer.Changes(), "The cabbage is in the boat.");
  ClickHotspot(5);
  EXPECT_EQ(describer.Changes(), "The cabbage is on the right bank.");
  ClickHotspot(3);
  EXPECT_EQ(describer.Changes(), "The boat sets off for the left bank.");
  Cross();
  host.Advance(100);
  EXPECT_EQ(describer.Changes(),
            "The boat arrives at the left bank. On the left bank: the man. On the right bank: the wolf, the sheep and "
            "the cabbage. The wolf ate the sheep on the right bank. You failed. The clock counted " +
                form.Label8.Caption() + ". Play Again?");
  ClickAt(kPlayAgain);
  EXPECT_TRUE(describer.Changes().starts_with("A new game."));
}

// The view every screen-reader host shows: a panel per screen, a named button per hotspot,
// the focus among them, and the news; a reader's click plays as Enter does.
TEST_F(DescribeTest, ViewFollowsTheScreensTheFocusAndTheNews) {
  platform::AccessibleView view(form, describer);
  auto changes = view.Update();
  EXPECT_TRUE(changes.screen && changes.buttons);
  EXPECT_EQ(view.ScreenName(), "The title screen");
  EXPECT_EQ(changes.news, "The title screen.");
  ASSERT_EQ(view.Buttons().size(), 3u);
  EXPECT_EQ(view.Buttons()[0].name, "START");
  EXPECT_EQ(view.Focus(), -1);

  form.PressKey(platform::Key::Tab);
  changes = view.Update();
  EXPECT_TRUE(changes.focus && !changes.buttons && !changes.screen);
  EXPECT_EQ(view.Focus(), 0);
  EXPECT_FALSE(view.Update().focus);  // told once

  EXPECT_FALSE(view.Click(7));  // no such button: nothing happens
  EXPECT_TRUE(view.Click(0));
  changes = view.Update();
  EXPECT_EQ(view.ScreenName(), "The instructions");
  EXPECT_TRUE(changes.news.starts_with("The instructions:"));
  ASSERT_EQ(view.Buttons().size(), 1u);
  EXPECT_TRUE(view.Click(0));
  view.Update();
  EXPECT_EQ(view.ScreenName(), "The river");
  EXPECT_TRUE(view.FocusOn(1));
  changes = view.Update();
  EXPECT_EQ(view.Focus(), 1);
  EXPECT_EQ(view.Buttons()[1].name, "wolf, on the right bank");
  EXPECT_TRUE(changes.focus);
}

// A view looked at after every tick of a crossing and the landing's rule watch holds what
// a view made afresh holds: the boat gone while it crosses, back at the other bank.
TEST_F(DescribeTest, ViewFollowsEveryTickOfACrossing) {
  platform::AccessibleView view(form, describer);
  OpenPlayField();
  view.Update();
  ClickHotspot(3);  // the man sets the boat off alone
  for (int ms = 0; ms < 40 * 20 + 200; ms += 20) {
    host.Advance(20);
    view.Update();
    Form1Describer fresh_words(form);
    platform::AccessibleView fresh(form, fresh_words);
    fresh.Update();
    ASSERT_EQ(view.Buttons(), fresh.Buttons()) << "after " << ms + 20 << " ms";
  }
  EXPECT_NE(view.Buttons().size(), 0u);
}

}  // namespace
}  // namespace zuzaz_test
