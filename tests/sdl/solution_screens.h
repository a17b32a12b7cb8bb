// What the plays of the real window by keys and by a screen reader's clicks share: the
// hotspots that solve the puzzle from the play field, the time a step takes to settle,
// the pictures with the clock's read-out painted black, and the plan file they end with.
#pragma once

#include <cstdio>
#include <string>

#include "app/form1.h"
#include "platform/bitmap.h"

namespace zuzaz_test {

constexpr int kClockX = 297, kClockY = 25, kClockW = 257, kClockH = 33;  // the clock's read-out
constexpr int kSettleMs = 3000;  // a crossing, the rule watch and any panel have all happened
// Form1's Label4 hotspots, in the order that solves the puzzle.
constexpr int kSolution[] = {1, 3, 9, 10, 0, 3, 9, 7, 10, 5, 2, 3, 9, 10, 1, 3, 9};

inline bool WritePpm(const platform::Bitmap& screen, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", screen.Width(), screen.Height());
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const bool masked = x >= kClockX && x < kClockX + kClockW && y >= kClockY && y < kClockY + kClockH;
      const platform::Colour c = masked ? platform::kBlack : screen.At(x, y);
      const unsigned char rgb[3] = {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)};
      std::fwrite(rgb, 1, 3, f);
    }
  }
  return std::fclose(f) == 0;
}

// The end of a play: the puzzle must be solved (else program says so), and the plan is
// written to path; true when both hold.
inline bool Finish(const Form1& form, const char* program, const std::string& path, const std::string& plan) {
  bool ok = true;
  if (!form.Picture5.Visible()) {
    std::fprintf(stderr, "%s: the play did not solve the puzzle\n", program);
    ok = false;
  }
  std::FILE* f = std::fopen(path.c_str(), "w");
  ok = f && std::fputs(plan.c_str(), f) >= 0 && ok;
  if (f) ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace zuzaz_test
