// Writes what the window must show as a screen reader plays it by clicks on its buttons,
// from the headless host, for the screen-reader test of the real window: reader.txt, one
// step a line "<picture>\t<button's name>\t<the news the click brought>", then the picture
// that must show once the game has settled (the clock's read-out painted black). The
// steps go from START on the title through a solved puzzle to the success panel.
#include <cstdio>
#include <string>

#include "app/describe.h"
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
    std::fprintf(stderr, "usage: reader_screens <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  Form1 form;
  Form1Describer describer(form);
  platform::AccessibleView view(form, describer);
  platform::headless::Host host(form);
  view.Update();
  std::string plan;
  bool ok = true;
  int step = 0;
  // A click on the label's button, as a screen reader's would be; the news it brought
  // and the picture once the game has settled.
  auto click = [&](const platform::Label& target) {
    int index = -1;
    for (std::size_t i = 0; i < view.Buttons().size(); ++i) {
      if (view.Buttons()[i].label == &target) index = static_cast<int>(i);
    }
    const std::string name = index >= 0 ? view.Buttons()[static_cast<std::size_t>(index)].name : "";
    if (!view.Click(index)) {
      std::fprintf(stderr, "reader_screens: no button for a step of the solution\n");
      ok = false;
    }
    const std::string news = view.Update().news;
    host.Advance(kSettleMs);
    view.Update();
    const std::string picture = "reader-" + std::to_string(++step);
    ok = WritePpm(host.Screen(), folder + "/" + picture + ".ppm") && ok;
    plan += picture + "\t" + name + "\t" + news + "\n";
  };
  click(form.Label1[0]);
  click(form.Label3);
  for (int h : {1, 3, 9, 10, 0, 3, 9, 7, 10, 5, 2, 3, 9, 10, 1, 3, 9}) click(form.Label4[h]);
  if (!form.Picture5.Visible()) {
    std::fprintf(stderr, "reader_screens: the clicks did not solve the puzzle\n");
    ok = false;
  }
  std::FILE* f = std::fopen((folder + "/reader.txt").c_str(), "w");
  ok = f && std::fputs(plan.c_str(), f) >= 0 && ok;
  if (f) ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : 1;
}
