// Writes what the window must show, from the headless host, for the window test to compare
// with screenshots of the real window: title.ppm after start-up and instructions.ppm after
// a click on the title's START.
#include <cstdio>
#include <string>

#include "app/form1.h"
#include "platform/headless/host.h"

namespace {

bool WritePpm(const platform::Bitmap& screen, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", screen.Width(), screen.Height());
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const platform::Colour c = screen.At(x, y);
      const unsigned char rgb[3] = {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)};
      std::fwrite(rgb, 1, 3, f);
    }
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  Form1 form;
  platform::headless::Host host(form);
  bool ok = WritePpm(host.Screen(), folder + "/title.ppm");
  host.Click(172, 224);  // START on the title
  ok = WritePpm(host.Screen(), folder + "/instructions.ppm") && ok;
  if (!ok) std::fprintf(stderr, "expected_screens: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
