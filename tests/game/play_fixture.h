// Helpers for the tests of play: moves given as hotspot numbers, crossings run to the
// end, the canvas as the game holds it, and what the rules say of a position.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/system.h"

namespace zuzaz_test {

inline bool SetsOff(int hotspot) { return hotspot == 3 || hotspot == 4 || hotspot == 10 || hotspot == 11; }

inline std::string CuePath(const char* file) { return platform::ExecutableFolder() + "/" + file; }

// Outcomes of a position: the four eating scenes in the order they are judged, a solved
// puzzle, or a game that goes on.
enum class Outcome { WolfEatsSheepAtStart = 1, SheepEatsCabbageAtStart, WolfEatsSheepAtGoal, SheepEatsCabbageAtGoal,
                     Solved, Running };

// The rules of the river: a bank without the man loses the sheep to the wolf, or else the
// cabbage to the sheep; the start bank is looked at first. Places: 1 start, 2 boat, 3 goal;
// boat side: 0 start, 1 goal.
inline Outcome Judge(const std::array<std::int16_t, 3>& place, int boat_side) {
  const bool man_at_start = boat_side == 0;
  auto alone = [&](int bank, int a, int b) {
    const bool man_there = (bank == 1) == man_at_start;
    return !man_there && place[a] == bank && place[b] == bank;
  };
  if (alone(1, 0, 1)) return Outcome::WolfEatsSheepAtStart;
  if (alone(1, 1, 2)) return Outcome::SheepEatsCabbageAtStart;
  if (alone(3, 0, 1)) return Outcome::WolfEatsSheepAtGoal;
  if (alone(3, 1, 2)) return Outcome::SheepEatsCabbageAtGoal;
  if (place[0] == 3 && place[1] == 3 && place[2] == 3) return Outcome::Solved;
  return Outcome::Running;
}

class PlayTest : public GameTest {
 protected:
  // Clicks each hotspot in turn; a click that sets the boat off is followed by the whole
  // crossing.
  void Play(const std::vector<int>& hotspots) {
    for (int h : hotspots) {
      ClickHotspot(h);
      if (SetsOff(h)) Cross();
    }
  }
  // Deals and plays.
  void DealAndPlay(const std::vector<int>& hotspots) {
    OpenPlayField();
    Play(hotspots);
  }
  // Runs a crossing already set off tick by tick up to its arrival, and no further.
  void ArriveNow() {
    for (int i = 0; i < 2000 && (form.Timer1.Enabled() || form.Timer2.Enabled()); ++i) host.Advance(1);
  }
  // Moves time on a millisecond at a time until the rule watch records a result, at most
  // one rule-watch interval.
  void AwaitRuleWatch() {
    for (int i = 0; i < 50 && form.GameResult == 0; ++i) host.Advance(1);
  }
  // Presses and releases where the pointer already is: a click without a pointer move.
  void ClickInPlace() {
    host.Press();
    host.Release();
  }

  platform::Bitmap Canvas() const { return form.Picture3.Image(); }
  std::uint64_t Refreshes() const { return form.Picture3.RefreshCount(); }
  int CuesOf(const char* file) const {
    int n = 0;
    for (const auto& s : host.Sounds()) n += s.path == CuePath(file) ? 1 : 0;
    return n;
  }
};

}  // namespace zuzaz_test
