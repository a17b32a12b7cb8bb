// The game's busiest moments, each measured against the 20 ms tick of a crossing: the
// counter tick_pct is the percent of one tick that one run takes (goal: under 1). The
// library prints it with an "s" suffix, as it does every inverted rate.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/caption.h"
#include "platform/headless/host.h"

namespace {

constexpr int kTitleStartX = 172, kTitleStartY = 224;
constexpr int kInstructionsStartX = 316, kInstructionsStartY = 324;
constexpr int kSheepX = 569, kSheepY = 321;  // the sheep on the start bank
constexpr int kManX = 481, kManY = 285;      // the man of the boat at the start bank

// Percent of a 20 ms tick per iteration: CPU seconds / (iterations * 0.0002).
void ReportTickShare(benchmark::State& state) {
  state.counters["tick_pct"] =
      benchmark::Counter(0.0002, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Deal(platform::headless::Host& host) {
  host.Click(kTitleStartX, kTitleStartY);
  host.Click(kInstructionsStartX, kInstructionsStartY);
}

// One frame of the crossing to the goal bank, halfway over, with the sheep aboard.
void BM_CrossingTickMidRiver(benchmark::State& state) {
  Form1 form;
  platform::headless::Host host(form);
  Deal(host);
  host.Click(kSheepX, kSheepY);
  host.Click(kManX, kManY);
  for (auto _ : state) {
    form.LeftwardOffset = 80;
    form.Timer1_Timer();
  }
  ReportTickShare(state);
}
BENCHMARK(BM_CrossingTickMidRiver);

// Clicking the sheep at the start bank: the load, its redraws and its cue.
void BM_LoadSheep(benchmark::State& state) {
  Form1 form;
  platform::headless::Host host(form);
  Deal(host);
  for (auto _ : state) {
    state.PauseTiming();
    form.StartNewGame();
    host.MoveTo(kSheepX, kSheepY);
    host.ClearSounds();
    state.ResumeTiming();
    host.Press();
    host.Release();
  }
  ReportTickShare(state);
}
BENCHMARK(BM_LoadSheep);

void BM_StartNewGame(benchmark::State& state) {
  Form1 form;
  platform::headless::Host host(form);
  Deal(host);
  for (auto _ : state) form.StartNewGame();
  ReportTickShare(state);
}
BENCHMARK(BM_StartNewGame);

// The whole window composed again with the play field in front.
void BM_ComposePlayField(benchmark::State& state) {
  Form1 form;
  platform::headless::Host host(form);
  Deal(host);
  for (auto _ : state) {
    form.Invalidate();
    benchmark::DoNotOptimize(form.Compose().Row(0));
  }
  ReportTickShare(state);
}
BENCHMARK(BM_ComposePlayField);

// A copy of the window's bytes: what a compose of the whole window is measured against.
void BM_MemcpyWindow(benchmark::State& state) {
  std::vector<platform::Colour> from(632 * 434, 1), to(632 * 434);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(platform::Colour));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyWindow);

// One tick of the clock on the play field, composed: the read-out counts on, its caption
// drawn again and its old and new text composed.
void BM_ClockTick(benchmark::State& state) {
  Form1 form;
  platform::headless::Host host(form);
  Deal(host);
  form.Label8.SetCaption("1000");  // four digits, as after a minute's play
  host.Screen();
  for (auto _ : state) {
    form.Timer4_Timer();
    benchmark::DoNotOptimize(form.Compose().Row(0));
  }
  ReportTickShare(state);
}
BENCHMARK(BM_ClockTick);

}  // namespace
