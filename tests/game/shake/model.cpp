// The model of the game under random play.
#include "tests/game/shake/model.h"

#include "platform/system.h"

namespace zuzaz_test::shake {

// Predicts the game's state from the clicks, pointer moves and timer ticks it is told of. Deal
// resets a game, ClickHotspot loads, unloads or sets off, and CrossingTick brings the boat over. A
// decision takes two steps: RuleWatchTick sets result, then the next ClockTick shows the panel and
// closes the hotspots. Starting a running timer keeps its deadline, so a new deal does not shift a
// tick already due.
void TimerModel::Start(std::int64_t now) {
  if (!on) on = true, deadline = now + interval;
}

void Model::Highlight(int h) {
  if (h == highlighted) return;
  if (IsBoat(highlighted)) BoatDrawn(highlighted, false);
  highlighted = h;
  if (IsBoat(h)) BoatDrawn(h, true);
}

void Model::BoatDrawn(int hotspot, bool bright) {
  // Hotspots 3 and 4 belong to the boat at the start bank, 10 and 11 at the goal bank.
  // Highlighting the boat's place at the other bank changes nothing here.
  if ((hotspot <= 4 ? 0 : 1) == side) boat_at_rest = true, boat_bright = bright;
}

void Model::RedrawBankItems() {
  for (int i = 0; i < 3; ++i) {
    if (place[static_cast<std::size_t>(i)] == 1) Highlight(i);
  }
  for (int i = 0; i < 3; ++i) {
    if (place[static_cast<std::size_t>(i)] == 3) Highlight(i + 6);
  }
  // 200 is no hotspot, so nothing stays highlighted, and a boat that was bright until now turns
  // dim.
  Highlight(200);
}

void Model::Sound(const char* file) { sounds.push_back(platform::ExecutableFolder() + "/" + file); }

void Model::Deal(std::int64_t now) {
  timers[0].on = timers[1].on = false;
  crossing = ticks = 0;
  timers[2].Start(now);
  timers[3].Start(now);
  failed_shown = succeeded_shown = false;
  passenger = 0;
  result = 0;
  place = {1, 1, 1};
  side = 0;
  count = 0;
  enabled = {true, true, true, true, true, false, false, false, false, false, false, false};
  dealt = true;
  // Set directly, not through Highlight, so a boat highlight left from the last game is not
  // dimmed. The loop then ends on hotspot 3, which leaves the boat bright; side must already be 0
  // for that.
  highlighted = 200;
  for (int h : {0, 1, 2, 3}) Highlight(h);
}

void Model::ClickHotspot(int h, std::int64_t now) {
  if (result != 0) return;  // a decided game takes no more moves
  const bool start = h <= 5;
  const int seat = start ? 5 : 9, boat = start ? 3 : 10;
  if (IsBoat(h)) {
    // The hotspots stay closed until the crossing arrives; side also changes only then.
    enabled.fill(false);
    crossing = start ? 1 : 2;
    ticks = 0;
    timers[start ? 0 : 1].Start(now);
    RedrawBankItems();
    return;
  }
  if (h == seat) {
    if (passenger == 0) return;
    const int item = passenger - 1;
    // With the sheep aboard (passenger 2), a click on seat 9 gives item 1, hotspot 7 and place 3.
    const int bank_hotspot = start ? item : item + 6;
    enabled[static_cast<std::size_t>(h)] = false;
    enabled[static_cast<std::size_t>(bank_hotspot)] = true;
    place[static_cast<std::size_t>(item)] = start ? 1 : 3;
    Highlight(bank_hotspot);
    passenger = 0;
    Highlight(boat);
  } else {
    if (passenger != 0) return;
    const int item = start ? h : h - 6;
    enabled[static_cast<std::size_t>(h)] = false;
    passenger = item + 1;
    Highlight(seat);
    enabled[static_cast<std::size_t>(seat)] = true;
    Highlight(boat);
    place[static_cast<std::size_t>(item)] = 2;
  }
  RedrawBankItems();
  Sound("click.WAV");
}

void Model::CrossingTick() {
  const bool leftward = crossing == 1;
  if (leftward && ticks < 8) RedrawBankItems();
  // The fortieth tick is the arrival: at 20 ms a tick, a crossing lasts 800 ms.
  if (++ticks < 40) return;
  timers[leftward ? 0 : 1].on = false;
  crossing = ticks = 0;
  side = leftward ? 1 : 0;
  if (result == 0) {  // a decided game stays closed to the mouse
    const std::string open = OpenSpots(Position());
    for (std::size_t h = 0; h < enabled.size(); ++h) enabled[h] = open[h] == '1';
  }
  // The last frame lands on the resting place at the goal bank, one pixel short of it
  // at the start bank.
  boat_at_rest = leftward;
  boat_bright = true;
  RedrawBankItems();
}

int Model::RuleWatchTick() {
  if (result != 0) return 0;
  // Side is still the bank the boat left while it crosses, so the man counts as being there until
  // arrival.
  const Outcome o = Judge(place, side);
  if (Eaten(o)) {
    result = 1;
    timers[2].on = false;
    Sound("end.WAV");
    return static_cast<int>(o);
  }
  if (o == Outcome::Solved) result = 2;
  return 0;
}

void Model::ClockTick() {
  ++count;
  if (result != 1 && result != 2) return;
  enabled.fill(false);
  timers[3].on = false;
  (result == 1 ? failed_shown : succeeded_shown) = true;
}

bool Model::AtRest() const {
  return field_shown && dealt && !ended && result == 0 && crossing == 0 && !failed_shown && !succeeded_shown;
}

}  // namespace zuzaz_test::shake
