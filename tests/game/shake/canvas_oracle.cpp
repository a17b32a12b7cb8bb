// The pixel oracle of the random play.
#include "tests/game/shake/canvas_oracle.h"

#include <array>
#include <sstream>
#include <vector>

#include "render/pictures.h"
#include "render/sheet.h"

namespace zuzaz_test::shake {
namespace {

using platform::Bitmap;

struct Pixel {
  int x, y;
  platform::Colour normal, bright;  // the figure's pixel in normal and highlight colours
};

// A cell of a sheet stamped at a place on the canvas.
struct Stamp {
  int cx, cy, w, h, x, y;
};
constexpr Stamp Figure(std::size_t bank, std::size_t item) {
  return {kFigureCells[bank][item].x,  kFigureCells[bank][item].y, kFigureCell, kFigureCell,
          kFigurePlaces[bank][item].x, kFigurePlaces[bank][item].y};
}
constexpr Stamp Boat(int x) { return {kBoatCell.x, kBoatCell.y, kBoatCellWidth, kBoatCellHeight, x, kBoatY}; }
constexpr std::array<Stamp, 14> kStamps{{Figure(0, 0),
                                         Figure(0, 1),
                                         Figure(0, 2),
                                         {},
                                         {},
                                         {},
                                         Figure(1, 0),
                                         Figure(1, 1),
                                         Figure(1, 2),
                                         {},
                                         {},
                                         {},
                                         Boat(kBoatPlaces[0].x),
                                         Boat(kBoatPlaces[1].x)}};

// The silhouette pixels of a stamp that no other figure, boat or passenger can cover at
// rest, so each can be checked alone.
class Silhouettes {
 public:
  static const Silhouettes& Get() {
    static const Silhouettes s;
    return s;
  }
  // Bank figures by hotspot 0-2, 6-8; the boat at the start bank (12) and at the goal bank (13);
  // where any passenger would show on the seat at the start bank (14) and the goal bank (15).
  const std::vector<Pixel>& Of(int which) const { return pixels_[static_cast<std::size_t>(which)]; }

 private:
  Silhouettes() {
    const GamePictures& pic = Pictures();
    const Bitmap& mask = *pic.mask;
    auto covers = [&](const Stamp& s, int x, int y) {
      const int i = x - s.x, j = y - s.y;
      if (i < 0 || j < 0 || i >= s.w || j >= s.h || !mask.Contains(s.cx + i, s.cy + j)) return false;
      return (mask.At(s.cx + i, s.cy + j) & 0x00FFFFFF) == 0;
    };
    // Everything else that may stand on the canvas at rest, with the way back's frames a
    // pixel left of the resting places: 14 at the goal bank, 15 at the start bank.
    std::vector<Stamp> others(kStamps.begin(), kStamps.end());
    for (const CanvasPoint& rest : {kBoatPlaces[1], kBoatPlaces[0]}) others.push_back(Boat(rest.x - 1));
    // Passengers sit in a figure cell's top at the goal seat, a pixel left of it, or the start seat.
    const int goal_seat = kSeatPlaces[1].x, start_seat = kSeatPlaces[0].x;
    auto on_a_seat = [&](int x, int y) {
      return y >= kPassengerY && y < kPassengerY + kPassengerCellHeight &&
             ((x >= goal_seat - 1 && x < goal_seat + kFigureCell) || (x >= start_seat && x < start_seat + kFigureCell));
    };
    const Bitmap& canvas = *pic.background;
    for (std::size_t k = 0; k < kStamps.size(); ++k) {
      const Stamp& s = kStamps[k];
      if (s.w == 0) continue;
      for (int j = 0; j < s.h; ++j) {
        for (int i = 0; i < s.w; ++i) {
          const int x = s.x + i, y = s.y + j;
          if (!canvas.Contains(x, y) || !covers(s, x, y) || !pic.sprite->Contains(s.cx + i, s.cy + j)) continue;
          bool shared = on_a_seat(x, y);
          for (std::size_t o = 0; o < others.size() && !shared; ++o) {
            // A boat's own last frame is drawn over when it comes to rest.
            if (o == k || (k == 12 && o == 15) || (k == 13 && o == 14)) continue;
            shared = others[o].w != 0 && covers(others[o], x, y);
          }
          if (!shared) {
            pixels_[k].push_back({x, y, pic.sprite->At(s.cx + i, s.cy + j), pic.sprite1->At(s.cx + i, s.cy + j)});
          }
        }
      }
    }
    // The seats: any passenger's pixels (at the resting place, or a pixel off as a crossing
    // leaves it) that no boat or bank figure can cover.
    const std::array<int, 2> start_seat_xs{start_seat, start_seat}, goal_seat_xs{goal_seat - 1, goal_seat};
    for (int k : {14, 15}) {
      const std::array<int, 2>& seat_xs = k == 14 ? start_seat_xs : goal_seat_xs;
      for (int y = kPassengerY; y < kPassengerY + kPassengerCellHeight; ++y) {
        for (int x = seat_xs[0]; x < seat_xs[1] + kFigureCell; ++x) {
          bool passenger = false;
          for (std::int16_t p = 1; p <= 3; ++p) {
            const SheetCell cell = PassengerCell(p);
            for (int px : seat_xs) {
              passenger =
                  passenger || covers({cell.x, cell.y, kFigureCell, kPassengerCellHeight, px, kPassengerY}, x, y);
            }
          }
          bool shared = false;
          for (const Stamp& o : others) shared = shared || (o.w != 0 && covers(o, x, y));
          if (passenger && !shared) pixels_[static_cast<std::size_t>(k)].push_back({x, y, 0, 0});
        }
      }
    }
  }

  std::array<std::vector<Pixel>, 16> pixels_;
};

}  // namespace

std::string CheckFiguresAtRest(const Bitmap& canvas, const Model& m, int stride, int offset) {
  const Bitmap& background = *Pictures().background;
  const Silhouettes& sil = Silhouettes::Get();
  std::string failure;
  auto check = [&](int which, bool present, bool bright, const std::string& what) {
    if (!failure.empty()) return;
    const auto& pixels = sil.Of(which);
    for (std::size_t k = static_cast<std::size_t>(offset); k < pixels.size(); k += static_cast<std::size_t>(stride)) {
      const Pixel& px = pixels[k];
      const platform::Colour want = present ? (bright ? px.bright : px.normal) : background.At(px.x, px.y);
      if (((canvas.At(px.x, px.y) ^ want) & 0x00FFFFFF) != 0) {
        std::ostringstream os;
        os << what << (present ? " is not drawn whole" : " is drawn where it is not") << ": canvas (" << px.x << ", "
           << px.y << ") is 0x" << std::hex << canvas.At(px.x, px.y) << ", expected 0x" << want;
        failure = os.str();
        return;
      }
    }
  };
  static constexpr std::array<const char*, 3> kItems{"the wolf", "the sheep", "the cabbage"};
  for (int i = 0; i < 3; ++i) {
    for (int bank : {1, 3}) {
      const int hotspot = bank == 1 ? i : i + 6;
      check(
          hotspot, m.place[static_cast<std::size_t>(i)] == bank, m.highlighted == hotspot,
          std::string(kItems[static_cast<std::size_t>(i)]) + (bank == 1 ? " on the start bank" : " on the goal bank"));
    }
  }
  const int near = m.side == 0 ? 12 : 13, far = m.side == 0 ? 13 : 12;
  if (m.boat_at_rest) check(near, true, m.boat_bright, "the boat at its bank");
  check(far, false, false, "the boat at the other bank");
  if (m.passenger == 0) check(near + 2, false, false, "a passenger on the empty seat");
  check(far + 2, false, false, "a passenger on the seat at the other bank");
  return failure;
}

std::string CheckEatingScene(const Bitmap& canvas, int which) {
  const EatingScene& s = kEatingScenes[static_cast<std::size_t>(which - 1)];
  const GamePictures& pic = Pictures();
  const Bitmap& sheet = s.highlight_sheet ? *pic.sprite1 : *pic.sprite;
  const bool clear_last = s.stamp_first;
  const CanvasBox& r = s.clear;
  auto in_clear = [&](int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height; };
  auto on_pose = [&](int i, int j) {
    return pic.mask->Contains(s.pose.x + i, s.pose.y + j) &&
           (pic.mask->At(s.pose.x + i, s.pose.y + j) & 0x00FFFFFF) == 0;
  };
  const std::string scene = "case " + std::to_string(which);
  for (int j = 0; j < kFigureCell; ++j) {
    for (int i = 0; i < kFigureCell; ++i) {
      const int x = s.place.x + i, y = s.place.y + j;
      if (!canvas.Contains(x, y) || !pic.mask->Contains(s.pose.x + i, s.pose.y + j)) continue;
      if (!on_pose(i, j) || (clear_last && in_clear(x, y))) continue;
      if (((canvas.At(x, y) ^ sheet.At(s.pose.x + i, s.pose.y + j)) & 0x00FFFFFF) != 0) {
        return scene + " is not drawn: pose pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
      }
    }
  }
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      if (!canvas.Contains(x, y)) continue;
      const int i = x - s.place.x, j = y - s.place.y;
      const bool pose = !clear_last && i >= 0 && j >= 0 && i < kFigureCell && j < kFigureCell && on_pose(i, j);
      if (!pose && ((canvas.At(x, y) ^ pic.background->At(x, y)) & 0x00FFFFFF) != 0) {
        return scene + ": the eater's place (" + std::to_string(x) + ", " + std::to_string(y) + ") is not cleared";
      }
    }
  }
  return "";
}

}  // namespace zuzaz_test::shake
