// The headless host's side of the browser test: plays a step file (see play.txt) and
// writes, for each snap, the screen as R G B A bytes (<name>.rgba) and the cues started
// since the snap before, one file name a line (<name>.cues). Keys (a "key" step names
// one: Tab, BackTab, Left, Right, Up, Down, Enter, Space, Escape) go to the keyboard focus;
// "focus" and "says" steps are the browser's own checks and change nothing here; a
// "tap x y dx dy" is a finger's wobbly tap, "cancel x y" a touch the browser cancelled,
// and "same" a browser check too.
//
// usage: web_reference <step file> <folder>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "app/form1.h"
#include "platform/headless/host.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: web_reference <step file> <folder>\n");
    return 2;
  }
  std::ifstream steps(argv[1]);
  if (!steps) {
    std::fprintf(stderr, "web_reference: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string folder = argv[2];
  Form1 form;
  platform::headless::Host host(form);
  std::string line;
  while (std::getline(steps, line)) {
    std::istringstream in(line);
    std::string action;
    if (!(in >> action) || action[0] == '#') continue;
    if (action == "tap") {
      // A finger that wobbles while it taps: down at (x, y), a move by (dx, dy), up there;
      // once it lifts the pointer is on the bare background of the screen in front.
      int x = 0, y = 0, dx = 0, dy = 0;
      in >> x >> y >> dx >> dy;
      host.MoveTo(x, y);
      host.Press();
      host.MoveTo(x + dx, y + dy);
      host.Release();
      host.MoveTo(form.BarePoint().first, form.BarePoint().second);
    } else if (action == "cancel") {
      // A touch the browser cancelled: down at (x, y), then off to bare background.
      int x = 0, y = 0;
      in >> x >> y;
      host.MoveTo(x, y);
      host.Press();
      host.MoveTo(form.BarePoint().first, form.BarePoint().second);
      host.Release();
    } else if (action == "move" || action == "click") {
      int x = 0, y = 0;
      in >> x >> y;
      if (action == "move")
        host.MoveTo(x, y);
      else
        host.Click(x, y);
    } else if (action == "key") {
      static const std::pair<const char*, platform::Key> kKeys[] = {
          {"Tab", platform::Key::Tab},     {"BackTab", platform::Key::BackTab}, {"Left", platform::Key::Left},
          {"Right", platform::Key::Right}, {"Up", platform::Key::Up},           {"Down", platform::Key::Down},
          {"Enter", platform::Key::Enter}, {"Space", platform::Key::Space},     {"Escape", platform::Key::Escape}};
      std::string name;
      in >> name;
      const auto* key =
          std::find_if(std::begin(kKeys), std::end(kKeys), [&](const auto& k) { return name == k.first; });
      if (key == std::end(kKeys)) {
        std::fprintf(stderr, "web_reference: unknown key: %s\n", name.c_str());
        return 1;
      }
      host.Key(key->second);
    } else if (action == "focus" || action == "says" || action == "same") {
      continue;
    } else if (action == "advance") {
      long long ms = 0;
      in >> ms;
      host.Advance(ms);
    } else if (action == "snap") {
      std::string name;
      in >> name;
      const platform::Bitmap& screen = host.Screen();
      std::ofstream pixels(folder + "/" + name + ".rgba", std::ios::binary);
      for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
          const platform::Colour c = screen.At(x, y);
          const char rgba[4] = {static_cast<char>(platform::RedOf(c)), static_cast<char>(platform::GreenOf(c)),
                                static_cast<char>(platform::BlueOf(c)), static_cast<char>(0xFF)};
          pixels.write(rgba, 4);
        }
      }
      std::ofstream cues(folder + "/" + name + ".cues");
      for (const auto& sound : host.Sounds()) cues << sound.path.substr(sound.path.find_last_of('/') + 1) << "\n";
      host.ClearSounds();
      if (!pixels || !cues) {
        std::fprintf(stderr, "web_reference: cannot write into %s\n", folder.c_str());
        return 1;
      }
    } else {
      std::fprintf(stderr, "web_reference: unknown step: %s\n", line.c_str());
      return 1;
    }
  }
  std::printf("%dx%d\n", host.Screen().Width(), host.Screen().Height());
  return 0;
}
