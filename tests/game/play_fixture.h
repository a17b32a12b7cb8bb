// Helpers for the tests of play: moves given as hotspot numbers, crossings run to the
// end, the canvas as the game holds it; what the rules say of a position comes from the
// tests' own model of the rules.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/system.h"
#include "tests/game/shake/rules_model.h"

namespace zuzaz_test {

inline std::string CuePath(const char* file) { return platform::ExecutableFolder() + "/" + file; }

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
  // Whether the boat is under way, as the player sees it: the next crossing tick (20 ms
  // on) draws another frame.
  bool BoatMoves() {
    const platform::Bitmap before = Canvas();
    host.Advance(20);
    return !SamePicture(before, Canvas());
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
