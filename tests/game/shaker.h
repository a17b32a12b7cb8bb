// The game shaken: a player that does anything at all (moves, clicks, held presses, time
// jumps), a small model of the puzzle's rules that predicts what the game must do, and a
// checker that compares the two after every event and every timer tick. Shared by the
// randomized test and the soak.
//
// The model is driven by what the toolkit delivers (which control a click reached, which
// timer ticked when): it checks that deliveries keep to the toolkit's contract (a disabled
// hotspot hears nothing, a timer ticks every interval from the moment it was started) and
// predicts everything the game decides from them: accepted moves, crossings, the rule
// watch, the clock, the panels, the sounds and which eating scene is drawn.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/system.h"

namespace zuzaz_test::shake {

using platform::Bitmap;

// ---------------------------------------------------------------------------------------
// Events

struct Event {
  enum class Kind : std::uint8_t { Move, Click, Press, Release, Advance, Close };
  Kind kind = Kind::Advance;
  int x = 0, y = 0;  // window pixel; for Advance, x is milliseconds
};

inline std::string NameOfPoint(int x, int y) {
  static constexpr std::array<const char*, 12> kNames{
      "wolf, start bank", "sheep, start bank", "cabbage, start bank", "man, start bank",
      "hull, start bank", "seat, start bank",  "wolf, goal bank",     "sheep, goal bank",
      "cabbage, goal bank", "seat, goal bank", "hull, goal bank",     "man, goal bank"};
  for (std::size_t h = 0; h < kHotspotPoints.size(); ++h) {
    if (kHotspotPoints[h].x == x && kHotspotPoints[h].y == y) {
      return " [hotspot " + std::to_string(h) + ": " + kNames[h] + "]";
    }
  }
  if (x == kTitleStart.x && y == kTitleStart.y) return " [title START]";
  if (x == kTitleHighScores.x && y == kTitleHighScores.y) return " [High Scores]";
  if (x == kTitleMoreGames.x && y == kTitleMoreGames.y) return " [more games]";
  if (x == kInstructionsStart.x && y == kInstructionsStart.y) return " [instructions START]";
  if (x == kPlayAgain.x && y == kPlayAgain.y) return " [Play Again]";
  return "";
}

inline std::string Describe(const Event& e) {
  std::ostringstream os;
  std::ostringstream where;
  where << '(' << e.x << ", " << e.y << ')' << NameOfPoint(e.x, e.y);
  const std::string at = where.str();
  switch (e.kind) {
    case Event::Kind::Move: os << "move to " << at; break;
    case Event::Kind::Click: os << "click at " << at; break;
    case Event::Kind::Press: os << "press at " << at; break;
    case Event::Kind::Release: os << "release at " << at; break;
    case Event::Kind::Advance: os << "advance " << e.x << " ms"; break;
    case Event::Kind::Close: os << "click the X"; break;
  }
  return os.str();
}

// ---------------------------------------------------------------------------------------
// The model of the rules

struct TimerModel {
  int interval;
  bool on = false;
  std::int64_t deadline = 0;
  void Start(std::int64_t now) {  // starting a running timer changes nothing
    if (!on) on = true, deadline = now + interval;
  }
};

struct Model {
  // Screens and panels (both panels are stored visible; the play field hides them).
  bool instructions_shown = false, field_shown = false, failed_shown = true, succeeded_shown = true;
  bool dealt = false, ended = false;
  // The puzzle.
  int passenger = 0;
  std::array<int, 3> place{0, 0, 0};
  int side = 0;
  int crossing = 0;  // 0 none, 1 to the goal bank (Timer1), 2 back to the start bank (Timer2)
  int ticks = 0;     // ticks of the running crossing
  int result = 0;
  std::array<bool, 12> enabled{true, true, true, true, true, true, true, true, true, true, true, true};
  unsigned long long count = 0;  // the clock read-out
  std::vector<std::string> sounds;
  // What the canvas should show of the boat at rest.
  int highlighted = 0;
  bool boat_at_rest = false, boat_bright = false;
  // Timers: Timer1, Timer2 (crossings), Timer3 (rule watch), Timer4 (clock).
  std::array<TimerModel, 4> timers{TimerModel{20}, TimerModel{20}, TimerModel{50}, TimerModel{50, true, 50}};

  static bool IsBoat(int h) { return h == 3 || h == 4 || h == 10 || h == 11; }
  static int BankOf(int side) { return side == 0 ? 1 : 3; }

  void Highlight(int h) {
    if (h == highlighted) return;
    if (IsBoat(highlighted)) BoatDrawn(highlighted, false);
    highlighted = h;
    if (IsBoat(h)) BoatDrawn(h, true);
  }
  void BoatDrawn(int hotspot, bool bright) {
    if ((hotspot <= 4 ? 0 : 1) == side) boat_at_rest = true, boat_bright = bright;
  }
  void RedrawBankItems() {
    for (int i = 0; i < 3; ++i) {
      if (place[i] == 1) Highlight(i);
    }
    for (int i = 0; i < 3; ++i) {
      if (place[i] == 3) Highlight(i + 6);
    }
    Highlight(200);
  }
  void Sound(const char* file) { sounds.push_back(platform::ExecutableFolder() + "/" + file); }

  void Deal(std::int64_t now) {
    timers[0].on = timers[1].on = false;
    crossing = ticks = 0;
    timers[2].Start(now);
    timers[3].Start(now);
    failed_shown = succeeded_shown = false;
    passenger = 0;
    result = 0;
    place = {1, 1, 1};
    side = 0;
    count = 0;
    enabled = {true, true, true, true, true, false, false, false, false, false, false, false};
    dealt = true;
    highlighted = 200;
    for (int h : {0, 1, 2, 3}) Highlight(h);
  }

  void ClickHotspot(int h, std::int64_t now) {
    if (result != 0) return;  // a decided game takes no more moves
    const bool start = h <= 5;
    const int seat = start ? 5 : 9, boat = start ? 3 : 10;
    if (IsBoat(h)) {
      enabled.fill(false);
      crossing = start ? 1 : 2;
      ticks = 0;
      timers[start ? 0 : 1].Start(now);
      RedrawBankItems();
      return;
    }
    if (h == seat) {
      if (passenger == 0) return;
      const int item = passenger - 1;
      const int bank_hotspot = start ? item : item + 6;
      enabled[h] = false;
      enabled[bank_hotspot] = true;
      place[item] = start ? 1 : 3;
      Highlight(bank_hotspot);
      passenger = 0;
      Highlight(boat);
    } else {
      if (passenger != 0) return;
      const int item = start ? h : h - 6;
      enabled[h] = false;
      passenger = item + 1;
      Highlight(seat);
      enabled[seat] = true;
      Highlight(boat);
      place[item] = 2;
    }
    RedrawBankItems();
    Sound("click.WAV");
  }

  void CrossingTick() {
    const bool leftward = crossing == 1;
    if (leftward && ticks < 8) RedrawBankItems();
    if (++ticks < 40) return;
    timers[leftward ? 0 : 1].on = false;
    crossing = ticks = 0;
    if (result == 0) {  // a decided game stays closed to the mouse
      const int base = leftward ? 6 : 0, bank = leftward ? 3 : 1;
      enabled[leftward ? 10 : 3] = enabled[leftward ? 11 : 4] = true;
      if (passenger != 0) enabled[leftward ? 9 : 5] = true;
      for (int i = 0; i < 3; ++i) enabled[base + i] = place[i] == bank;
    }
    side = leftward ? 1 : 0;
    // The last frame lands on the resting place at the goal bank, one pixel short of it
    // at the start bank.
    boat_at_rest = leftward;
    boat_bright = true;
    RedrawBankItems();
  }

  // Returns the eating case drawn (1 to 4), or 0.
  int RuleWatchTick() {
    if (result != 0) return 0;
    const int far = side == 1 ? 1 : 3;  // the bank the boat is not at
    const bool wolf_sheep = place[0] == far && place[1] == far;
    const bool sheep_cabbage = place[1] == far && place[2] == far;
    if (wolf_sheep || sheep_cabbage) {
      result = 1;
      timers[2].on = false;
      Sound("end.WAV");
      return (side == 1 ? 1 : 3) + (wolf_sheep ? 0 : 1);
    }
    if (place[0] + place[1] + place[2] == 9) result = 2;
    return 0;
  }

  void ClockTick() {
    ++count;
    if (result != 1 && result != 2) return;
    enabled.fill(false);
    timers[3].on = false;
    (result == 1 ? failed_shown : succeeded_shown) = true;
  }

  bool AtRest() const {
    return field_shown && dealt && !ended && result == 0 && crossing == 0 && !failed_shown && !succeeded_shown;
  }
};

// The next move on a shortest way to the goal from a position at rest, as a hotspot, or
// -1 when there is none (the position is lost, or the game not at rest).
inline int SolutionMove(const Model& m, std::mt19937& rng) {
  struct Pos {
    std::array<int, 3> place;
    int passenger, side;
    bool operator==(const Pos&) const = default;
  };
  auto safe = [](const Pos& p) {
    const int far = p.side == 1 ? 1 : 3;
    return !(p.place[1] == far && (p.place[0] == far || p.place[2] == far));
  };
  auto moves = [&](const Pos& p) {
    std::vector<std::pair<int, Pos>> out;
    const bool start = p.side == 0;
    const int bank = Model::BankOf(p.side);
    if (p.passenger == 0) {
      for (int i = 0; i < 3; ++i) {
        if (p.place[i] != bank) continue;
        Pos q = p;
        q.place[i] = 2, q.passenger = i + 1;
        out.push_back({start ? i : i + 6, q});
      }
    } else {
      Pos q = p;
      q.place[p.passenger - 1] = bank, q.passenger = 0;
      out.push_back({start ? 5 : 9, q});
    }
    Pos q = p;
    q.side = 1 - p.side;
    if (safe(q)) out.push_back({start ? (rng() % 2 ? 3 : 4) : (rng() % 2 ? 10 : 11), q});
    return out;
  };
  const Pos from{m.place, m.passenger, m.side};
  if (!m.AtRest() || !safe(from)) return -1;
  std::vector<std::pair<Pos, int>> seen{{from, -1}};  // position, first move to it
  std::deque<std::size_t> queue{0};
  while (!queue.empty()) {
    const std::size_t at = queue.front();
    queue.pop_front();
    const Pos p = seen[at].first;
    if (p.place == std::array<int, 3>{3, 3, 3}) return seen[at].second;
    for (const auto& [hotspot, q] : moves(p)) {
      if (std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first == q; })) continue;
      seen.push_back({q, at == 0 ? hotspot : seen[at].second});
      queue.push_back(seen.size() - 1);
    }
  }
  return -1;
}

// ---------------------------------------------------------------------------------------
// What the canvas must show of the figures at rest

struct Pixel {
  int x, y;
  platform::Colour normal, bright;  // the figure's pixel in normal and highlight colours
};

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
  struct Stamp {
    int cx, cy, w, h, x, y;
  };
  static constexpr std::array<Stamp, 14> kStamps{{{312, 14, 130, 130, 514, 190},
                                                   {312, 134, 130, 130, 525, 255},
                                                   {312, 254, 130, 130, 540, 310},
                                                   {},
                                                   {},
                                                   {},
                                                   {455, 14, 130, 130, 34, 190},
                                                   {455, 134, 130, 130, 45, 255},
                                                   {455, 254, 130, 130, 60, 310},
                                                   {},
                                                   {},
                                                   {},
                                                   {26, 254, 230, 200, 296, 240},
                                                   {26, 254, 230, 200, 140, 240}}};

  Silhouettes() {
    const GamePictures& pic = Pictures();
    const Bitmap& mask = *pic.mask;
    auto covers = [&](const Stamp& s, int x, int y) {
      const int i = x - s.x, j = y - s.y;
      if (i < 0 || j < 0 || i >= s.w || j >= s.h || !mask.Contains(s.cx + i, s.cy + j)) return false;
      return (mask.At(s.cx + i, s.cy + j) & 0x00FFFFFF) == 0;
    };
    // Everything else that may stand on the canvas at rest.
    std::vector<Stamp> others(kStamps.begin(), kStamps.end());
    for (int x : {139, 295}) others.push_back({26, 254, 230, 200, x, 240});  // last frames: 14 goal, 15 start
    const Bitmap& canvas = *pic.background;
    for (std::size_t k = 0; k < kStamps.size(); ++k) {
      const Stamp& s = kStamps[k];
      if (s.w == 0) continue;
      for (int j = 0; j < s.h; ++j) {
        for (int i = 0; i < s.w; ++i) {
          const int x = s.x + i, y = s.y + j;
          if (!canvas.Contains(x, y) || !covers(s, x, y) || !pic.sprite->Contains(s.cx + i, s.cy + j)) continue;
          // Passengers sit in a 130 x 85 cell at x 164, 165 or 320, row 230.
          bool shared = y >= 230 && y < 315 && ((x >= 164 && x < 295) || (x >= 320 && x < 450));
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
    static constexpr std::array<int, 2> kStartSeat{320, 320}, kGoalSeat{164, 165};
    for (int k : {14, 15}) {
      const std::array<int, 2>& seat_xs = k == 14 ? kStartSeat : kGoalSeat;
      for (int y = 230; y < 315; ++y) {
        for (int x = k == 14 ? 320 : 164; x < (k == 14 ? 450 : 295); ++x) {
          bool passenger = false;
          for (int cy : {14, 134, 254}) {
            for (int px : seat_xs) {
              passenger = passenger || covers({455, cy, 130, 85, px, 230}, x, y);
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

// ---------------------------------------------------------------------------------------
// The game under the model's eye

struct ShakeOptions {
  int canvas_stride = 3;  // check every n-th figure pixel, on a rotating offset
};

class Shaker {
 public:
  using Options = ShakeOptions;

  explicit Shaker(Options options = {}) : options_(options) {
    form_ = std::make_unique<Form1>();
    host_ = std::make_unique<platform::headless::Host>(*form_);
    Hook();
    Check("start-up");
  }
  ~Shaker() {
    host_.reset();  // the host leaves before its form
    form_.reset();
  }
  Shaker(const Shaker&) = delete;
  Shaker& operator=(const Shaker&) = delete;

  Form1& form() { return *form_; }
  platform::headless::Host& host() { return *host_; }
  const Model& model() const { return model_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  const std::string& failure_kind() const { return failure_kind_; }

  // What the run went through, to show that the shaking reached the corners.
  struct Stats {
    long deals = 0, crossings = 0, won = 0, decided_while_crossing = 0, clicks_after_decision = 0, ticks = 0;
    std::array<long, 4> eaten{};
  };
  const Stats& stats() const { return stats_; }

  // Runs one event and checks the game after it (and after each timer tick inside it).
  // Returns false once anything has been found wrong.
  bool Apply(const Event& e) {
    if (failed()) return false;
    auto& host = *host_;
    delivered_click_ = -2;
    // A click on a hotspot's own pixel must reach that hotspot whenever it hears the mouse.
    int expect_hotspot = -1;
    if (e.kind == Event::Kind::Click && model_.field_shown && !model_.ended && !model_.failed_shown &&
        !model_.succeeded_shown) {
      for (int h = 0; h < 12; ++h) {
        if (kHotspotPoints[h].x == e.x && kHotspotPoints[h].y == e.y && model_.enabled[h]) expect_hotspot = h;
      }
    }
    switch (e.kind) {
      case Event::Kind::Move: host.MoveTo(e.x, e.y); break;
      case Event::Kind::Click: host.Click(e.x, e.y); break;
      case Event::Kind::Press: host.MoveTo(e.x, e.y), host.Press(); break;
      case Event::Kind::Release: host.MoveTo(e.x, e.y), host.Release(); break;
      case Event::Kind::Advance: host.Advance(e.x); break;
      case Event::Kind::Close: host.Click(kCloseX.x, kCloseX.y); break;
    }
    if (expect_hotspot >= 0 && delivered_click_ != expect_hotspot) {
      Fail("routing", "a click on hotspot " + std::to_string(expect_hotspot) + "'s pixel reached " +
                          (delivered_click_ < -1 ? std::string("nothing") : std::to_string(delivered_click_)));
    }
    if (e.kind == Event::Kind::Close && !host.Ended()) Fail("close", "the X did not end the program");
    for (int t = 0; t < 4; ++t) {
      if (model_.timers[t].on && !model_.ended && model_.timers[t].deadline <= host.Now()) {
        Fail("timer", "Timer" + std::to_string(t + 1) + " missed its tick due at " +
                          std::to_string(model_.timers[t].deadline));
      }
    }
    Check("after the event");
    if (!failed() && model_.AtRest()) CheckCanvas();
    ++events_;
    return !failed();
  }

 private:
  void Fail(const std::string& kind, const std::string& what) {
    if (!failure_.empty()) return;
    failure_kind_ = kind;
    failure_ = "[" + kind + "] at " + std::to_string(host_->Now()) + " ms: " + what;
  }

  void Hook() {
    Form1& f = *form_;
    for (std::int16_t i = 0; i < 3; ++i) {
      f.Label1[i].Click = [this](std::int16_t index) {
        Delivered();
        if (index == 0) model_.instructions_shown = true;
        form_->Label1_Click(index);
        Check("title menu click");
      };
    }
    f.Label3.Click = [this](std::int16_t) {
      Delivered();
      if (!model_.instructions_shown) Fail("routing", "instructions START clicked while hidden");
      model_.field_shown = true;
      model_.Deal(host_->Now());
      ++stats_.deals;
      form_->Label3_Click();
      Check("instructions START");
    };
    f.Label5.Click = [this](std::int16_t) { PlayAgain(model_.failed_shown, [this] { form_->Label5_Click(); }); };
    f.Label6.Click = [this](std::int16_t) { PlayAgain(model_.succeeded_shown, [this] { form_->Label6_Click(); }); };
    f.Label2.Click = [this](std::int16_t) {
      Delivered();
      model_.ended = true;
      form_->Label2_Click();
    };
    for (auto& label : f.Label4) {
      label.Click = [this](std::int16_t i) {
        Delivered();
        delivered_click_ = i;
        if (!model_.enabled[static_cast<std::size_t>(i)]) Fail("routing", "disabled hotspot " + std::to_string(i) + " clicked");
        const int side = form_->BoatSide;
        if (model_.result != 0) ++stats_.clicks_after_decision;
        if (model_.result == 0 && Model::IsBoat(i)) ++stats_.crossings;
        model_.ClickHotspot(i, host_->Now());
        form_->Label4_Click(i);
        if (form_->BoatSide != side) Fail("invariant 2", "a click moved the boat");
        Check("click on hotspot " + std::to_string(i));
      };
      label.MouseMove = [this](std::int16_t i, std::int16_t b, std::int16_t s, float x, float y) {
        Delivered();
        if (!model_.enabled[static_cast<std::size_t>(i)]) Fail("routing", "disabled hotspot " + std::to_string(i) + " pointed at");
        model_.Highlight(i);
        form_->Label4_MouseMove(i, b, s, x, y);
        Check("pointer on hotspot " + std::to_string(i));
      };
    }
    f.Picture3.MouseMove = [this](std::int16_t b, std::int16_t s, float x, float y) {
      Delivered();
      model_.Highlight(100);
      form_->Picture3_MouseMove(b, s, x, y);
      Check("pointer on the bare field");
    };
    f.Timer1.OnTimer = [this] { Tick(0); };
    f.Timer2.OnTimer = [this] { Tick(1); };
    f.Timer3.OnTimer = [this] { Tick(2); };
    f.Timer4.OnTimer = [this] { Tick(3); };
  }

  void Delivered() {
    if (model_.ended) Fail("close", "an event was handled after the program ended");
  }

  template <typename Handler>
  void PlayAgain(bool panel_shown, Handler handler) {
    Delivered();
    if (!panel_shown) Fail("routing", "Play Again clicked on a hidden panel");
    model_.Deal(host_->Now());
    ++stats_.deals;
    handler();
    Check("Play Again");
  }

  void Tick(int t) {
    Delivered();
    TimerModel& tm = model_.timers[static_cast<std::size_t>(t)];
    const std::int64_t now = host_->Now();
    const std::string name = "Timer" + std::to_string(t + 1);
    if (!tm.on) Fail("timer", name + " ticked while stopped");
    if (tm.deadline != now) Fail("timer", name + " ticked at " + std::to_string(now) + ", due at " + std::to_string(tm.deadline));
    tm.deadline += tm.interval;
    const int side = form_->BoatSide;
    const bool arrival = t < 2 && model_.ticks == 39;
    const int result = model_.result;
    ++stats_.ticks;
    int eaten = 0;
    switch (t) {
      case 0: form_->Timer1_Timer(), model_.CrossingTick(); break;
      case 1: form_->Timer2_Timer(), model_.CrossingTick(); break;
      case 2: eaten = model_.RuleWatchTick(), form_->Timer3_Timer(); break;
      case 3: model_.ClockTick(), form_->Timer4_Timer(); break;
    }
    if (form_->BoatSide != side && !arrival) Fail("invariant 2", name + " moved the boat before it arrived");
    if (result == 0 && model_.result != 0) {
      if (model_.result == 2) ++stats_.won;
      if (eaten != 0) ++stats_.eaten[static_cast<std::size_t>(eaten - 1)];
      if (model_.crossing != 0) ++stats_.decided_while_crossing;
    }
    Check(name);
    if (eaten != 0) CheckEatingScene(eaten);
  }

  // The state, against the model and against the invariants of the puzzle.
  void Check(const std::string& when) {
    if (failed() || model_.ended) return;
    const Form1& f = *form_;
    std::ostringstream os;
    auto expect = [&](const char* what, long long actual, long long predicted) {
      if (actual != predicted && os.tellp() == 0) os << what << " is " << actual << ", the rules say " << predicted;
    };
    expect("GameResult", f.GameResult, model_.result);
    expect("BoatPassenger", f.BoatPassenger, model_.passenger);
    for (int i = 0; i < 3; ++i) expect("ItemPlace", f.ItemPlace[i], model_.place[i]);
    expect("BoatSide", f.BoatSide, model_.side);
    expect("HighlightedHotspot", f.HighlightedHotspot, model_.highlighted);
    expect("LeftwardOffset", f.LeftwardOffset, model_.crossing == 1 ? 4 * model_.ticks : 0);
    expect("RightwardOffset", f.RightwardOffset, model_.crossing == 2 ? 4 * model_.ticks : 0);
    const std::array<const platform::Timer*, 4> timers{&f.Timer1, &f.Timer2, &f.Timer3, &f.Timer4};
    for (int t = 0; t < 4; ++t) expect("a timer's Enabled", timers[t]->Enabled(), model_.timers[t].on);
    expect("Picture2.Visible", f.Picture2.Visible(), model_.instructions_shown);
    expect("Picture3.Visible", f.Picture3.Visible(), model_.field_shown);
    expect("Picture4.Visible", f.Picture4.Visible(), model_.failed_shown);
    expect("Picture5.Visible", f.Picture5.Visible(), model_.succeeded_shown);
    std::string enabled, predicted;
    for (int h = 0; h < 12; ++h) {
      enabled += f.Label4[h].Enabled() ? '1' : '0';
      predicted += model_.enabled[h] ? '1' : '0';
    }
    if (os.tellp() == 0 && enabled != predicted) os << "hotspots " << enabled << ", the rules say " << predicted;
    if (os.tellp() == 0 && f.Label8.Caption() != std::to_string(model_.count)) {
      os << "the clock reads \"" << f.Label8.Caption() << "\", the rules say " << model_.count;
    }
    const auto& sounds = host_->Sounds();
    if (os.tellp() == 0 && sounds.size() != model_.sounds.size()) {
      os << sounds.size() << " sounds requested, the rules say " << model_.sounds.size();
    }
    for (std::size_t i = 0; i < sounds.size() && i < model_.sounds.size() && os.tellp() == 0; ++i) {
      if (sounds[i].path != model_.sounds[i]) os << "sound " << sounds[i].path << ", the rules say " << model_.sounds[i];
    }
    if (os.tellp() != 0) return Fail("model", os.str() + " (" + when + ")");
    host_->ClearSounds();
    model_.sounds.clear();
    if (model_.dealt) CheckInvariants(when);
  }

  // Invariants 1 and 3 read off the game's own state alone.
  void CheckInvariants(const std::string& when) {
    const Form1& f = *form_;
    const int in_boat = static_cast<int>(std::count(f.ItemPlace.begin(), f.ItemPlace.end(), 2));
    const int p = f.BoatPassenger;
    if (in_boat > 1 || (p == 0) != (in_boat == 0) || (p != 0 && (p < 1 || p > 3 || f.ItemPlace[p - 1] != 2))) {
      return Fail("invariant 1", "passenger " + std::to_string(p) + " with places " + std::to_string(f.ItemPlace[0]) +
                                     std::to_string(f.ItemPlace[1]) + std::to_string(f.ItemPlace[2]) + " (" + when + ")");
    }
    std::array<bool, 12> at_rest{};
    const bool start = f.BoatSide == 0;
    at_rest[start ? 3 : 10] = at_rest[start ? 4 : 11] = true;
    at_rest[start ? 5 : 9] = p != 0;
    for (int i = 0; i < 3; ++i) at_rest[(start ? 0 : 6) + i] = f.ItemPlace[i] == (start ? 1 : 3);
    std::array<bool, 12> actual{}, none{};
    for (int h = 0; h < 12; ++h) actual[h] = f.Label4[h].Enabled();
    const bool crossing = f.Timer1.Enabled() || f.Timer2.Enabled();
    const bool over = f.Picture4.Visible() || f.Picture5.Visible();
    bool ok;
    if (crossing || over) {
      ok = actual == none;
    } else if (f.GameResult == 0) {
      ok = actual == at_rest;
    } else {  // decided, not yet ended: as at rest, or none when the boat arrived since
      ok = actual == at_rest || actual == none;
    }
    if (!ok) Fail("invariant 3", "hotspots do not follow from the position (" + when + ")");
  }

  // At rest every figure stands where the state says, and nothing stands elsewhere.
  void CheckCanvas() {
    const Bitmap& canvas = form_->Picture3.Image();
    const Bitmap& background = *Pictures().background;
    const Silhouettes& sil = Silhouettes::Get();
    const int stride = std::max(1, options_.canvas_stride);
    const int offset = static_cast<int>(events_ % static_cast<std::size_t>(stride));
    auto check = [&](int which, bool present, bool bright, const char* what) {
      const auto& pixels = sil.Of(which);
      for (std::size_t k = static_cast<std::size_t>(offset); k < pixels.size(); k += static_cast<std::size_t>(stride)) {
        const Pixel& px = pixels[k];
        const platform::Colour want = present ? (bright ? px.bright : px.normal) : background.At(px.x, px.y);
        if (((canvas.At(px.x, px.y) ^ want) & 0x00FFFFFF) != 0) {
          std::ostringstream os;
          os << what << (present ? " is not drawn whole" : " is drawn where it is not") << ": canvas (" << px.x << ", "
             << px.y << ") is 0x" << std::hex << canvas.At(px.x, px.y) << ", expected 0x" << want;
          return Fail("canvas", os.str());
        }
      }
    };
    static constexpr std::array<const char*, 3> kItems{"the wolf", "the sheep", "the cabbage"};
    for (int i = 0; i < 3 && !failed(); ++i) {
      for (int bank : {1, 3}) {
        const int hotspot = bank == 1 ? i : i + 6;
        const std::string what = std::string(kItems[i]) + (bank == 1 ? " on the start bank" : " on the goal bank");
        check(hotspot, model_.place[i] == bank, model_.highlighted == hotspot, what.c_str());
      }
    }
    const int near = model_.side == 0 ? 12 : 13, far = model_.side == 0 ? 13 : 12;
    if (!failed() && model_.boat_at_rest) check(near, true, model_.boat_bright, "the boat at its bank");
    if (!failed()) check(far, false, false, "the boat at the other bank");
    if (!failed() && model_.passenger == 0) check(near + 2, false, false, "a passenger on the empty seat");
    if (!failed()) check(far + 2, false, false, "a passenger on the seat at the other bank");
  }

  // The scene of a broken rule, right after the rule watch drew it.
  void CheckEatingScene(int which) {
    struct Scene {
      int cx, cy;
      bool bright;
      int x, y;
      int rx, ry, rw, rh;
      bool clear_last;
    };
    static constexpr std::array<Scene, 4> kScenes{{{169, 14, false, 450, 270, 514, 190, 130, 95, true},
                                                   {169, 134, true, 480, 320, 514, 285, 130, 70, false},
                                                   {26, 14, false, 85, 270, 20, 190, 130, 95, true},
                                                   {26, 134, false, 85, 320, 20, 285, 130, 65, false}}};
    const Scene& s = kScenes[static_cast<std::size_t>(which - 1)];
    const GamePictures& pic = Pictures();
    const Bitmap& sheet = s.bright ? *pic.sprite1 : *pic.sprite;
    const Bitmap& canvas = form_->Picture3.Image();
    auto in_clear = [&](int x, int y) { return x >= s.rx && y >= s.ry && x < s.rx + s.rw && y < s.ry + s.rh; };
    for (int j = 0; j < 130 && !failed(); ++j) {
      for (int i = 0; i < 130; ++i) {
        const int x = s.x + i, y = s.y + j;
        if (!canvas.Contains(x, y) || !pic.mask->Contains(s.cx + i, s.cy + j)) continue;
        if ((pic.mask->At(s.cx + i, s.cy + j) & 0x00FFFFFF) != 0 || (s.clear_last && in_clear(x, y))) continue;
        if (((canvas.At(x, y) ^ sheet.At(s.cx + i, s.cy + j)) & 0x00FFFFFF) != 0) {
          Fail("eating scene", "case " + std::to_string(which) + " is not drawn: pose pixel (" + std::to_string(x) +
                                   ", " + std::to_string(y) + ") differs");
          break;
        }
      }
    }
    for (int y = s.ry; y < s.ry + s.rh && !failed(); ++y) {
      for (int x = s.rx; x < s.rx + s.rw; ++x) {
        if (!canvas.Contains(x, y)) continue;
        const int i = x - s.x, j = y - s.y;
        const bool pose = !s.clear_last && i >= 0 && j >= 0 && i < 130 && j < 130 &&
                          pic.mask->Contains(s.cx + i, s.cy + j) && (pic.mask->At(s.cx + i, s.cy + j) & 0x00FFFFFF) == 0;
        if (!pose && ((canvas.At(x, y) ^ pic.background->At(x, y)) & 0x00FFFFFF) != 0) {
          Fail("eating scene", "case " + std::to_string(which) + ": the eater's place (" + std::to_string(x) + ", " +
                                   std::to_string(y) + ") is not cleared");
          break;
        }
      }
    }
  }

  Options options_;
  std::unique_ptr<Form1> form_;
  std::unique_ptr<platform::headless::Host> host_;
  Model model_;
  Stats stats_;
  std::string failure_, failure_kind_;
  std::size_t events_ = 0;
  int delivered_click_ = -2;
};

// ---------------------------------------------------------------------------------------
// The player

class Player {
 public:
  // long_pauses: percent of time steps that jump 0.3 to 6 seconds.
  explicit Player(std::uint32_t seed, int long_pauses = 15) : rng_(seed), long_pauses_(long_pauses) {}

  Event Next(const Model& m) {
    if (!m.field_shown) {  // the title and the instructions
      if (Chance(45)) return Click(m.instructions_shown ? kInstructionsStart : kTitleStart);
      if (!m.instructions_shown && Chance(20)) return Click(Chance(50) ? kTitleHighScores : kTitleMoreGames);
      return Random();
    }
    if (m.failed_shown || m.succeeded_shown) {
      // A crossing set off as the game was decided: mostly let it arrive over the panel.
      const bool crossing = m.crossing != 0;
      if (crossing && Chance(50)) return {Event::Kind::Advance, Between(1, 300), 0};
      if (Chance(crossing ? 70 : 35)) {
        mode_ = static_cast<Mode>(Between(0, 2));
        return Click(kPlayAgain);
      }
      return Random();
    }
    if (m.result != 0 && Chance(40)) return ClickEnabled(m);  // in the moment a game is decided
    if (m.AtRest()) {
      // The rule watch will decide at its next tick: set the boat off before it does.
      const int far = m.side == 1 ? 1 : 3;
      const bool deciding = (m.place[1] == far && (m.place[0] == far || m.place[2] == far)) ||
                            m.place[0] + m.place[1] + m.place[2] == 9;
      if (deciding && Chance(40)) return Click(kHotspotPoints[m.side == 0 ? 3 : 11]);
      if (deciding && Chance(40)) return {Event::Kind::Advance, Between(1, 12), 0};  // stop inside the moment
      if (mode_ == Mode::Guided && Chance(15)) {
        // Now and then a blunder, which leads to the goal bank's scenes.
        const int h = Chance(85) ? SolutionMove(m, rng_) : -1;
        return h >= 0 ? Click(kHotspotPoints[static_cast<std::size_t>(h)]) : ClickEnabled(m);
      }
      if (Chance(mode_ == Mode::Careless ? 20 : 6)) return ClickEnabled(m);
    }
    return Random();
  }

 private:
  bool Chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }
  int Between(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<std::uint32_t>(hi - lo + 1)); }
  static Event Click(Point p) { return {Event::Kind::Click, p.x, p.y}; }
  Event ClickEnabled(const Model& m) {
    std::vector<int> open;
    for (int h = 0; h < 12; ++h) {
      if (m.enabled[h]) open.push_back(h);
    }
    if (open.empty()) return Random();
    int h = open[rng_() % open.size()];
    for (int again = 0; again < 2 && Model::IsBoat(h); ++again) h = open[rng_() % open.size()];
    return Click(kHotspotPoints[static_cast<std::size_t>(h)]);
  }

  Point AnyPoint() {
    Point p;
    const int r = Between(0, 99);
    if (r < 40) {
      // The boat is picked less often: a crossing costs forty frames.
      int h = Between(0, 11);
      for (int again = 0; again < 2 && Model::IsBoat(h); ++again) h = Between(0, 11);
      p = kHotspotPoints[static_cast<std::size_t>(h)];
      if (Chance(30)) p.x += Between(-6, 6), p.y += Between(-6, 6);
    } else if (r < 55) {
      p = {Between(-3000, 3000), Between(-3000, 3000)};  // far outside, negative too
    } else {
      p = {Between(-20, 652), Between(-20, 454)};
    }
    // The X ends the program: only the last event may reach it.
    if (p.x >= 605 && p.y >= -5 && p.y <= 35) p.y += 45;
    return p;
  }

  Event Random() {
    const int r = Between(0, 99);
    if (r < 22) return Click(AnyPoint());
    if (r < 67) {
      const Point p = AnyPoint();
      return {Event::Kind::Move, p.x, p.y};
    }
    if (r < 73) {
      const Point p = AnyPoint();
      return {Chance(50) ? Event::Kind::Press : Event::Kind::Release, p.x, p.y};
    }
    const int t = Between(0, 99);
    const int ms = t < long_pauses_ ? Between(301, 6000) : t < 60 ? Between(1, 25) : Between(26, 300);
    return {Event::Kind::Advance, ms, 0};
  }

  std::mt19937 rng_;
  int long_pauses_;
  // How a game is played: along a solution with blunders, by any allowed click, or at random.
  enum class Mode { Guided, Careless, Wild } mode_ = Mode::Guided;
};

// ---------------------------------------------------------------------------------------
// Replaying and shrinking

struct Outcome {
  bool failed = false;
  std::size_t at = 0;  // index of the failing event
  std::string kind, message;
};

inline Outcome Replay(const std::vector<Event>& events, Shaker::Options options = {}) {
  Shaker s(options);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!s.Apply(events[i])) return {true, i, s.failure_kind(), s.failure()};
  }
  return {};
}

// The shortest list found that still fails the same way: cut to the failing prefix, then
// remove chunks and single events while the failure stays (delta debugging), within a
// time budget.
inline std::vector<Event> Shrink(std::vector<Event> events, const std::string& kind,
                                 std::chrono::seconds budget = std::chrono::seconds(40)) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  auto fails = [&](const std::vector<Event>& candidate, std::size_t* at) {
    const Outcome o = Replay(candidate, {1});
    if (o.failed && o.kind == kind && at) *at = o.at;
    return o.failed && o.kind == kind;
  };
  std::size_t at = events.size() - 1;
  if (!fails(events, &at)) return events;
  events.resize(at + 1);
  std::size_t chunks = 2;
  while (events.size() > 1 && std::chrono::steady_clock::now() < deadline) {
    const std::size_t size = (events.size() + chunks - 1) / chunks;
    bool removed = false;
    for (std::size_t start = 0; start < events.size() && std::chrono::steady_clock::now() < deadline;) {
      std::vector<Event> candidate(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(start));
      const std::size_t end = std::min(events.size(), start + size);
      candidate.insert(candidate.end(), events.begin() + static_cast<std::ptrdiff_t>(end), events.end());
      if (!candidate.empty() && fails(candidate, &at)) {
        candidate.resize(std::min(candidate.size(), at + 1));
        events = std::move(candidate);
        removed = true;
      } else {
        start = end;
      }
    }
    if (removed) {
      chunks = std::max<std::size_t>(2, chunks - 1);
    } else if (size == 1) {
      break;
    } else {
      chunks = std::min(events.size(), chunks * 2);
    }
  }
  // Adjacent time steps in one.
  for (std::size_t i = 0; i + 1 < events.size() && std::chrono::steady_clock::now() < deadline;) {
    if (events[i].kind != Event::Kind::Advance || events[i + 1].kind != Event::Kind::Advance) {
      ++i;
      continue;
    }
    std::vector<Event> candidate = events;
    candidate[i].x += candidate[i + 1].x;
    candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    if (fails(candidate, nullptr)) {
      events = std::move(candidate);
    } else {
      ++i;
    }
  }
  return events;
}

inline std::string Listing(const std::vector<Event>& events) {
  std::ostringstream os;
  for (std::size_t i = 0; i < events.size(); ++i) os << "  " << i + 1 << ". " << Describe(events[i]) << "\n";
  return os.str();
}

inline std::optional<long long> EnvNumber(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  char* end = nullptr;
  const long long n = std::strtoll(v, &end, 10);
  if (end == v || *end != '\0') return std::nullopt;
  return n;
}

}  // namespace zuzaz_test::shake
