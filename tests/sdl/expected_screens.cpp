// Writes what the window must show, from the headless host, for the window tests to
// compare with screenshots of the real window (the window at a scale of N must show each
// of these enlarged N times):
//   title.ppm, title-start.ppm (START tinted under the pointer), instructions.ppm;
//   plan.txt and its pictures: a short play, one step a line "<action> <x> <y> <picture>
//     <mask>", action move or click at window pixel x, y, then what must show, with the
//     mask x,y,w,h (the running clock) painted black in both pictures, or -;
//   double-start.ppm: a double click on the instructions' START (its second click is no
//     click); slow-start.ppm: the same two clicks slower than a double click (the second
//     sets the empty boat off); slow-hull.ppm: two slow clicks on the hull (the first sets
//     off, the second comes during the crossing). Each after the game has settled.
#include <cstdio>
#include <string>

#include "app/form1.h"
#include "platform/headless/host.h"

namespace {

constexpr int kClockX = 297, kClockY = 25, kClockW = 257, kClockH = 33;  // the clock's read-out
constexpr int kSettleMs = 3000;  // a crossing, the rule watch and any panel have all happened
constexpr int kSlowMs = 650;     // past a double click's time, within a crossing's 800 ms

bool WritePpm(const platform::Bitmap& screen, const std::string& path, bool mask_clock) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", screen.Width(), screen.Height());
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const bool masked = mask_clock && x >= kClockX && x < kClockX + kClockW && y >= kClockY && y < kClockY + kClockH;
      const platform::Colour c = masked ? platform::kBlack : screen.At(x, y);
      const unsigned char rgb[3] = {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)};
      std::fwrite(rgb, 1, 3, f);
    }
  }
  return std::fclose(f) == 0;
}

class Writer {
 public:
  explicit Writer(std::string folder) : folder_(std::move(folder)) {}

  void Picture(platform::headless::Host& host, const std::string& name, bool mask_clock = false) {
    ok_ = WritePpm(host.Screen(), folder_ + "/" + name + ".ppm", mask_clock) && ok_;
  }
  void Step(platform::headless::Host& host, const char* action, int x, int y, const std::string& name, bool mask_clock,
            int settle_ms = 0) {
    if (action[0] == 'c') {
      host.Click(x, y);
    } else {
      host.MoveTo(x, y);
    }
    host.Advance(settle_ms);
    Picture(host, name, mask_clock);
    char line[128];
    std::snprintf(line, sizeof line, "%s %d %d %s ", action, x, y, name.c_str());
    plan_ += line;
    if (mask_clock) {
      std::snprintf(line, sizeof line, "%d,%d,%d,%d\n", kClockX, kClockY, kClockW, kClockH);
      plan_ += line;
    } else {
      plan_ += "-\n";
    }
  }
  bool Finish() {
    std::FILE* f = std::fopen((folder_ + "/plan.txt").c_str(), "w");
    ok_ = f && std::fputs(plan_.c_str(), f) >= 0 && ok_;
    if (f) ok_ = std::fclose(f) == 0 && ok_;
    return ok_;
  }

 private:
  std::string folder_;
  std::string plan_;
  bool ok_ = true;
};

constexpr int kTitleStartX = 172, kTitleStartY = 224;
constexpr int kStartX = 316, kStartY = 324;  // START on the instructions; the hull lies there once dealt
constexpr int kHullX = 400, kHullY = 317;
constexpr int kSheepX = 569, kSheepY = 321;
constexpr int kManX = 481, kManY = 285;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  Writer out(argv[1]);
  {
    Form1 form;
    platform::headless::Host host(form);
    out.Picture(host, "title");
    host.MoveTo(kTitleStartX, kTitleStartY);
    out.Picture(host, "title-start");
    host.Click(kTitleStartX, kTitleStartY);
    out.Picture(host, "instructions");
  }
  {
    Form1 form;
    platform::headless::Host host(form);
    out.Step(host, "move", 5, 5, "step1-title", false);
    out.Step(host, "click", kTitleStartX, kTitleStartY, "step2-instructions", false);
    out.Step(host, "click", kStartX, kStartY, "step3-dealt", true);
    out.Step(host, "click", kSheepX, kSheepY, "step4-sheep-loaded", true);
    out.Step(host, "click", kManX, kManY, "step5-crossed", true, kSettleMs);
  }
  // Two clicks on the instructions' START, the second one ignored, or slower and counted.
  for (const bool slow : {false, true}) {
    Form1 form;
    platform::headless::Host host(form);
    host.Click(kTitleStartX, kTitleStartY);
    host.Click(kStartX, kStartY);
    if (slow) {
      host.Advance(kSlowMs);
      host.Click(kStartX, kStartY);
    }
    host.Advance(kSettleMs);
    out.Picture(host, slow ? "slow-start" : "double-start", true);
  }
  {
    Form1 form;
    platform::headless::Host host(form);
    host.Click(kTitleStartX, kTitleStartY);
    host.Click(kStartX, kStartY);
    host.Click(kHullX, kHullY);
    host.Advance(kSlowMs);
    host.Click(kHullX, kHullY);
    host.Advance(kSettleMs);
    out.Picture(host, "slow-hull", true);
  }
  if (!out.Finish()) {
    std::fprintf(stderr, "expected_screens: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
