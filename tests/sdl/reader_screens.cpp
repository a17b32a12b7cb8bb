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
#include "solution_screens.h"

using zuzaz_test::kSettleMs;
using zuzaz_test::WritePpm;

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
  for (int h : zuzaz_test::kSolution) click(form.Label4[h]);
  ok = zuzaz_test::Finish(form, "reader_screens", folder + "/reader.txt", plan) && ok;
  return ok ? 0 : 1;
}
