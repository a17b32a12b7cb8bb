// Events described for a failure report.
#include "tests/game/shake/events.h"

#include <array>
#include <cstdlib>
#include <sstream>

#include "tests/game/game_fixture.h"

namespace zuzaz_test::shake {
namespace {

// Turns the random player's events into text for a report and reads whole numbers from the
// environment. Listing calls Describe for each event, and Describe adds the label of a known
// target to the raw pixel. A label needs both coordinates to match exactly, so a click one pixel
// off a hotspot usually shows bare coordinates.
std::string NameOfPoint(int x, int y) {
  // The position in this array is the hotspot number, so the names must keep the order of
  // kHotspotPoints; index 1 gives "[hotspot 1: sheep, start bank]".
  static constexpr std::array<const char*, 12> kNames{"wolf, start bank", "sheep, start bank", "cabbage, start bank",
                                                      "man, start bank",  "hull, start bank",  "seat, start bank",
                                                      "wolf, goal bank",  "sheep, goal bank",  "cabbage, goal bank",
                                                      "seat, goal bank",  "hull, goal bank",   "man, goal bank"};
  for (std::size_t h = 0; h < kHotspotPoints.size(); ++h) {
    if (kHotspotPoints[h].x == x && kHotspotPoints[h].y == y) {
      return " [hotspot " + std::to_string(h) + ": " + kNames[h] + "]";
    }
  }
  if (x == kTitleStart.x && y == kTitleStart.y) return " [title START]";
  if (x == kTitleHighScores.x && y == kTitleHighScores.y) return " [High Scores]";
  if (x == kTitleMoreGames.x && y == kTitleMoreGames.y) return " [more games]";
  if (x == kInstructionsStart.x && y == kInstructionsStart.y) return " [instructions START]";
  if (x == kPlayAgain.x && y == kPlayAgain.y) return " [Play Again]";
  return "";
}

}  // namespace

std::string Describe(const Event& e) {
  std::ostringstream os;
  std::ostringstream where;
  where << '(' << e.x << ", " << e.y << ')' << NameOfPoint(e.x, e.y);
  const std::string at = where.str();
  switch (e.kind) {
    case Event::Kind::Move:
      os << "move to " << at;
      break;
    case Event::Kind::Click:
      os << "click at " << at;
      break;
    case Event::Kind::Press:
      os << "press at " << at;
      break;
    case Event::Kind::Release:
      os << "release at " << at;
      break;
    case Event::Kind::Advance:
      // Here x is a duration, so the point text built above is left out: x = 20 reads "advance 20
      // ms".
      os << "advance " << e.x << " ms";
      break;
    case Event::Kind::Close:
      os << "click the X";
      break;
  }
  return os.str();
}

std::string Listing(const std::vector<Event>& events) {
  std::ostringstream os;
  for (std::size_t i = 0; i < events.size(); ++i) os << "  " << i + 1 << ". " << Describe(events[i]) << "\n";
  return os.str();
}

std::optional<long long> EnvNumber(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  char* end = nullptr;
  const long long n = std::strtoll(v, &end, 10);
  // The number must fill the text to its end: "12" is accepted, "12x" stops at the x and gives
  // nothing, and "abc" leaves end at v.
  if (end == v || *end != '\0') return std::nullopt;
  return n;
}

}  // namespace zuzaz_test::shake
