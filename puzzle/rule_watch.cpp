// The rule watch and the clock. Every 50 ms the watch compares where the figures stand
// with where the boat lies; a figure left with its prey is eaten there and then. The
// clock counts ticks in its read-out and ends the game at the first tick that finds a
// result.
#include <charconv>
#include <limits>
#include <string>

#include "app/form1.h"

namespace {

struct EatingScene {
  std::int16_t eater, victim;  // item indices
  std::int16_t bank;           // place code where they stand
  std::int16_t boat_side;      // where the boat lies while they are alone
  bool stamp_first;            // wolf scenes stamp, then clear; sheep scenes clear, then stamp
  bool highlight_sheet;        // drawn from the bright sheet
  int cell_x, cell_y, x, y;    // the eating pose and where it goes
  int clear_x, clear_y, clear_width, clear_height;  // the eater's resting place
};

// In the order they are tested: the first that holds is drawn.
constexpr std::array<EatingScene, 4> kEatingScenes{{
    {0, 1, 1, 1, true, false, 169, 14, 450, 270, 514, 190, 130, 95},  // wolf eats sheep, start bank
    {1, 2, 1, 1, false, true, 169, 134, 480, 320, 514, 285, 130, 70},  // sheep eats cabbage, start bank
    {0, 1, 3, 0, true, false, 26, 14, 85, 270, 20, 190, 130, 95},     // wolf eats sheep, goal bank
    {1, 2, 3, 0, false, false, 26, 134, 85, 320, 20, 285, 130, 65},   // sheep eats cabbage, goal bank
}};

}  // namespace

void Form1::Timer3_Timer() {
  // A recorded result stands until the next deal.
  if (GameResult != 0) return;
  for (const EatingScene& s : kEatingScenes) {
    if (ItemPlace[s.eater] != s.bank || ItemPlace[s.victim] != s.bank || BoatSide != s.boat_side) continue;
    const platform::PictureBox& sheet = s.highlight_sheet ? sprite1 : sprite;
    if (s.stamp_first) {
      Stamp(sheet, s.cell_x, s.cell_y, 130, 130, s.x, s.y);
      Restore(s.clear_x, s.clear_y, s.clear_width, s.clear_height);
      Picture3.Refresh();
      PlayCue("end.WAV");
      GameResult = 1;
      Timer3.SetEnabled(false);
    } else {
      Restore(s.clear_x, s.clear_y, s.clear_width, s.clear_height);
      Stamp(sheet, s.cell_x, s.cell_y, 130, 130, s.x, s.y);
      PlayCue("end.WAV");
      GameResult = 1;
      Timer3.SetEnabled(false);
      Picture3.Refresh();
    }
    return;
  }
  if (ItemPlace[0] + ItemPlace[1] + ItemPlace[2] == 9) GameResult = 2;
}

namespace {
// The read-out as a count; anything that is not a count reads as 0.
unsigned long long ReadCount(const std::string& text) {
  unsigned long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}
}  // namespace

void Form1::Timer4_Timer() {
  const unsigned long long count = ReadCount(Label8.Caption());
  // Stops at the largest count rather than wrapping: the read-out never turns back.
  const unsigned long long next = count == std::numeric_limits<unsigned long long>::max() ? count : count + 1;
  Label8.SetCaption(std::to_string(next));
  if (GameResult != 1 && GameResult != 2) return;
  DisableAllHotspots();
  Timer4.SetEnabled(false);
  if (GameResult == 1) Picture4.SetVisible(true);
  if (GameResult == 2) Picture5.SetVisible(true);
}
