// Writes what the window must show as it is played by keys alone, from the headless host,
// for the keyboard test of the real window: keys.txt, one step a line "<keys> <picture>",
// the xdotool names of the keys pressed in a row (comma-separated) from the instructions
// screen on, then the picture that must show after them, the clock's read-out painted
// black. The steps solve the puzzle and end on the success panel.
#include <cstdio>
#include <string>

#include "app/form1.h"
#include "platform/headless/host.h"

namespace {

constexpr int kClockX = 297, kClockY = 25, kClockW = 257, kClockH = 33;  // the clock's read-out
constexpr int kSettleMs = 3000;  // a crossing, the rule watch and any panel have all happened

bool WritePpm(const platform::Bitmap& screen, const std::string& path) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: keyboard_screens <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  Form1 form;
  platform::headless::Host host(form);
  host.Click(172, 224);  // START on the title: the keyboard part begins on the instructions
  std::string plan;
  bool ok = true;
  int step = 0;
  // Tabs up to the label, then Return; the picture once the game has settled.
  auto press = [&](const platform::Label& target) {
    std::string keys;
    for (int i = 0; i < 16 && form.Keyboard().Focused() != &target; ++i) {
      host.Key(platform::Key::Tab);
      keys += "Tab,";
    }
    if (form.Keyboard().Focused() != &target) {
      std::fprintf(stderr, "keyboard_screens: Tab does not reach a hotspot of the solution\n");
      ok = false;
    }
    host.Key(platform::Key::Enter);
    host.Advance(kSettleMs);
    const std::string name = "keys-" + std::to_string(++step);
    ok = WritePpm(host.Screen(), folder + "/" + name + ".ppm") && ok;
    plan += keys + "Return " + name + "\n";
  };
  press(form.Label3);
  for (int h : {1, 3, 9, 10, 0, 3, 9, 7, 10, 5, 2, 3, 9, 10, 1, 3, 9}) press(form.Label4[h]);
  if (!form.Picture5.Visible()) {
    std::fprintf(stderr, "keyboard_screens: the keys did not solve the puzzle\n");
    ok = false;
  }
  std::FILE* f = std::fopen((folder + "/keys.txt").c_str(), "w");
  ok = f && std::fputs(plan.c_str(), f) >= 0 && ok;
  if (f) ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : 1;
}
