// The dealt puzzle as a player first sees it.
#include <functional>
#include <vector>

#include "game_fixture.h"

namespace zuzaz_test {
namespace {

TEST_F(GameTest, DealShowsThreeFiguresAndTheHighlightedBoat) {
  OpenPlayField();
  EXPECT_TRUE(FieldShows(Scene().DealtPosition()));
  EXPECT_EQ(form.HighlightedHotspot, 3);
  EXPECT_EQ(EnabledHotspots(), "111110000000");
}

}  // namespace
}  // namespace zuzaz_test

namespace zuzaz_test {
namespace {

// The window is composed again only where something changed; what it shows must be
// exactly what composing the whole window would show, after every kind of change.
TEST_F(GameTest, ComposingOnlyWhatChangedShowsTheWholeTruth) {
  const std::vector<std::function<void()>> steps{
      [&] { PointAt(kTitleStart); },         // tint on
      [&] { PointAt(kTitleHighScores); },    // tint moves
      [&] { ClickAt(kTitleStart); },         // instructions in front
      [&] { PointAt(kInstructionsStart); },  // tint on the instructions
      [&] { ClickAt(kInstructionsStart); },  // the deal
      [&] { host.Advance(50); },             // the clock
      [&] { PointAtHotspot(1); },            // highlight
      [&] { ClickHotspot(1); },              // load
      [&] { ClickHotspot(3); },              // set off
      [&] { host.Advance(300); },            // mid-river
      [&] { host.Advance(600); },            // arrived
      [&] { ClickHotspot(9); },              // unload
      [&] { ClickHotspot(11); },             // back
      [&] { host.Advance(900); },
      [&] { ClickHotspot(2); },      // the cabbage aboard
      [&] { ClickHotspot(4); },      // over to the sheep
      [&] { host.Advance(1200); },   // arrival
      [&] { ClickHotspot(8); },      // cabbage ashore with the sheep
      [&] { ClickHotspot(10); },     // the man leaves them
      [&] { host.Advance(1000); },   // eaten, and the failure panel
      [&] { ClickAt(kPlayAgain); },  // a new deal
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    const platform::Bitmap incremental = host.Screen();
    form.Invalidate();
    EXPECT_TRUE(SamePicture(form.Compose(), incremental)) << "after step " << i;
  }
}

}  // namespace
}  // namespace zuzaz_test
