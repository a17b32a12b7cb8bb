// The game tests' fixture and the independent scene painter.
#include "game_fixture.h"

#include <sstream>

namespace zuzaz_test {

using platform::Bitmap;
using platform::Colour;

Scene::Scene() : canvas_(*Pictures().background) {}

Scene& Scene::Stamp(const Bitmap& sheet, int cx, int cy, int w, int h, int x, int y) {
  const Bitmap& mask = *Pictures().mask;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (!canvas_.Contains(x + i, y + j)) continue;
      Colour c = canvas_.At(x + i, y + j);
      if (mask.Contains(cx + i, cy + j)) c = (c | ~mask.At(cx + i, cy + j)) & 0x00FFFFFF;
      if (sheet.Contains(cx + i, cy + j)) c &= sheet.At(cx + i, cy + j);
      canvas_.Set(x + i, y + j, c);
    }
  }
  return *this;
}

Scene& Scene::Restore(int x, int y, int w, int h) {
  const Bitmap& bg = *Pictures().background;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (canvas_.Contains(i, j) && bg.Contains(i, j)) canvas_.Set(i, j, bg.At(i, j));
    }
  }
  return *this;
}

Scene& Scene::BankFigure(int hotspot, bool highlighted) {
  struct Place {
    int x, y, cx, cy;
  };
  static constexpr std::array<Place, 9> kPlaces{{{514, 190, 312, 14},
                                                 {525, 255, 312, 134},
                                                 {540, 310, 312, 254},
                                                 {},
                                                 {},
                                                 {},
                                                 {34, 190, 455, 14},
                                                 {45, 255, 455, 134},
                                                 {60, 310, 455, 254}}};
  const Place& p = kPlaces.at(static_cast<std::size_t>(hotspot));
  return Stamp(highlighted ? *Pictures().sprite1 : *Pictures().sprite, p.cx, p.cy, 130, 130, p.x, p.y);
}

Scene& Scene::Boat(bool at_start_bank, bool highlighted, int passenger, bool passenger_highlighted) {
  const int x = at_start_bank ? 296 : 140;
  const int seat = at_start_bank ? 320 : 165;
  Stamp(highlighted ? *Pictures().sprite1 : *Pictures().sprite, 26, 254, 230, 200, x, 240);
  if (passenger >= 1 && passenger <= 3) {
    Stamp(passenger_highlighted ? *Pictures().sprite1 : *Pictures().sprite, 455, 14 + 120 * (passenger - 1), 130, 85,
          seat, 230);
  }
  return *this;
}

Scene& Scene::DealtPosition() {
  return BankFigure(0, false).BankFigure(1, false).BankFigure(2, false).Boat(true, true, 0);
}

void GameTest::OpenPlayField() {
  ClickAt(kTitleStart);
  ClickAt(kInstructionsStart);
}

Bitmap GameTest::ShownField() { return Crop(host.Screen(), kFieldX, kFieldY, 631, 433); }

::testing::AssertionResult GameTest::FieldShows(const Scene& scene) {
  return SamePicture(WithoutCaptions(Crop(scene.Canvas(), 0, 0, 631, 433)), WithoutCaptions(ShownField()));
}

Bitmap WithoutCaptions(Bitmap field) {
  struct Box {
    int x, y, w, h;
  };
  for (const Box& b : {Box{616, 0, 17, 25}, Box{296, 24, 257, 33}}) {
    for (int y = b.y; y < b.y + b.h; ++y) {
      for (int x = b.x; x < b.x + b.w; ++x) {
        if (field.Contains(x, y)) field.Set(x, y, 0);
      }
    }
  }
  return field;
}

std::string GameTest::EnabledHotspots() const {
  std::string s;
  for (const auto& l : form.Label4) s += l.Enabled() ? '1' : '0';
  return s;
}

Bitmap Crop(const Bitmap& b, int x, int y, int w, int h) {
  Bitmap out(w, h, 0);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (b.Contains(x + i, y + j)) out.Set(i, j, b.At(x + i, y + j));
    }
  }
  return out;
}

::testing::AssertionResult SamePicture(const Bitmap& expected, const Bitmap& actual) {
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
    return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height() << ", expected "
                                         << expected.Width() << "x" << expected.Height();
  }
  long differing = 0;
  int fx = -1, fy = -1;
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (expected.At(x, y) != actual.At(x, y)) {
        if (differing++ == 0) fx = x, fy = y;
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << differing << " pixels differ; first at (" << fx << ", " << fy << "): 0x" << std::hex
     << actual.At(fx, fy) << ", expected 0x" << expected.At(fx, fy);
  return ::testing::AssertionFailure() << os.str();
}

}  // namespace zuzaz_test
