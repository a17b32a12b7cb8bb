// The game left running: a day of clock ticks on the title screen and an hour of random
// play, in virtual time, with memory that does not grow.
//
// Under AddressSanitizer the allocator keeps freed blocks in quarantine and its own
// bookkeeping, so heap and resident figures say nothing about the game: the memory checks
// are left out there (the play and its checks still run).
#include <malloc.h>

#include <cstdio>
#include <iostream>

#include "render/pictures.h"
#include "tests/game/shake/events.h"
#include "tests/game/shake/player.h"
#include "tests/game/shake/shaker.h"
#include "tests/game/shake/shrink.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZUZAZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUZAZ_ASAN 1
#endif
#endif

namespace zuzaz_test::shake {
namespace {

#ifdef ZUZAZ_ASAN
constexpr bool kMeasureMemory = false;
#else
constexpr bool kMeasureMemory = true;
#endif

struct Memory {
  long long heap = 0;      // bytes handed out by malloc
  long long resident = 0;  // bytes of the process in RAM
};

Memory Measure() {
  Memory m;
  const struct mallinfo2 info = mallinfo2();
  m.heap = static_cast<long long>(info.uordblks + info.hblkhd);
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    long long size = 0, resident = 0;
    if (std::fscanf(f, "%lld %lld", &size, &resident) == 2) m.resident = resident * 4096;
    std::fclose(f);
  }
  return m;
}

void ExpectStable(const Memory& before, const Memory& after, long long heap_slack, long long resident_slack,
                  const char* what) {
  if (!kMeasureMemory) {
    std::cout << what << ": memory not measured under AddressSanitizer\n";
    return;
  }
  std::cout << what << ": heap " << before.heap << " -> " << after.heap << " bytes, resident " << before.resident
            << " -> " << after.resident << " bytes\n";
  EXPECT_LE(after.heap - before.heap, heap_slack) << what << ": the heap grew";
  EXPECT_LE(after.resident - before.resident, resident_slack) << what << ": resident memory grew";
}

constexpr std::int64_t kHour = 60LL * 60 * 1000;

TEST(Soak, ClockCountsADayOnTheTitleScreen) {
  Form1 form;
  platform::headless::Host host(form);
  host.Advance(kHour);  // warm-up
  EXPECT_EQ(form.Label8.Caption(), std::to_string(kHour / 50));
  host.Screen();
  Pictures();  // the pictures not yet shown finish decoding on their threads before the count
  const Memory before = Measure();
  for (int hour = 1; hour < 24; ++hour) {
    host.Advance(kHour);
    ASSERT_EQ(form.Label8.Caption(), std::to_string((hour + 1) * kHour / 50));
    host.Screen();
  }
  EXPECT_EQ(form.Label8.Caption(), "1728000");
  EXPECT_TRUE(form.Picture1.Visible());
  EXPECT_FALSE(form.Picture2.Visible());
  EXPECT_FALSE(form.Picture3.Visible());
  EXPECT_TRUE(host.Sounds().empty());
  EXPECT_FALSE(host.Ended());
  ExpectStable(before, Measure(), 16 * 1024, 256 * 1024, "a day on the title screen");
}

TEST(Soak, AnHourOfRandomPlay) {
  constexpr std::size_t kMaxEvents = 400000;
  std::vector<Event> events(kMaxEvents);  // touched now, so recording does not grow the process
  std::size_t recorded = 0;
  RunResult outcome;
  std::array<Memory, 3> memory{};
  {
    Shaker shaker(ShakeOptions{7});
    Player player(86400);
    // Measured after a warm-up of ten minutes, at the half and at the end of the hour.
    const std::array<std::int64_t, 3> marks{kHour / 6, kHour * 7 / 12, kHour};
    for (std::size_t mark = 0; mark < marks.size() && !outcome.failed; ++mark) {
      while (shaker.host().Now() < marks[mark] && recorded < kMaxEvents) {
        events[recorded++] = player.Next(shaker.model());
        if (!shaker.Apply(events[recorded - 1])) {
          outcome = {true, recorded - 1, shaker.failure_kind(), shaker.failure()};
          break;
        }
      }
      memory[mark] = Measure();
    }
    ASSERT_GE(shaker.host().Now(), kHour) << "the hour took more than " << kMaxEvents << " events";
    const Shaker::Stats& st = shaker.stats();
    std::cout << recorded << " events, " << st.ticks << " timer ticks, " << st.deals << " deals, " << st.won
              << " won\n";
  }
  if (outcome.failed) {
    events.resize(recorded);
    const std::vector<Event> shortest = Shrink(events, outcome.kind);
    FAIL() << "event " << outcome.at + 1 << ": " << outcome.message << "\nshortest list found (" << shortest.size()
           << " events, from a fresh window):\n"
           << Listing(shortest);
  }
  // The second half of the hour may not need more than the first left behind.
  ExpectStable(memory[1], memory[2], 64 * 1024, 512 * 1024, "the second half hour of play");
}

}  // namespace
}  // namespace zuzaz_test::shake
