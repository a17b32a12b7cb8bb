// Instructions per clock tick, counted under callgrind: the tick the game runs against the
// tick as it was when every caption went through the font renderer and the read-out's whole
// box was composed again (the two clock benchmarks in game_bench.cpp, without their timing).
//   valgrind --tool=callgrind --collect-atstart=no bench/clock_ticks tick|whole
// counts 1,000 ticks from "1000" after 2,000 ticks of warm-up.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/form1.h"
#include "platform/caption.h"
#include "platform/headless/host.h"

int main(int argc, char** argv) {
  const bool whole = argc > 1 && std::strcmp(argv[1], "whole") == 0;
  if (argc < 2 || (!whole && std::strcmp(argv[1], "tick") != 0)) {
    std::fprintf(stderr, "usage: %s tick|whole\n", argv[0]);
    return 2;
  }
  Form1 form;
  platform::headless::Host host(form);
  host.Click(172, 224);  // the title's start, then the instructions'
  host.Click(316, 324);
  form.Label8.SetCaption("1000");
  host.Screen();
  const platform::Rect box{1 + form.Label8.PixelLeft(), 1 + form.Label8.PixelTop(), form.Label8.PixelWidth(),
                           form.Label8.PixelHeight()};
  unsigned long long count = 1000;
  auto tick = [&] {
    if (whole) {
      const auto image = platform::RenderCaption(std::to_string(++count), *form.Label8.GetFont());
      if (image.coverage.empty()) std::abort();
      form.Invalidate(box);
    } else {
      form.Timer4_Timer();
    }
    return form.Compose().Row(0)[0];
  };
  form.Label8.SetCaption("1000");
  unsigned sink = 0;
  for (int i = 0; i < 2000; ++i) sink += tick();
  form.Label8.SetCaption("1000");
  count = 1000;
  host.Screen();
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_TOGGLE_COLLECT;
  for (int i = 0; i < 1000; ++i) sink += tick();
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("%s %u\n", argv[1], sink & 1);
  return 0;
}
