// The game tests' fixture and the independent scene painter.
#include "game_fixture.h"

#include <sstream>

namespace zuzaz_test {

using platform::Bitmap;
using platform::Colour;

Scene::Scene() : canvas_(*Pictures().background) {}

// Works bit by bit: OR with the inverted mask, then AND with the sheet. Where the mask is 0 the
// canvas turns 0xFFFFFF and takes the sheet's colour; where mask and sheet are both 0xFFFFFF the
// canvas pixel stays as it was.
Scene& Scene::Stamp(const Bitmap& sheet, int cx, int cy, int w, int h, int x, int y) {
  const Bitmap& mask = *Pictures().mask;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (!canvas_.Contains(x + i, y + j)) continue;
      Colour c = canvas_.At(x + i, y + j);
      // The inversion also sets the bits above the 24 colour bits, so they are cut off again.
      if (mask.Contains(cx + i, cy + j)) c = (c | ~mask.At(cx + i, cy + j)) & 0x00FFFFFF;
      if (sheet.Contains(cx + i, cy + j)) c &= sheet.At(cx + i, cy + j);
      canvas_.Set(x + i, y + j, c);
    }
  }
  return *this;
}

// Canvas and background share coordinates, so this wipes whatever was stamped in the rectangle,
// neighbours included.
Scene& Scene::Restore(int x, int y, int w, int h) {
  const Bitmap& bg = *Pictures().background;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (canvas_.Contains(i, j) && bg.Contains(i, j)) canvas_.Set(i, j, bg.At(i, j));
    }
  }
  return *this;
}

namespace {

const Bitmap& Sheet(bool highlighted) { return highlighted ? *Pictures().sprite1 : *Pictures().sprite; }

// A figure on its bank: its cell, where it stands, and what a load clears there.
struct BankPlace {
  // The cell is the same in both sheets and in the mask.
  int cx, cy, x, y;
  int clear_x, clear_y, clear_w, clear_h;
};
// Indexed by hotspot. Entries 3 to 5 are blank because those are boat hotspots, so BankFigure
// needs 0 to 2 or 6 to 8.
constexpr std::array<BankPlace, 9> kBankPlaces{{{312, 14, 514, 190, 514, 190, 130, 95},
                                                {312, 134, 525, 255, 514, 285, 130, 70},
                                                {312, 254, 540, 310, 514, 355, 130, 70},
                                                {},
                                                {},
                                                {},
                                                {455, 14, 34, 190, 20, 190, 130, 95},
                                                {455, 134, 45, 255, 20, 285, 130, 95},
                                                {455, 254, 60, 310, 20, 355, 130, 95}}};

constexpr int kBoatCellX = 26, kBoatCellY = 254, kBoatW = 230, kBoatH = 200, kBoatY = 240;
constexpr int kPassengerCellX = 455, kPassengerH = 85, kPassengerY = 230;
// Passengers 1, 2 and 3 give rows 14, 134 and 254; only the top 85 rows of a cell are drawn.
int PassengerCellY(int passenger) { return 14 + 120 * (passenger - 1); }

}  // namespace

Scene& Scene::BankFigure(int hotspot, bool highlighted) {
  const BankPlace& p = kBankPlaces.at(static_cast<std::size_t>(hotspot));
  return Stamp(Sheet(highlighted), p.cx, p.cy, 130, 130, p.x, p.y);
}

Scene& Scene::Boat(bool at_start_bank, bool highlighted, int passenger, bool passenger_highlighted) {
  // The boat goes first so that the passenger lies over it.
  Stamp(Sheet(highlighted), kBoatCellX, kBoatCellY, kBoatW, kBoatH, at_start_bank ? 296 : 140, kBoatY);
  return Passenger(at_start_bank, passenger, passenger_highlighted);
}

Scene& Scene::Passenger(bool at_start_bank, int passenger, bool highlighted) {
  // Passenger 0 is an empty boat and draws nothing.
  if (passenger < 1 || passenger > 3) return *this;
  return Stamp(Sheet(highlighted), kPassengerCellX, PassengerCellY(passenger), 130, kPassengerH,
               at_start_bank ? 320 : 165, kPassengerY);
}

Scene& Scene::DealtPosition() {
  return BankFigure(0, false).BankFigure(1, false).BankFigure(2, false).Boat(true, true, 0);
}

Scene& Scene::ClearFor(int hotspot) {
  // The seats come before the table lookup: entry 5 is blank and 9 is past its end. The cleared
  // area also cuts into the boat, which has to be drawn again afterwards.
  if (hotspot == 5) return Restore(320, 230, 130, 100);
  if (hotspot == 9) return Restore(120, 230, 230, 100);
  const BankPlace& p = kBankPlaces.at(static_cast<std::size_t>(hotspot));
  return Restore(p.clear_x, p.clear_y, p.clear_w, p.clear_h);
}

Scene& Scene::CrossingFrame(int boat_x, int passenger_x, int passenger) {
  // Going left, a boat last drawn at 296 covers columns 296 to 525, and the next strip, 292 to
  // 531, wipes them within its rows. Going right, the strip starts 4 pixels further on, so the
  // previous frame's first 4 columns are left alone.
  Restore(boat_x, 220, 240, 200);
  Stamp(Sheet(true), kBoatCellX, kBoatCellY, kBoatW, kBoatH, boat_x, kBoatY);
  if (passenger >= 1 && passenger <= 3) {
    Stamp(Sheet(false), kPassengerCellX, PassengerCellY(passenger), 130, kPassengerH, passenger_x, kPassengerY);
  }
  return *this;
}

// The order of Stamp and Restore matters because the areas overlap. In the wolf cases the later
// Restore cuts rows 270 to 284 of the new picture where they meet; in the sheep cases the picture
// is stamped last and stays whole.
Scene& Scene::Eating(Outcome outcome) {
  switch (outcome) {
    case Outcome::WolfEatsSheepAtStart:
      return Stamp(Sheet(false), 169, 14, 130, 130, 450, 270).Restore(514, 190, 130, 95);
    case Outcome::SheepEatsCabbageAtStart:
      return Restore(514, 285, 130, 70).Stamp(Sheet(true), 169, 134, 130, 130, 480, 320);
    case Outcome::WolfEatsSheepAtGoal:
      return Stamp(Sheet(false), 26, 14, 130, 130, 85, 270).Restore(20, 190, 130, 95);
    case Outcome::SheepEatsCabbageAtGoal:
      return Restore(20, 285, 130, 65).Stamp(Sheet(false), 26, 134, 130, 130, 85, 320);
    default:
      return *this;
  }
}

void GameTest::OpenPlayField() {
  // The second click only counts on the instructions screen that the first one opens.
  ClickAt(kTitleStart);
  ClickAt(kInstructionsStart);
}

Bitmap GameTest::ShownField() { return Crop(host.Screen(), kFieldX, kFieldY, 631, 433); }

::testing::AssertionResult GameTest::FieldShows(const Scene& scene) {
  // Scenes carry no captions, so both sides are blacked out there; both are cut to 631 by 433
  // because SamePicture rejects unequal sizes.
  return SamePicture(WithoutCaptions(Crop(scene.Canvas(), 0, 0, 631, 433)), WithoutCaptions(ShownField()));
}

Bitmap WithoutCaptions(Bitmap field) {
  struct Box {
    int x, y, w, h;
  };
  // Field pixels, one less each way than window pixels. The first box runs past column 630, hence
  // the Contains test.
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
  // Hotspot 0 comes first: "000000000111" means 9, 10 and 11 are enabled.
  for (const auto& l : form.Label4) s += l.Enabled() ? '1' : '0';
  return s;
}

Bitmap Crop(const Bitmap& b, int x, int y, int w, int h) {
  // Parts outside the source stay 0, so the result always has the size asked for.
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
        // Remembers only the first difference, scanning row by row.
        if (differing++ == 0) fx = x, fy = y;
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  std::ostringstream os;
  // The coordinates are written before std::hex, which stays in force for both colours.
  os << differing << " pixels differ; first at (" << fx << ", " << fy << "): 0x" << std::hex << actual.At(fx, fy)
     << ", expected 0x" << expected.At(fx, fy);
  return ::testing::AssertionFailure() << os.str();
}

}  // namespace zuzaz_test
