// The rule watch and the clock. Every 50 ms the watch compares where the figures stand
// with where the boat lies; a figure left with its prey is eaten there and then. The
// clock counts ticks in its read-out and ends the game at the first tick that finds a
// result.
#include <charconv>
#include <limits>
#include <string>

#include "app/form1.h"
#include "puzzle/rules.h"
#include "render/field.h"

void Form1::Timer3_Timer() {
  // A recorded result stands until the next deal.
  if (GameResult != kGameRunning) return;
  const Position here{ItemPlace, BoatSide, BoatPassenger};
  if (const std::optional<Meal> meal = WhoEats(here)) {
    for (const EatingScene& s : kEatingScenes) {
      if (s.eater == meal->eater && s.bank == meal->bank) ShowMeal(s);
    }
    return;
  }
  if (Solved(here)) GameResult = kGameSucceeded;
}

// The eating scene with its cue; the game is lost there and then, and the watch stops.
// The wolves' scenes are shown before the cue, the sheep's after the watch has stopped.
void Form1::ShowMeal(const EatingScene& s) {
  DrawEating(Canvas(), Sheets(), s);
  if (s.stamp_first) Picture3.Refresh();
  PlayCue("end.WAV");
  GameResult = kGameFailed;
  Timer3.SetEnabled(false);
  if (!s.stamp_first) Picture3.Refresh();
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
  if (GameResult != kGameFailed && GameResult != kGameSucceeded) return;
  DisableAllHotspots();
  Timer4.SetEnabled(false);
  if (GameResult == kGameFailed) Picture4.SetVisible(true);
  if (GameResult == kGameSucceeded) Picture5.SetVisible(true);
}
