// The end-to-end run's script and its answers: the steps a player takes through a whole
// game, and for each step the window picture that must show afterwards, painted from the
// decoded pictures with the masked-copy rule (the Scene painter), never by the game's
// own drawing code. Also reads the disk audio file for the script.
//
//   expected_e2e <folder>                       writes <folder>/plan.txt and NN-name.ppm
//   expected_e2e --burst <file> <from> <to>     sound between two byte offsets of a file of
//                                               16-bit samples: "<first ms> <last ms>" of
//                                               the non-zero samples, or "none"
//
// plan.txt, one step a line: <action> <x> <y> <picture> <sound> <masks>
//   action  move (pointer to window pixel x, y), click (move there and click), wait (no
//           action: what the timers show next), close (the click that must end the
//           program; picture, sound and masks are "-")
//   picture name of the .ppm the window must show afterwards
//   sound   click (a short cue starts), end (the end cue, about a second), quiet (nothing
//           plays), or - (not looked at)
//   masks   window rectangles x,y,w,h joined by '+', painted black in both pictures before
//           comparing (the running clock's read-out), or -
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/caption.h"
#include "render/pictures.h"

namespace {

using platform::Bitmap;
using platform::Colour;
using zuzaz_test::Point;
using zuzaz_test::Scene;

constexpr int kWindowW = 632, kWindowH = 434;

struct Box {
  int x, y, w, h;
};
constexpr Box kClockReadout{297, 25, 257, 33};  // window pixels of the clock's label
constexpr Box kPanel{177, 57, 306, 206};        // the larger panel with its border

// ---------------------------------------------------------------- window pictures

void CopyAt(Bitmap& dst, const Bitmap& src, int x, int y) {
  for (int j = 0; j < src.Height(); ++j) {
    for (int i = 0; i < src.Width(); ++i) {
      if (dst.Contains(x + i, y + j)) dst.Set(x + i, y + j, src.At(i, j));
    }
  }
}

void FillBox(Bitmap& dst, Box b, Colour c) {
  for (int y = b.y; y < b.y + b.h; ++y) {
    for (int x = b.x; x < b.x + b.w; ++x) {
      if (dst.Contains(x, y)) dst.Set(x, y, c);
    }
  }
}

// A menu tint: fill 0x40 in mask-not-pen mode keeps every bit but red's 0x40.
void Tint(Bitmap& dst, Box b) {
  for (int y = b.y; y < b.y + b.h; ++y) {
    for (int x = b.x; x < b.x + b.w; ++x) {
      if (dst.Contains(x, y)) dst.Set(x, y, dst.At(x, y) & ~Colour{0x40});
    }
  }
}

// A caption in colour c, its top-left at the label's, cut to the label's rectangle.
void Caption(Bitmap& dst, const std::string& text, const platform::Font& font, Colour c, Box label) {
  const platform::CaptionImage cap = platform::RenderCaption(text, font);
  for (int j = 0; j < std::min(cap.height, label.h); ++j) {
    for (int i = 0; i < std::min(cap.width, label.w); ++i) {
      const unsigned a = cap.coverage[static_cast<std::size_t>(j) * cap.width + i];
      const int x = label.x + i, y = label.y + j;
      if (a == 0 || !dst.Contains(x, y)) continue;
      const Colour d = dst.At(x, y);
      auto mix = [a](unsigned fg, unsigned bg) {
        return static_cast<std::uint8_t>((fg * a + bg * (255 - a) + 127) / 255);
      };
      dst.Set(
          x, y,
          platform::Rgb(mix(platform::RedOf(c), platform::RedOf(d)), mix(platform::GreenOf(c), platform::GreenOf(d)),
                        mix(platform::BlueOf(c), platform::BlueOf(d))));
    }
  }
}

// The title screen; tint is the menu entry under the pointer, or -1.
Bitmap Title(int tint) {
  static constexpr std::array<Box, 3> kTints{{{128, 208, 89, 33}, {104, 248, 137, 33}, {96, 280, 153, 41}}};
  Bitmap w(kWindowW, kWindowH, 0);
  CopyAt(w, *Pictures().title, 0, 0);
  if (tint >= 0) Tint(w, kTints.at(static_cast<std::size_t>(tint)));
  Caption(w, "Zuzaz", {"Traditional Arabic", 72, 700, 178}, platform::Rgb(0, 0, 128), {328, 80, 321, 113});
  return w;
}

Bitmap Instructions(bool tint) {
  Bitmap w(kWindowW, kWindowH, 0);
  CopyAt(w, *Pictures().instructions, 0, 0);
  if (tint) Tint(w, {280, 304, 81, 33});
  return w;
}

enum class Panel { None, Failed, Succeeded };

// The play field at window pixel 1, 1 in front of the instructions screen (left tinted, as
// the pointer left it), with its red X, the clock masked, and a result panel if shown.
Bitmap Field(const Scene& scene, Panel panel) {
  Bitmap w = Instructions(true);
  CopyAt(w, scene.Canvas(), 1, 1);
  Caption(w, "X", {"MS Sans Serif", 13.5, 700, 178}, platform::Rgb(255, 0, 0), {617, 1, 17, 25});
  if (panel != Panel::None) {
    const Bitmap& picture = panel == Panel::Failed ? *Pictures().failed : *Pictures().succeeded;
    FillBox(w, {kPanel.x, kPanel.y, picture.Width() + 2, picture.Height() + 2}, platform::kBlack);
    CopyAt(w, picture, kPanel.x + 1, kPanel.y + 1);
  }
  return w;
}

// ---------------------------------------------------------------- the game's drawing, replayed

// What the game draws for each hotspot and move, replayed from its rules onto a Scene.
class Replay {
 public:
  Scene scene;

  void Deal() {
    scene = Scene();
    highlighted_ = 200;
    passenger_ = 0;
    place_ = {1, 1, 1};
    boat_side_ = 0;
    for (int h : {0, 1, 2, 3}) MoveHighlight(h);
  }

  // The pointer comes to rest over an enabled hotspot.
  void PointAt(int h) { MoveHighlight(h); }

  // A click on an enabled hotspot the pointer already points at; a set-off runs the whole
  // crossing and the rule watch's first look at the new position.
  void Click(int h) {
    const bool start_bank = h <= 5;
    const int seat = start_bank ? 5 : 9, boat = start_bank ? 3 : 10;
    if (h == 5 || h == 9) {
      const int p = passenger_;
      place_[p - 1] = start_bank ? 1 : 3;
      MoveHighlight(start_bank ? p - 1 : p + 5);
      passenger_ = 0;
      scene.ClearFor(h);
      MoveHighlight(boat);
      RedrawBankItems();
    } else if (h == 3 || h == 4 || h == 10 || h == 11) {
      RedrawBankItems();
      Cross(start_bank);
    } else {
      const int item = h % 6;
      passenger_ = item + 1;
      MoveHighlight(seat);
      scene.ClearFor(h);
      MoveHighlight(boat);
      place_[item] = 2;
      RedrawBankItems();
    }
  }

  bool Solved() const { return place_[0] + place_[1] + place_[2] == 9; }

 private:
  void DrawHotspot(int h, bool highlighted) {
    switch (h) {
      case 3:
      case 4:
        scene.Boat(true, highlighted, passenger_);
        break;
      case 5:
        scene.Passenger(true, passenger_, highlighted);
        break;
      case 9:
        scene.Passenger(false, passenger_, highlighted);
        break;
      case 10:
      case 11:
        scene.Boat(false, highlighted, passenger_);
        break;
      default:
        scene.BankFigure(h, highlighted);
        break;
    }
  }

  void MoveHighlight(int h) {
    if (highlighted_ == h) return;
    if (highlighted_ >= 0 && highlighted_ <= 11) DrawHotspot(highlighted_, false);
    highlighted_ = h;
    if (h >= 0 && h <= 11) DrawHotspot(h, true);
  }

  void RedrawBankItems() {
    for (int i = 0; i < 3; ++i) {
      if (place_[i] == 1) MoveHighlight(i);
    }
    for (int i = 0; i < 3; ++i) {
      if (place_[i] == 3) MoveHighlight(i + 6);
    }
    MoveHighlight(200);
  }

  // The 40 frames, 4 pixels apart; the first 8 toward the goal bank mend the bank figures.
  void Cross(bool from_start_bank) {
    for (int offset = 0; offset < 160; offset += 4) {
      if (from_start_bank && offset < 30) RedrawBankItems();
      const int x = from_start_bank ? 296 - offset : 139 + offset;
      scene.CrossingFrame(x, from_start_bank ? 320 - offset : 164 + offset, passenger_);  // 24, or 25 on the way back
    }
    boat_side_ = from_start_bank ? 1 : 0;
    RedrawBankItems();
    WatchRules();
  }

  void WatchRules() { scene.Eating(zuzaz_test::Judge(place_, boat_side_)); }

  int highlighted_ = 200, passenger_ = 0, boat_side_ = 0;
  std::array<std::int16_t, 3> place_{1, 1, 1};
};

// ---------------------------------------------------------------- the plan

class Plan {
 public:
  explicit Plan(std::string folder) : folder_(std::move(folder)) {}

  void Step(const char* action, Point at, const std::string& name, const char* sound, Bitmap picture,
            std::vector<Box> masks) {
    char file[96];
    std::snprintf(file, sizeof file, "%02d-%s", ++count_, name.c_str());
    for (const Box& m : masks) FillBox(picture, m, platform::kBlack);
    ok_ = WritePpm(picture, folder_ + "/" + file + ".ppm") && ok_;
    std::string mask_list;
    for (const Box& m : masks) {
      char box[64];
      std::snprintf(box, sizeof box, "%s%d,%d,%d,%d", mask_list.empty() ? "" : "+", m.x, m.y, m.w, m.h);
      mask_list += box;
    }
    char line[256];
    std::snprintf(line, sizeof line, "%s %d %d %s %s %s\n", action, at.x, at.y, file, sound,
                  mask_list.empty() ? "-" : mask_list.c_str());
    lines_ += line;
  }
  void Close(Point at) {
    char line[64];
    std::snprintf(line, sizeof line, "close %d %d - - -\n", at.x, at.y);
    lines_ += line;
  }

  bool Write() {
    std::FILE* f = std::fopen((folder_ + "/plan.txt").c_str(), "w");
    if (!f) return false;
    std::fputs(lines_.c_str(), f);
    return std::fclose(f) == 0 && ok_;
  }

 private:
  static bool WritePpm(const Bitmap& b, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", b.Width(), b.Height());
    std::vector<unsigned char> row(static_cast<std::size_t>(b.Width()) * 3);
    for (int y = 0; y < b.Height(); ++y) {
      for (int x = 0; x < b.Width(); ++x) {
        const Colour c = b.At(x, y);
        row[3 * x] = platform::RedOf(c), row[3 * x + 1] = platform::GreenOf(c), row[3 * x + 2] = platform::BlueOf(c);
      }
      std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
  }

  std::string folder_;
  std::string lines_;
  int count_ = 0;
  bool ok_ = true;
};

bool WritePlan(const std::string& folder) {
  using zuzaz_test::kHotspotPoints;
  Plan plan(folder);
  const std::vector<Box> clock{kClockReadout};

  // Menus: the tint follows the pointer; High Scores does nothing.
  plan.Step("move", {5, 5}, "title", "-", Title(-1), {});
  plan.Step("move", zuzaz_test::kTitleStart, "title-start-tinted", "-", Title(0), {});
  plan.Step("click", zuzaz_test::kTitleHighScores, "title-high-scores-clicked", "quiet", Title(1), {});
  plan.Step("click", zuzaz_test::kTitleStart, "instructions", "quiet", Instructions(false), {});
  plan.Step("move", zuzaz_test::kInstructionsStart, "instructions-start-tinted", "-", Instructions(true), {});

  Replay game;
  game.Deal();
  plan.Step("click", zuzaz_test::kInstructionsStart, "dealt", "quiet", Field(game.scene, Panel::None), clock);
  game.PointAt(1);
  plan.Step("move", kHotspotPoints[1], "sheep-pointed-at", "-", Field(game.scene, Panel::None), clock);

  // A whole solution: each click with the hotspot it hits and what it is.
  struct Move {
    int hotspot;
    const char* name;
  };
  static constexpr Move kSolution[] = {
      {1, "load-sheep"},        {3, "sheep-over"},         {9, "unload-sheep"},    {11, "back-empty"},
      {0, "load-wolf"},         {3, "wolf-over"},          {9, "unload-wolf"},     {7, "load-sheep-goal"},
      {11, "sheep-back"},       {5, "unload-sheep-start"}, {2, "load-cabbage"},    {3, "cabbage-over"},
      {9, "unload-cabbage"},    {11, "back-empty-again"},  {1, "load-sheep-last"}, {3, "sheep-over-last"},
      {9, "unload-sheep-last"},
  };
  for (const Move& m : kSolution) {
    const bool sets_off = m.hotspot == 3 || m.hotspot == 4 || m.hotspot == 10 || m.hotspot == 11;
    game.PointAt(m.hotspot);
    game.Click(m.hotspot);
    // The last unload wins: the success panel follows within two ticks of the clock.
    const Panel panel = game.Solved() ? Panel::Succeeded : Panel::None;
    plan.Step("click", kHotspotPoints[m.hotspot], m.name, sets_off ? "quiet" : "click", Field(game.scene, panel),
              clock);
  }
  if (!game.Solved()) return false;

  // Play Again, then the man crosses alone from the full start bank: the wolf eats the sheep.
  game.Deal();
  plan.Step("click", zuzaz_test::kPlayAgain, "dealt-again", "quiet", Field(game.scene, Panel::None), clock);
  game.PointAt(3);
  game.Click(3);
  plan.Step("click", kHotspotPoints[3], "wolf-eats-sheep", "end", Field(game.scene, Panel::None),
            {kClockReadout, kPanel});
  plan.Step("wait", {0, 0}, "failure-panel", "-", Field(game.scene, Panel::Failed), clock);

  game.Deal();
  plan.Step("click", zuzaz_test::kPlayAgain, "dealt-third", "quiet", Field(game.scene, Panel::None), clock);
  plan.Close(zuzaz_test::kCloseX);
  return plan.Write();
}

// ---------------------------------------------------------------- the sound

int Burst(const char* path, long from, long to) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::fprintf(stderr, "expected_e2e: cannot read %s\n", path);
    return 1;
  }
  from &= ~3L;  // whole frames of two 16-bit channels
  std::fseek(f, from, SEEK_SET);
  long first = -1, last = -1;
  std::vector<unsigned char> buf(1 << 16);
  long at = from;
  while (at < to) {
    const std::size_t want = static_cast<std::size_t>(std::min<long>(static_cast<long>(buf.size()), to - at));
    const std::size_t got = std::fread(buf.data(), 1, want, f);
    if (got == 0) break;
    for (std::size_t i = 0; i + 1 < got; i += 2) {
      if (buf[i] != 0 || buf[i + 1] != 0) {
        if (first < 0) first = at + static_cast<long>(i);
        last = at + static_cast<long>(i);
      }
    }
    at += static_cast<long>(got);
  }
  std::fclose(f);
  constexpr double kBytesPerMs = 22050.0 * 4 / 1000;
  if (first < 0) {
    std::printf("none\n");
  } else {
    std::printf("%.0f %.0f\n", (first - from) / kBytesPerMs, (last - from) / kBytesPerMs);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--burst") return Burst(argv[2], std::atol(argv[3]), std::atol(argv[4]));
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder> | --burst <file> <from> <to>\n", argv[0]);
    return 2;
  }
  if (!WritePlan(argv[1])) {
    std::fprintf(stderr, "expected_e2e: cannot write the plan into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
