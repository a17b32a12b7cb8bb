// The model of the game under random play: driven by what the toolkit delivers (which
// control a click reached, which timer ticked when), it predicts everything the game
// decides from it: accepted moves, crossings, the rule watch, the clock, the panels, the
// sounds and which eating scene is drawn. Its rules are the tests' own (rules_model.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/shake/rules_model.h"

namespace zuzaz_test::shake {

struct TimerModel {
  int interval;
  bool on = false;
  std::int64_t deadline = 0;
  void Start(std::int64_t now);  // starting a running timer changes nothing
};

struct Model {
  // Screens and panels (both panels are stored visible; the play field hides them).
  bool instructions_shown = false, field_shown = false, failed_shown = true, succeeded_shown = true;
  bool dealt = false, ended = false;
  // The puzzle.
  int passenger = 0;
  std::array<std::int16_t, 3> place{0, 0, 0};
  int side = 0;
  int crossing = 0;  // 0 none, 1 to the goal bank (Timer1), 2 back to the start bank (Timer2)
  int ticks = 0;     // ticks of the running crossing
  int result = 0;
  std::array<bool, 12> enabled{true, true, true, true, true, true, true, true, true, true, true, true};
  unsigned long long count = 0;  // the clock read-out
  std::vector<std::string> sounds;
  // What the canvas should show of the boat at rest.
  int highlighted = 0;
  bool boat_at_rest = false, boat_bright = false;
  // Timers: Timer1, Timer2 (crossings), Timer3 (rule watch), Timer4 (clock).
  std::array<TimerModel, 4> timers{TimerModel{20}, TimerModel{20}, TimerModel{50}, TimerModel{50, true, 50}};

  static bool IsBoat(int h) { return SetsOff(h); }
  static int BankOf(int side) { return side == 0 ? 1 : 3; }
  River Position() const { return {place, side, passenger}; }

  void Highlight(int h);
  void RedrawBankItems();
  void Deal(std::int64_t now);
  void ClickHotspot(int h, std::int64_t now);
  void CrossingTick();
  int RuleWatchTick();  // the eating case drawn (1 to 4), or 0
  void ClockTick();
  bool AtRest() const;

 private:
  void BoatDrawn(int hotspot, bool bright);
  void Sound(const char* file);
};

}  // namespace zuzaz_test::shake
