// Shared fixture of the game tests: the game in the headless host, driven as a player
// would, and pictures of what the play field should show built straight from the sheets.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "platform/bitmap.h"
#include "platform/headless/host.h"
#include "render/pictures.h"
#include "tests/game/shake/rules_model.h"

namespace zuzaz_test {

struct Point {
  int x, y;
};

// The play field lies at window pixel 1, 1.
constexpr int kFieldX = 1, kFieldY = 1;

// A pixel well inside each play-field hotspot, in window pixels, clear of the
// hotspots stacked in front of it.
constexpr std::array<Point, 12> kHotspotPoints{{
    {569, 237},  // 0 wolf, start bank
    {569, 321},  // 1 sheep, start bank
    {573, 381},  // 2 cabbage, start bank
    {481, 285},  // 3 the man, start bank
    {400, 317},  // 4 the hull, start bank
    {381, 269},  // 5 the seat, start bank
    {89, 237},   // 6 wolf, goal bank
    {89, 321},   // 7 sheep, goal bank
    {93, 381},   // 8 cabbage, goal bank
    {205, 269},  // 9 the seat, goal bank
    {229, 317},  // 10 the hull, goal bank
    {329, 285},  // 11 the man, goal bank
}};
constexpr Point kBareField{300, 120};        // sky: no hotspot
constexpr Point kTitleStart{172, 224};       // "START" on the title
constexpr Point kTitleHighScores{172, 264};  // "High Scores"
constexpr Point kTitleMoreGames{172, 304};   // "more games"
constexpr Point kInstructionsStart{316, 324};
constexpr Point kPlayAgain{1 + 176 + 1 + 150, 1 + 56 + 1 + 144};  // on either panel
constexpr Point kCloseX{626, 12};

// What the play field should show, painted pixel by pixel from the decoded sheets with
// the masked-copy rule, without the game's own drawing code. Where each cell lies and
// where it goes are written here from the pictures, apart from the game's own tables, so
// that a wrong number there shows on the screen tests: this is the one place the tests
// keep them.
class Scene {
 public:
  Scene();                                                             // the clean background
  explicit Scene(const platform::Bitmap& canvas) : canvas_(canvas) {}  // drawing goes on from a given canvas
  // The cell (cx, cy, w x h) of sheet through the mask, with its corner at (x, y).
  Scene& Stamp(const platform::Bitmap& sheet, int cx, int cy, int w, int h, int x, int y);
  Scene& Restore(int x, int y, int w, int h);
  const platform::Bitmap& Canvas() const { return canvas_; }

  // Figures at rest, as the game places them.
  Scene& BankFigure(int hotspot, bool highlighted);  // hotspots 0-2, 6-8
  Scene& Boat(bool at_start_bank, bool highlighted, int passenger, bool passenger_highlighted = false);
  Scene& DealtPosition();  // three figures in normal colours, the boat highlighted at the start bank
  // The passenger (1 wolf, 2 sheep, 3 cabbage) alone on the seat of the boat at a bank.
  Scene& Passenger(bool at_start_bank, int passenger, bool highlighted);

  // What a move clears: a load where the figure stood (bank hotspots 0-2, 6-8), an unload
  // the seat (hotspots 5 and 9).
  Scene& ClearFor(int hotspot);
  // One frame of a crossing: the river strip under the boat cleared, the boat in
  // highlight colours and the passenger's top in normal colours.
  Scene& CrossingFrame(int boat_x, int passenger_x, int passenger);
  // A figure eaten: the eater's pose stamped and its resting place cleared (the wolves),
  // or the resting place cleared and the pose stamped (the sheep). Nothing for other outcomes.
  Scene& Eating(Outcome outcome);

 private:
  platform::Bitmap canvas_;
};

class GameTest : public ::testing::Test {
 protected:
  Form1 form;
  platform::headless::Host host{form};

  void OpenPlayField();  // START on the title, START on the instructions
  void PointAt(Point p) { host.MoveTo(p.x, p.y); }
  void PointAtHotspot(int hotspot) { PointAt(kHotspotPoints[hotspot]); }
  void ClickAt(Point p) { host.Click(p.x, p.y); }
  void ClickHotspot(int hotspot) { ClickAt(kHotspotPoints[hotspot]); }
  // Runs a whole crossing (40 ticks of 20 ms) and a little more.
  void Cross() { host.Advance(40 * 20 + 5); }

  // The play field as the window shows it, in canvas pixels (the visible 631 x 433).
  platform::Bitmap ShownField();
  // The same without the caption labels, against a scene cropped to the visible part.
  ::testing::AssertionResult FieldShows(const Scene& scene);
  // Which of the twelve hotspots hear the mouse, as a 12-character string of 0 and 1.
  std::string EnabledHotspots() const;
};

// Compares two pictures of the same size; on a mismatch says how many pixels differ and
// where the first one lies.
::testing::AssertionResult SamePicture(const platform::Bitmap& expected, const platform::Bitmap& actual);
// A canvas-sized picture with the two caption labels (the X and the clock read-out)
// painted black, for comparing the drawn scene alone.
platform::Bitmap WithoutCaptions(platform::Bitmap field);
// The part of a picture inside a rectangle.
platform::Bitmap Crop(const platform::Bitmap& b, int x, int y, int w, int h);

}  // namespace zuzaz_test
