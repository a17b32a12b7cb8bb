// The game under the model's eye.
#include "tests/game/shake/shaker.h"

#include <algorithm>
#include <sstream>

#include "tests/game/game_fixture.h"
#include "tests/game/shake/canvas_oracle.h"

namespace zuzaz_test::shake {

// Runs the real form in a headless host beside a Model and stops at the first difference. Apply
// sends one event to the host; the wrappers installed by Hook pass what is delivered to both the
// model and the game's own handler, and most then call Check. Check compares the two states and,
// once a game has been dealt, goes on to CheckInvariants. Fail stores the first finding, which
// makes failed() true and ends further checking. Hook has to run before the first event, because
// the model learns of deliveries only through the wrappers.
Shaker::Shaker(Options options) : options_(options) {
  form_ = std::make_unique<Form1>();
  host_ = std::make_unique<platform::headless::Host>(*form_);
  Hook();
  Check("start-up");
}

Shaker::~Shaker() {
  host_.reset();  // the host leaves before its form
  form_.reset();
}

bool Shaker::Apply(const Event& e) {
  if (failed()) return false;
  auto& host = *host_;
  // -2 means that no hotspot heard the click; the Label4 wrapper overwrites it with the hotspot's
  // number.
  delivered_click_ = -2;
  // A click on a hotspot's own pixel must reach that hotspot whenever it hears the mouse.
  int expect_hotspot = -1;
  // Worked out before the event is sent, since the click itself changes which hotspots are
  // enabled. A shown panel rules the expectation out.
  if (e.kind == Event::Kind::Click && model_.field_shown && !model_.ended && !model_.failed_shown &&
      !model_.succeeded_shown) {
    for (int h = 0; h < 12; ++h) {
      if (kHotspotPoints[h].x == e.x && kHotspotPoints[h].y == e.y && model_.enabled[h]) expect_hotspot = h;
    }
  }
  switch (e.kind) {
    case Event::Kind::Move:
      host.MoveTo(e.x, e.y);
      break;
    case Event::Kind::Click:
      host.Click(e.x, e.y);
      break;
    case Event::Kind::Press:
      host.MoveTo(e.x, e.y), host.Press();
      break;
    case Event::Kind::Release:
      host.MoveTo(e.x, e.y), host.Release();
      break;
    case Event::Kind::Advance:
      host.Advance(e.x);
      break;
    case Event::Kind::Close:
      host.Click(kCloseX.x, kCloseX.y);
      break;
  }
  if (expect_hotspot >= 0 && delivered_click_ != expect_hotspot) {
    Fail("routing", "a click on hotspot " + std::to_string(expect_hotspot) + "'s pixel reached " +
                        (delivered_click_ < -1 ? std::string("nothing") : std::to_string(delivered_click_)));
  }
  if (e.kind == Event::Kind::Close && !host.Ended()) Fail("close", "the X did not end the program");
  // Tick moves a deadline forward when the timer fires, so a running timer whose deadline is not
  // after the present time did not fire when due. This catches ticks that never came, which the
  // wrappers cannot see.
  for (int t = 0; t < 4; ++t) {
    if (model_.timers[t].on && !model_.ended && model_.timers[t].deadline <= host.Now()) {
      Fail("timer",
           "Timer" + std::to_string(t + 1) + " missed its tick due at " + std::to_string(model_.timers[t].deadline));
    }
  }
  Check("after the event");
  if (!failed() && model_.AtRest()) {
    // At least 1, because the stride also divides events_ below. With a stride of 3, events 0, 1,
    // 2 and 3 use offsets 0, 1, 2 and 0, so successive checks look at different pixels.
    const int stride = std::max(1, options_.canvas_stride);
    const std::string wrong = CheckFiguresAtRest(form_->Picture3.Image(), model_, stride,
                                                 static_cast<int>(events_ % static_cast<std::size_t>(stride)));
    if (!wrong.empty()) Fail("canvas", wrong);
  }
  ++events_;
  return !failed();
}
void Shaker::Fail(const std::string& kind, const std::string& what) {
  // The first finding is kept, since later ones may only follow from it. Its kind is also what
  // Shrink compares to tell whether a shorter run fails the same way.
  if (!failure_.empty()) return;
  failure_kind_ = kind;
  failure_ = "[" + kind + "] at " + std::to_string(host_->Now()) + " ms: " + what;
}

// Each handler the form wired is kept and called from a wrapper: the model hears of the
// delivery first, the game's own wiring runs, and the game is checked after it.
void Shaker::Hook() {
  Form1& f = *form_;
  for (auto& label : f.Label1) {
    // The capture takes the game's handler before the assignment replaces it; calling label.Click
    // inside the wrapper instead would call the wrapper itself.
    label.Click = [this, game = label.Click](std::int16_t index) {
      Delivered();
      if (index == 0) model_.instructions_shown = true;
      game(index);
      Check("title menu click");
    };
  }
  f.Label3.Click = [this, game = f.Label3.Click](std::int16_t index) {
    Delivered();
    if (!model_.instructions_shown) Fail("routing", "instructions START clicked while hidden");
    model_.field_shown = true;
    // Deal starts the model's timers from the host's present time, so their deadlines can be
    // compared exactly in Tick.
    model_.Deal(host_->Now());
    ++stats_.deals;
    game(index);
    Check("instructions START");
  };
  // The panel's flag is passed by value, so PlayAgain can still test it although Deal clears it in
  // the model.
  f.Label5.Click = [this, game = f.Label5.Click](std::int16_t index) { PlayAgain(model_.failed_shown, index, game); };
  f.Label6.Click = [this, game = f.Label6.Click](std::int16_t index) {
    PlayAgain(model_.succeeded_shown, index, game);
  };
  f.Label2.Click = [this, game = f.Label2.Click](std::int16_t index) {
    Delivered();
    // Set before the game's handler runs, so anything delivered from then on is reported by
    // Delivered. Check does nothing once this is set.
    model_.ended = true;
    game(index);
  };
  for (auto& label : f.Label4) {
    label.Click = [this, game = label.Click](std::int16_t i) {
      Delivered();
      // Lets Apply compare the hotspot that was reached with the one it expected.
      delivered_click_ = i;
      if (!model_.enabled[static_cast<std::size_t>(i)])
        Fail("routing", "disabled hotspot " + std::to_string(i) + " clicked");
      const int side = form_->BoatSide;
      // Both counts need the result as it was before this click, and a boat click on a decided
      // game is not counted as a crossing.
      if (model_.result != 0) ++stats_.clicks_after_decision;
      if (model_.result == 0 && Model::IsBoat(i)) ++stats_.crossings;
      model_.ClickHotspot(i, host_->Now());
      game(i);
      if (form_->BoatSide != side) Fail("invariant 2", "a click moved the boat");
      Check("click on hotspot " + std::to_string(i));
    };
    label.MouseMove = [this, game = label.MouseMove](std::int16_t i, std::int16_t b, std::int16_t s, float x, float y) {
      Delivered();
      if (!model_.enabled[static_cast<std::size_t>(i)])
        Fail("routing", "disabled hotspot " + std::to_string(i) + " pointed at");
      model_.Highlight(i);
      game(i, b, s, x, y);
      Check("pointer on hotspot " + std::to_string(i));
    };
  }
  f.Picture3.MouseMove = [this, game = f.Picture3.MouseMove](std::int16_t b, std::int16_t s, float x, float y) {
    Delivered();
    // 100 stands for the bare field and is no hotspot, so a highlighted boat turns dim in the
    // model.
    model_.Highlight(100);
    game(b, s, x, y);
    Check("pointer on the bare field");
  };
  f.Timer1.OnTimer = [this, game = f.Timer1.OnTimer] { Tick(0, game); };
  f.Timer2.OnTimer = [this, game = f.Timer2.OnTimer] { Tick(1, game); };
  f.Timer3.OnTimer = [this, game = f.Timer3.OnTimer] { Tick(2, game); };
  f.Timer4.OnTimer = [this, game = f.Timer4.OnTimer] { Tick(3, game); };
}

void Shaker::Delivered() {
  if (model_.ended) Fail("close", "an event was handled after the program ended");
}

void Shaker::PlayAgain(bool panel_shown, std::int16_t index, const platform::ClickHandler& handler) {
  Delivered();
  if (!panel_shown) Fail("routing", "Play Again clicked on a hidden panel");
  model_.Deal(host_->Now());
  ++stats_.deals;
  handler(index);
  Check("Play Again");
}

void Shaker::Tick(int t, const std::function<void()>& handler) {
  Delivered();
  TimerModel& tm = model_.timers[static_cast<std::size_t>(t)];
  const std::int64_t now = host_->Now();
  const std::string name = "Timer" + std::to_string(t + 1);
  if (!tm.on) Fail("timer", name + " ticked while stopped");
  // A tick must come at exactly its due time; a late one is as wrong as an early one.
  if (tm.deadline != now)
    Fail("timer", name + " ticked at " + std::to_string(now) + ", due at " + std::to_string(tm.deadline));
  // Counted from the due time: a 50 ms timer due at 100 is next due at 150. If the tick stops the
  // timer, the value no longer matters, because Start sets a new one.
  tm.deadline += tm.interval;
  const int side = form_->BoatSide;
  // Read before the model counts this tick, so 39 marks the fortieth and last tick of a crossing,
  // the only one allowed to change BoatSide.
  const bool arrival = t < 2 && model_.ticks == 39;
  const int result = model_.result;
  ++stats_.ticks;
  int eaten = 0;
  switch (t) {
    case 0:
    case 1:
      handler(), model_.CrossingTick();
      break;
    case 2:
      eaten = model_.RuleWatchTick(), handler();
      break;
    case 3:
      model_.ClockTick(), handler();
      break;
  }
  if (form_->BoatSide != side && !arrival) Fail("invariant 2", name + " moved the boat before it arrived");
  // The earlier result was saved above, so a game is counted once, on the tick that decides it.
  if (result == 0 && model_.result != 0) {
    if (model_.result == 2) ++stats_.won;
    if (eaten != 0) ++stats_.eaten[static_cast<std::size_t>(eaten - 1)];
    if (model_.crossing != 0) ++stats_.decided_while_crossing;
  }
  Check(name);
  // The scene is examined on the tick that reports it, and only if the state check has just
  // passed.
  if (eaten != 0 && !failed()) {
    const std::string wrong = CheckEatingScene(form_->Picture3.Image(), eaten);
    if (!wrong.empty()) Fail("eating scene", wrong);
  }
}

// The state, against the model and against the invariants of the puzzle.
void Shaker::Check(const std::string& when) {
  if (failed() || model_.ended) return;
  const Form1& f = *form_;
  std::ostringstream os;
  // An empty stream means that no difference has been found yet, so only the first one is
  // reported.
  auto expect = [&](const char* what, long long actual, long long predicted) {
    if (actual != predicted && os.tellp() == 0) os << what << " is " << actual << ", the rules say " << predicted;
  };
  expect("GameResult", f.GameResult, model_.result);
  expect("BoatPassenger", f.BoatPassenger, model_.passenger);
  for (int i = 0; i < 3; ++i) expect("ItemPlace", f.ItemPlace[i], model_.place[i]);
  expect("BoatSide", f.BoatSide, model_.side);
  expect("HighlightedHotspot", f.HighlightedHotspot, model_.highlighted);
  // The boat moves 4 pixels a tick, so after 10 ticks the offset must be 40. On arrival the model
  // clears crossing, and both offsets must be 0 again.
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
  // Both lists are emptied after they matched, so the next check compares only sounds requested
  // since this one.
  host_->ClearSounds();
  model_.sounds.clear();
  // Before the first deal the places are 0 and all hotspots are enabled, which the invariants do
  // not allow.
  if (model_.dealt) CheckInvariants(when);
}

// Invariants 1 and 3 read off the game's own state alone.
void Shaker::CheckInvariants(const std::string& when) {
  const Form1& f = *form_;
  const int in_boat = static_cast<int>(std::count(f.ItemPlace.begin(), f.ItemPlace.end(), 2));
  const int p = f.BoatPassenger;
  // At most one figure is in the boat, and it must be the passenger: passenger 2 fits places 1, 2,
  // 1, while passenger 0 fits only places without a 2.
  if (in_boat > 1 || (p == 0) != (in_boat == 0) || (p != 0 && (p < 1 || p > 3 || f.ItemPlace[p - 1] != 2))) {
    return Fail("invariant 1", "passenger " + std::to_string(p) + " with places " + std::to_string(f.ItemPlace[0]) +
                                   std::to_string(f.ItemPlace[1]) + std::to_string(f.ItemPlace[2]) + " (" + when + ")");
  }
  std::array<bool, 12> at_rest{};
  // Built from the form's own fields, not the model's, so the hotspots are also tested against the
  // game's own position.
  const std::string open = OpenSpots(River{f.ItemPlace, f.BoatSide, p});
  for (std::size_t h = 0; h < at_rest.size(); ++h) at_rest[h] = open[h] == '1';
  std::array<bool, 12> actual{}, none{};
  for (int h = 0; h < 12; ++h) actual[h] = f.Label4[h].Enabled();
  const bool crossing = f.Timer1.Enabled() || f.Timer2.Enabled();
  const bool over = f.Picture4.Visible() || f.Picture5.Visible();
  bool ok;
  // While the boat crosses or a panel is shown, no hotspot may be enabled.
  if (crossing || over) {
    ok = actual == none;
  } else if (f.GameResult == 0) {
    ok = actual == at_rest;
  } else {  // decided, not yet ended: as at rest, or none when the boat arrived since
    ok = actual == at_rest || actual == none;
  }
  if (!ok) Fail("invariant 3", "hotspots do not follow from the position (" + when + ")");
}

}  // namespace zuzaz_test::shake
