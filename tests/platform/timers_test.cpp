// Timer scheduling on the headless virtual clock: when ticks come, in what order, and
// what starting, stopping and ending do to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/headless/host.h"

namespace {

using platform::Timer;

// One logged tick: which timer ran and the virtual time in milliseconds. Equality lets whole logs
// be compared in one EXPECT_EQ, and the stream operator makes a failed one print as "a@20".
struct Tick {
  std::string timer;
  std::int64_t at;
  friend bool operator==(const Tick&, const Tick&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Tick& t) { return os << t.timer << "@" << t.at; }
};
using Ticks = std::vector<Tick>;

class TimersTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the form must stay ahead of the host that takes it.
  platform::Form form{10, 10, platform::kBlack};
  platform::headless::Host host{form};
  Timer a, b, c;

  Ticks ticks;

  TimersTest() {
    Watch(a, "a");
    Watch(b, "b");
    Watch(c, "c");
  }
  void Watch(Timer& t, const std::string& name) {
    form.AddTimer(t);
    // The name is captured by value because the parameter is gone by the time a tick comes. The
    // time is read inside the handler, so one long Advance still logs each tick at its own
    // deadline.
    t.OnTimer = [this, name] { ticks.push_back({name, host.Now()}); };
  }

  void Start(Timer& t, int interval) {
    // The interval goes in before enabling, since enabling is what starts the first countdown.
    t.Interval = interval;
    t.SetEnabled(true);
  }
};

TEST_F(TimersTest, TicksEveryIntervalWhileEnabled) {
  Start(a, 20);
  host.Advance(100);
  EXPECT_EQ(ticks, (Ticks{{"a", 20}, {"a", 40}, {"a", 60}, {"a", 80}, {"a", 100}}));
  ticks.clear();
  host.Advance(19);
  EXPECT_TRUE(ticks.empty());
  host.Advance(1);
  EXPECT_EQ(ticks, (Ticks{{"a", 120}}));
}

TEST_F(TimersTest, AnIntervalOfZeroNeverTicks) {
  Start(a, 0);
  host.Advance(1000);
  EXPECT_TRUE(ticks.empty());
  EXPECT_FALSE(form.NextDeadline().has_value());
}

// The second start happens at 55, so the next tick is at 75; the rhythm of the first run would
// have given 67.
TEST_F(TimersTest, EnablingAStoppedTimerStartsItsFirstIntervalFromNow) {
  host.Advance(7);
  Start(a, 20);
  host.Advance(40);
  EXPECT_EQ(ticks, (Ticks{{"a", 27}, {"a", 47}}));
  ticks.clear();
  a.SetEnabled(false);
  host.Advance(8);  // 55
  a.SetEnabled(true);
  host.Advance(40);
  EXPECT_EQ(ticks, (Ticks{{"a", 75}, {"a", 95}}));
}

// Were the second enabling at 15 a restart, the first tick would come at 35 instead of 20.
TEST_F(TimersTest, EnablingARunningTimerChangesNothing) {
  Start(a, 20);
  host.Advance(15);
  a.SetEnabled(true);
  host.Advance(30);
  EXPECT_EQ(ticks, (Ticks{{"a", 20}, {"a", 40}}));
}

TEST_F(TimersTest, AHandlerMayStopOrRestartItsOwnTimer) {
  int a_count = 0;
  a.OnTimer = [&] {
    ticks.push_back({"a", host.Now()});
    if (++a_count == 3) a.SetEnabled(false);
  };
  b.OnTimer = [this] {
    ticks.push_back({"b", host.Now()});
    b.Interval = 30;  // restarted with a new interval
    b.SetEnabled(false);
    b.SetEnabled(true);
  };
  Start(a, 10);
  Start(b, 25);
  host.Advance(1000);
  Ticks a_ticks, b_ticks;
  // The two timers interleave in the log, so each one's ticks are split out and checked alone.
  for (const Tick& t : ticks) (t.timer == "a" ? a_ticks : b_ticks).push_back(t);
  EXPECT_EQ(a_ticks, (Ticks{{"a", 10}, {"a", 20}, {"a", 30}}));
  ASSERT_GE(b_ticks.size(), 3u);
  EXPECT_EQ(b_ticks[0].at, 25);
  EXPECT_EQ(b_ticks[1].at, 55);
  EXPECT_EQ(b_ticks[2].at, 85);
}

// At 30 the handler of a drops b's pending deadline of 50 and starts a new one, 30 + 50 = 80. It
// also stops a, which would otherwise restart b every 30 ms and never let it reach 50.
TEST_F(TimersTest, AnotherHandlerRestartingATimerMovesItsRhythm) {
  a.OnTimer = [this] {
    ticks.push_back({"a", host.Now()});
    b.SetEnabled(false);
    b.SetEnabled(true);
    a.SetEnabled(false);
  };
  Start(a, 30);
  Start(b, 50);
  host.Advance(140);
  EXPECT_EQ(ticks, (Ticks{{"a", 30}, {"b", 80}, {"b", 130}}));
}

// At 60 all three are due and run as c, a, b, the order they were started in. That a last ticked
// at 30, before the others did at 40, makes no difference.
TEST_F(TimersTest, TimersDueTogetherTickInDeadlineOrderThenStartingOrder) {
  Start(c, 20);
  Start(a, 30);
  Start(b, 20);
  host.Advance(60);
  EXPECT_EQ(ticks, (Ticks{{"c", 20}, {"b", 20}, {"a", 30}, {"c", 40}, {"b", 40}, {"c", 60}, {"a", 60}, {"b", 60}}));
}

TEST_F(TimersTest, ALateCallTicksEachDueTimerOnceInDeadlineOrder) {
  // A real host that wakes late finds several deadlines behind it at once.
  Start(a, 30);
  Start(b, 20);
  Start(c, 20);
  // By 75 the timers at 20 have missed three deadlines, yet each ticks once. The order follows the
  // missed deadlines, 20 before 30, so a comes last although it was started first.
  form.FireDueTimers(75);
  EXPECT_EQ(ticks, (Ticks{{"b", 0}, {"c", 0}, {"a", 0}}));  // the virtual clock still says 0
}

TEST_F(TimersTest, ALateCallTicksOnceAndKeepsTheRhythm) {
  const struct {
    std::int64_t now;            // when the late call comes; the deadline was 20
    std::int64_t next_deadline;  // the next multiple of 20 after it
  } table[] = {{20, 40}, {35, 40}, {40, 60}, {1000, 1020}, {1001, 1020}, {3'600'019, 3'600'020}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.now);
    // Stopping first makes each row a fresh start. The virtual clock never leaves 0 here, so the
    // first deadline is 20 in every row.
    a.SetEnabled(false);
    ticks.clear();
    Start(a, 20);
    form.FireDueTimers(row.now);
    EXPECT_EQ(ticks.size(), 1u);
    // The next deadline lies strictly after the call: 35 gives 40, but a call at exactly 40 gives
    // 60.
    EXPECT_EQ(form.NextDeadline(), row.next_deadline);
    form.FireDueTimers(row.next_deadline - 1);
    EXPECT_EQ(ticks.size(), 1u);
    form.FireDueTimers(row.next_deadline);
    EXPECT_EQ(ticks.size(), 2u);
  }
}

TEST_F(TimersTest, NoDriftOverAnHour) {
  // However the hour is cut into steps, a 20 ms timer ticks at every multiple of 20.
  for (std::int64_t step : {std::int64_t{3'600'000}, std::int64_t{7}, std::int64_t{1000}}) {
    SCOPED_TRACE(step);
    std::vector<std::int64_t> at;
    at.reserve(180'000);
    // The clock runs on from one round to the next, so ticks are measured from the round's own
    // start.
    const std::int64_t start = host.Now();
    a.SetEnabled(false);
    // This handler refers to locals of the loop body, so each round must replace it before the
    // clock moves again.
    a.OnTimer = [&] { at.push_back(host.Now() - start); };
    Start(a, 20);
    // The last step is cut to fit the hour: steps of 7 leave 5 ms over at the end.
    for (std::int64_t t = 0; t < 3'600'000; t += step) host.Advance(std::min(step, 3'600'000 - t));
    ASSERT_EQ(at.size(), 180'000u);
    for (std::size_t i = 0; i < at.size(); ++i) ASSERT_EQ(at[i], 20 * static_cast<std::int64_t>(i + 1));
  }
}

// Ending from inside a handler must take effect at once, within the same round of due timers, and
// must also silence later direct calls and pointer moves.
TEST_F(TimersTest, EndStopsEveryTimerAndEveryEvent) {
  a.OnTimer = [this] {
    ticks.push_back({"a", host.Now()});
    form.End();
  };
  platform::PictureBox layer;
  layer.SetPicture(std::make_shared<platform::Bitmap>(10, 10));
  int moves = 0;
  layer.MouseMove = [&](std::int16_t, std::int16_t, float, float) { ++moves; };
  form.AddLayer(layer);
  Start(a, 20);
  Start(b, 20);  // due with a, after it: never runs
  host.Advance(1000);
  EXPECT_EQ(ticks, (Ticks{{"a", 20}}));
  EXPECT_TRUE(host.Ended());
  form.FireDueTimers(5000);
  host.MoveTo(5, 5);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_EQ(moves, 0);
}

}  // namespace
