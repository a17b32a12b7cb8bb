// The block transfer against plain memcpy: one 240 x 200 block inside two 633 x 434
// pictures, for each raster operation, beside memcpy of the same bytes row by row.
//
// The memcpy baseline copies the block's 200 rows of 240 pixels one row at a time, as the
// transfer must, since the block is not contiguous in either picture. Each transfer's
// counter "x_memcpy" is its time over the baseline's (goal: SrcCopy within 1.5, SrcAnd
// and MergePaint within 3), and a table of the same figures is printed when the run ends.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"

namespace {

using platform::Bitmap;
using platform::RasterOp;

constexpr int kW = 240, kH = 200;
constexpr int kDstX = 200, kDstY = 100, kSrcX = 26, kSrcY = 134;

Bitmap Noise(std::uint32_t seed) {
  Bitmap b(633, 434);
  std::uint32_t v = seed;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      v = v * 1664525u + 1013904223u;
      b.Set(x, y, v >> 8);
    }
  }
  return b;
}

// CPU time of this thread, so that other work on the machine does not skew the ratios.
double ThreadNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// CPU nanoseconds per iteration of each benchmark in the order run, for the ratios and
// the closing table; the first is the memcpy baseline.
struct Results {
  std::vector<std::pair<std::string, double>> ns;
  const double* Baseline() const {
    return !ns.empty() && ns.front().first == "memcpy rows" ? &ns.front().second : nullptr;
  }
  ~Results() {
    const double* base = Baseline();
    if (!base || ns.size() < 2) return;
    std::printf("\n%-12s %12s %10s %6s\n", "operation", "cpu ns", "x memcpy", "goal");
    for (const auto& [name, t] : ns) {
      const double goal = name == "memcpy rows" ? 1.0 : name == "SrcCopy" ? 1.5 : 3.0;
      std::printf("%-12s %12.0f %10.2f %6.1f%s\n", name.c_str(), t, t / *base, goal,
                  t / *base > goal ? "  MISSED" : "");
    }
  }
} results;

// Runs body once per iteration, records the CPU time per iteration, and sets the counters.
template <typename Body>
void Measure(benchmark::State& state, const std::string& name, Body body) {
  const double start = ThreadNs();
  for (auto _ : state) body();
  const double per = (ThreadNs() - start) / static_cast<double>(state.iterations());
  // The library calls a benchmark several times while it settles the iteration count;
  // the last call is the measured one.
  auto it = std::find_if(results.ns.begin(), results.ns.end(), [&](const auto& r) { return r.first == name; });
  if (it == results.ns.end()) it = results.ns.insert(it, {name, 0.0});
  it->second = per;
  state.SetBytesProcessed(state.iterations() * kW * kH * static_cast<std::int64_t>(sizeof(platform::Colour)));
  if (const double* base = results.Baseline(); base && name != "memcpy rows") {
    state.counters["x_memcpy"] = per / *base;
  }
}

void BM_MemcpyRows(benchmark::State& state) {
  Bitmap dst = Noise(1);
  const Bitmap src = Noise(2);
  Measure(state, "memcpy rows", [&] {
    for (int j = 0; j < kH; ++j) {
      std::memcpy(dst.Row(kDstY + j) + kDstX, src.Row(kSrcY + j) + kSrcX, kW * sizeof(platform::Colour));
    }
    benchmark::DoNotOptimize(dst.Row(kDstY));
    benchmark::ClobberMemory();
  });
}
// First, so that the transfers below find their baseline.
BENCHMARK(BM_MemcpyRows);

void BM_BitBlt(benchmark::State& state, RasterOp op, const char* name) {
  Bitmap dst = Noise(1);
  const Bitmap src = Noise(2);
  Measure(state, name, [&] {
    platform::BitBlt(dst, kDstX, kDstY, kW, kH, src, kSrcX, kSrcY, op);
    benchmark::DoNotOptimize(dst.Row(kDstY));
    benchmark::ClobberMemory();
  });
}
BENCHMARK_CAPTURE(BM_BitBlt, SrcCopy, RasterOp::SrcCopy, "SrcCopy");
BENCHMARK_CAPTURE(BM_BitBlt, SrcAnd, RasterOp::SrcAnd, "SrcAnd");
BENCHMARK_CAPTURE(BM_BitBlt, MergePaint, RasterOp::MergePaint, "MergePaint");

}  // namespace
