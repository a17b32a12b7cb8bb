// Writes what the window must show as it is played by keys alone, from the headless host,
// for the keyboard test of the real window: keys.txt, one step a line "<keys> <picture>",
// the xdotool names of the keys pressed in a row (comma-separated) from the instructions
// screen on, then the picture that must show after them, the clock's read-out painted
// black. The steps solve the puzzle and end on the success panel.
#include <cstdio>
#include <string>

#include "app/form1.h"
#include "platform/headless/host.h"
#include "solution_screens.h"

using zuzaz_test::kSettleMs;
using zuzaz_test::WritePpm;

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
  for (int h : zuzaz_test::kSolution) press(form.Label4[h]);
  ok = zuzaz_test::Finish(form, "keyboard_screens", folder + "/keys.txt", plan) && ok;
  return ok ? 0 : 1;
}
