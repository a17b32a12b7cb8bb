// The keyboard focus on every screen: which hotspots Tab walks and in what order, the
// arrows, Enter and Space, the focus waiting for a hotspot its click took away (the boat
// crossing above all), the mouse taking over and handing back, what a screen reader sees,
// and a whole game solved by keys alone. Beside the game played by keys runs
// a twin played by the mouse, pointing at and clicking what the keys focus: both must show
// the same screen after every step.
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/describe.h"
#include "app/hotspots.h"
#include "game_fixture.h"
#include "platform/accessible.h"

namespace zuzaz_test {
namespace {

using platform::Key;
using platform::Label;

// The names the tables give the hotspots.
std::string NameOf(Form1& f, const Label* l) {
  if (!l) return "-";
  const char* menu[] = {"START", "scores", "more"};
  for (int i = 0; i < 3; ++i) {
    if (l == &f.Label1[i]) return menu[i];
  }
  if (l == &f.Label3) return "go";
  if (l == &f.Label2) return "X";
  if (l == &f.Label5) return "again-failed";
  if (l == &f.Label6) return "again";
  for (int i = 0; i < kHotspotCount; ++i) {
    if (l == &f.Label4[i]) return std::string("h").append(std::to_string(i));
  }
  return "?";
}

Label* Named(Form1& f, const std::string& name) {
  for (Label* l : {&f.Label1[0], &f.Label1[1], &f.Label1[2], &f.Label3, &f.Label2, &f.Label5, &f.Label6}) {
    if (NameOf(f, l) == name) return l;
  }
  for (Label& l : f.Label4) {
    if (NameOf(f, &l) == name) return &l;
  }
  return nullptr;
}

bool HasHandler(const Label* l) { return l && (l->Click || l->MouseMove); }

// Where a label lies on the window.
platform::Rect WindowPlace(const Label& l) {
  platform::Rect r = l.Bounds();
  for (const platform::PictureBox* p = l.Parent(); p; p = p->Parent()) {
    const platform::Rect outer = p->Bounds();
    r = r.Translated(outer.x + p->BorderWidth(), outer.y + p->BorderWidth());
  }
  return r;
}

// A pixel where the pointer reaches the label, row by row.
std::optional<Point> PointerReaches(Form1& f, const Label& l) {
  const platform::Rect r = WindowPlace(l);
  for (int y = r.y; y < r.Bottom(); ++y) {
    for (int x = r.x; x < r.Right(); ++x) {
      if (f.HitTest(x, y).label == &l) return Point{x, y};
    }
  }
  return std::nullopt;
}

// Every label with a handler that the pointer reaches somewhere on the window.
std::set<std::string> ReachedByPointer(Form1& f) {
  std::set<std::string> names;
  for (int y = 0; y < f.ClientHeight(); ++y) {
    for (int x = 0; x < f.ClientWidth(); ++x) {
      const Label* l = f.HitTest(x, y).label;
      if (HasHandler(l)) names.insert(NameOf(f, l));
    }
  }
  return names;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

enum class Screen { Title, Instructions, Field };

class KeyboardTest : public GameTest {
 protected:
  Form1 mouse_form;
  platform::headless::Host mouse{mouse_form};

  // The focused hotspot, "(name)" for the control the focus waits on, or "-".
  std::string Focused() {
    if (const Label* waited = form.Keyboard().Waiting())
      return std::string("(").append(NameOf(form, waited)).append(")");
    return NameOf(form, form.Keyboard().Focused());
  }
  std::string InOrder() {
    std::string names;
    for (const platform::Hotspot& h : form.Keyboard().Hotspots()) {
      if (!names.empty()) names += ' ';
      names += NameOf(form, h.label);
    }
    return names;
  }

  void Both(void (platform::headless::Host::*step)(int, int), Point p) {
    (host.*step)(p.x, p.y);
    (mouse.*step)(p.x, p.y);
  }
  void Advance(int ms) {
    const Label* before = form.Keyboard().Focused();
    host.Advance(ms);
    mouse.Advance(ms);
    Follow(before, false);
  }
  void Show(Screen s) {
    if (s != Screen::Title) Both(&platform::headless::Host::Click, kTitleStart);
    if (s == Screen::Field) Both(&platform::headless::Host::Click, kInstructionsStart);
  }

  // The mouse's twin of a hotspot of the keyboard's game: pointed at where the pointer
  // reaches it.
  void MousePoint(const Label* keyboard_label, bool click) {
    Label* twin = Named(mouse_form, NameOf(form, keyboard_label));
    ASSERT_TRUE(twin);
    const std::optional<Point> p = PointerReaches(mouse_form, *twin);
    ASSERT_TRUE(p) << NameOf(form, keyboard_label) << " is out of the pointer's reach";
    if (click) {
      mouse.Click(p->x, p->y);
    } else {
      mouse.MoveTo(p->x, p->y);
    }
  }

  // After a step: the mouse's twin points at a hotspot the focus moved onto while the keys
  // have control (or again, for a Tab that may have come round to the same one). Only a key
  // that walks the focus may bring it to the red X or Play Again.
  void Follow(const Label* before, bool walked) {
    const Label* after = form.Keyboard().Focused();
    if (!walked && after != before) {
      const std::string name = NameOf(form, after);
      EXPECT_TRUE(name != "X" && !name.starts_with("again")) << "the focus went to " << name << " by itself";
    }
    if (after && form.Keyboard().KeysHaveControl() && (walked || after != before)) MousePoint(after, false);
  }

  // A key for the keyboard's game; the mouse's game gets what a player with a mouse does
  // to the same effect: clicks the hotspot Enter or Space clicked, points at the one the
  // key lit.
  void Press(Key key) {
    const Label* before = form.Keyboard().Focused();
    host.Key(key);
    if ((key == Key::Enter || key == Key::Space) && before) MousePoint(before, true);
    Follow(before, key != Key::Enter && key != Key::Space && key != Key::Escape);
  }

  // One step of a script: a key, or the mouse or the clock on both games.
  void Step(const std::string& word) {
    static const std::vector<std::pair<std::string, Key>> kKeys{
        {"Tab", Key::Tab},   {"BackTab", Key::BackTab}, {"Left", Key::Left},   {"Right", Key::Right},  {"Up", Key::Up},
        {"Down", Key::Down}, {"Enter", Key::Enter},     {"Space", Key::Space}, {"Escape", Key::Escape}};
    for (const auto& [name, key] : kKeys) {
      if (word == name) return Press(key);
    }
    if (word == "cross") return Advance(40 * 20 + 5);
    if (word == "wait") return Advance(100);
    const std::string where = word.substr(word.find(':') + 1);
    const Point p = where == "start" ? kTitleStart : kHotspotPoints[std::stoi(where)];
    const Label* before = form.Keyboard().Focused();
    Both(word.starts_with("point:") ? &platform::headless::Host::MoveTo : &platform::headless::Host::Click, p);
    Follow(before, false);
  }
};

struct KeysCase {
  const char* name;
  Screen screen;
  const char* steps;
  const char* focused;  // after each step; "-" for nothing
};

class KeySequence : public KeyboardTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(KeySequence, FocusesAsTheTableSaysAndShowsWhatThePointerWould) {
  Show(GetParam().screen);
  const std::vector<std::string> steps = Words(GetParam().steps), expected = Words(GetParam().focused);
  ASSERT_EQ(steps.size(), expected.size());
  EXPECT_EQ(Focused(), "-") << "a screen first shows with nothing focused";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Step(steps[i]);
    EXPECT_EQ(Focused(), expected[i]) << "after step " << i + 1 << " (" << steps[i] << ")";
    EXPECT_TRUE(SamePicture(mouse.Screen(), host.Screen())) << "after step " << i + 1 << " (" << steps[i] << ")";
  }
  EXPECT_FALSE(host.Ended());
}

// Reading order on the dealt field: the X, the wolf, the man, the sheep, the hull, the
// cabbage; with the sheep aboard the seat comes in after the wolf.
INSTANTIATE_TEST_SUITE_P(
    Screens, KeySequence,
    ::testing::Values(
        KeysCase{"TitleTabWraps", Screen::Title, "Tab Tab Tab Tab", "START scores more START"},
        KeysCase{"TitleBackTabWraps", Screen::Title, "BackTab BackTab BackTab BackTab", "more scores START more"},
        KeysCase{"TitleArrowsStopAtTheEnds", Screen::Title, "Down Down Down Down Up Left Right",
                 "START scores more more scores scores scores"},
        KeysCase{"TitleEnterOnStartShowsInstructionsUnfocused", Screen::Title, "Tab Enter Tab Tab", "START - go go"},
        KeysCase{"TitleEnterOnHighScoresStays", Screen::Title, "Tab Tab Enter Space", "START scores scores scores"},
        KeysCase{"InstructionsEscapeDoesNothing", Screen::Instructions, "Escape Enter Tab Escape Space", "- - go go -"},
        KeysCase{"FieldTabWraps", Screen::Field, "Tab Tab Tab Tab Tab Tab Tab", "X h0 h3 h1 h4 h2 X"},
        KeysCase{"FieldBackTab", Screen::Field, "BackTab BackTab BackTab", "h2 h4 h1"},
        KeysCase{"FieldArrows", Screen::Field, "Tab Tab Down Down Left Left Up Right Up Escape Up Up",
                 "X h0 h1 h2 h3 h4 h3 h1 h0 h0 X X"},
        // A hotspot gone by its own click keeps the focus waiting at its place: Enter and
        // Space click nothing, Tab and the arrows go on from there.
        KeysCase{"LoadWaitsAndTabGoesOnFromItsPlace", Screen::Field, "Tab Tab Tab Tab Enter Enter Space Tab BackTab",
                 "X h0 h3 h1 (h1) (h1) (h1) h4 h3"},
        KeysCase{"LoadWaitsAndBackTabGoesBackFromItsPlace", Screen::Field, "Tab Tab Tab Tab Enter BackTab",
                 "X h0 h3 h1 (h1) h3"},
        KeysCase{"LoadWaitsAndAnArrowGoesFromItsPlace", Screen::Field, "Tab Tab Tab Tab Enter Down",
                 "X h0 h3 h1 (h1) h2"},
        KeysCase{"UnloadWaitsAndTabGoesOnFromItsPlace", Screen::Field,
                 "Tab Tab Tab Tab Enter BackTab BackTab Enter Enter Tab", "X h0 h3 h1 (h1) h3 h5 (h5) (h5) h3"},
        // The boat keeps the focus waiting while it crosses and has it back when it lands,
        // the hull as the hull and the man as the man, so Enter after Enter ferries it.
        KeysCase{"SetOffWaitsAndTheHullHasItBackOnLanding", Screen::Field,
                 "Tab Tab Tab Tab Enter Tab Enter Enter wait Space Enter cross Enter Enter cross",
                 "X h0 h3 h1 (h1) h4 (h4) (h4) (h4) (h4) (h4) h10 (h10) (h10) h4"},
        KeysCase{"SetOffWaitsAndTheManHasItBackOnLanding", Screen::Field,
                 "Tab Tab Tab Tab Enter BackTab Enter Enter cross", "X h0 h3 h1 (h1) h3 (h3) (h3) h11"},
        KeysCase{"TabWhileTheBoatCrossesGoesOnFromItsPlace", Screen::Field, "Tab Tab Tab Tab Enter Tab Enter Tab cross",
                 "X h0 h3 h1 (h1) h4 (h4) X X"},
        KeysCase{"MouseTakesOverAndHandsBack", Screen::Field, "Tab Tab point:1 Tab point:2 BackTab",
                 "X h0 h0 h3 h3 h0"},
        KeysCase{"MouseClickTakesTheFocusedAwayAndTabGoesOnFromItsPlace", Screen::Field,
                 "Tab Tab Tab Tab point:2 click:1 Enter Tab", "X h0 h3 h1 h1 (h1) (h1) h4"},
        KeysCase{"TheBoatComesBackUnlitToTheMouse", Screen::Field,
                 "Tab Tab Tab Tab Enter Tab Enter point:0 cross BackTab", "X h0 h3 h1 (h1) h4 (h4) (h4) h10 h11"},
        KeysCase{"MouseClickOnStartDropsTheFocus", Screen::Title, "Tab Tab click:start Tab", "START scores - go"},
        KeysCase{"PanelShowsUnfocusedAndPlayAgainDeals", Screen::Field,
                 "Tab Tab Tab Enter Enter cross wait Enter Tab Tab Space Tab",
                 "X h0 h3 (h3) (h3) h11 - - X again-failed - X"}),
    [](const auto& info) { return std::string(info.param.name); });

// On every kind of screen the focus walks exactly the labels the pointer can use.
TEST_F(KeyboardTest, HotspotsAreWhatThePointerReaches) {
  auto check = [&](const char* screen) {
    const std::vector<std::string> walked = Words(InOrder());
    EXPECT_EQ(std::set<std::string>(walked.begin(), walked.end()), ReachedByPointer(form)) << screen;
    EXPECT_EQ(walked.size(), std::set<std::string>(walked.begin(), walked.end()).size()) << screen;
  };
  check("title");
  EXPECT_EQ(InOrder(), "START scores more");
  ClickAt(kTitleStart);
  check("instructions");
  ClickAt(kInstructionsStart);
  check("dealt");
  ClickHotspot(3);
  Cross();
  host.Advance(100);  // the wolf ate the sheep
  ASSERT_TRUE(form.Picture4.Visible());
  check("failure panel");
  EXPECT_EQ(InOrder(), "X again-failed");
  ClickAt(kPlayAgain);
  ClickHotspot(1);
  check("sheep aboard");
  EXPECT_EQ(InOrder(), "X h0 h5 h3 h4 h2");
  ClickHotspot(3);
  host.Advance(300);
  check("crossing");
  EXPECT_EQ(InOrder(), "X");
  Cross();
  check("landed");
  EXPECT_EQ(InOrder(), "X h9 h11 h10");
}

// The boat set off by a key, by Space or by a screen reader's click: the click again at
// once and at every tick of both crossings clicks nothing, the game goes on, and on each
// landing the boat has the focus back, lit as the pointer on it would light it.
class ClickDuringTheCrossing : public KeyboardTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void ClickFocused() {
    const std::string how = GetParam();
    if (how == "activate") {
      const Label* before = form.Keyboard().Focused();
      ASSERT_TRUE(before);
      ASSERT_TRUE(form.Keyboard().Activate(*before));
      MousePoint(before, true);
      Follow(before, false);
      return;
    }
    Press(how == "Enter" ? Key::Enter : Key::Space);
  }
};

TEST_P(ClickDuringTheCrossing, ClicksNothingAndTheBoatHasTheFocusOnLanding) {
  Show(Screen::Field);
  for (const char* key : {"Tab", "Tab", "Tab", "Tab"}) Step(key);
  ASSERT_EQ(Focused(), "h1");
  ClickFocused();  // the sheep aboard
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "h4");
  for (const char* landed_on : {"h10", "h4"}) {
    const platform::Label* boat = form.Keyboard().Focused();
    ClickFocused();
    EXPECT_EQ(form.Keyboard().Focused(), nullptr);
    Press(Key::Enter);  // at once
    if (GetParam() == std::string("activate")) {
      EXPECT_FALSE(form.Keyboard().Activate(*boat)) << "the boat's button is gone while it crosses";
    }
    for (int tick = 0; tick < 41; ++tick) {
      Advance(20);
      if (Focused() == landed_on) break;
      ASSERT_EQ(Focused(), std::string("(").append(NameOf(form, boat)).append(")")) << "tick " << tick;
      Press(Key::Enter);
      Press(Key::Space);
      ASSERT_TRUE(SamePicture(mouse.Screen(), host.Screen())) << "tick " << tick;
    }
    EXPECT_EQ(Focused(), landed_on);
    EXPECT_TRUE(SamePicture(mouse.Screen(), host.Screen())) << "landed, the boat lit";
    EXPECT_EQ(form.GameResult, kGameRunning);
  }
  Advance(200);
  EXPECT_FALSE(host.Ended());
  EXPECT_EQ(form.GameResult, kGameRunning);
  EXPECT_EQ(form.ItemPlace[kSheep], kInBoat);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickDuringTheCrossing, ::testing::Values("Enter", "Space", "activate"),
                         [](const auto& info) { return std::string(info.param); });

// What a screen reader sees: no button focused while the focus waits, and the boat's
// button focused, as a change, once it has landed.
TEST_F(KeyboardTest, AScreenReaderSeesNothingFocusedWhileItWaitsAndTheBoatOnLanding) {
  Form1Describer describer{form};
  platform::AccessibleView view(form, describer);
  Show(Screen::Field);
  auto click = [&](const std::string& name) {
    view.Update();
    for (std::size_t i = 0; i < view.Buttons().size(); ++i) {
      if (view.Buttons()[i].name == name) return view.Click(static_cast<int>(i));
    }
    return false;
  };
  ASSERT_TRUE(click("sheep, on the right bank"));
  view.Update();
  EXPECT_EQ(view.Focus(), -1);
  ASSERT_TRUE(click("hull of the boat, on the right bank"));
  view.Update();
  EXPECT_EQ(view.Focus(), -1);
  host.Advance(40 * 20 + 5);
  const platform::AccessibleView::Changes changes = view.Update();
  EXPECT_TRUE(changes.focus);
  ASSERT_GE(view.Focus(), 0);
  EXPECT_EQ(view.Buttons()[static_cast<std::size_t>(view.Focus())].name, "hull of the boat, on the left bank");
}

// A reader is told the part of each button a player can see: the red X's label runs past
// the window's right edge.
TEST_F(KeyboardTest, AScreenReaderIsToldPlacesInsideTheWindow) {
  Form1Describer describer{form};
  platform::AccessibleView view(form, describer);
  for (Screen screen : {Screen::Title, Screen::Instructions, Screen::Field}) {
    Show(screen);
    view.Update();
    ASSERT_FALSE(view.Buttons().empty());
    for (const platform::AccessibleButton& b : view.Buttons()) {
      EXPECT_EQ(b.place.Intersect({0, 0, form.ClientWidth(), form.ClientHeight()}), b.place) << b.name;
      EXPECT_FALSE(b.place.Empty()) << b.name;
    }
  }
  Show(Screen::Field);
  view.Update();
  EXPECT_EQ(view.Buttons().front().place, (platform::Rect{617, 1, 15, 25})) << view.Buttons().front().name;
}

// The title to the success panel by keys alone, against the mouse's twin at every step.
TEST_F(KeyboardTest, SolvedByKeysAloneShowsTheScreensOfAMousePlay) {
  auto tab_to = [&](const std::string& name) {
    for (int i = 0; i < 16 && Focused() != name; ++i) {
      Press(Key::Tab);
      ASSERT_TRUE(SamePicture(mouse.Screen(), host.Screen())) << "tabbing to " << name;
    }
    ASSERT_EQ(Focused(), name);
    Press(Key::Enter);
    ASSERT_TRUE(SamePicture(mouse.Screen(), host.Screen())) << "after Enter on " << name;
  };
  tab_to("START");
  tab_to("go");
  ASSERT_TRUE(form.Picture3.Visible());
  for (int h : {1, 3, 9, 10, 0, 3, 9, 7, 10, 5, 2, 3, 9, 10, 1, 3, 9}) {
    tab_to(std::string("h").append(std::to_string(h)));
    if (h == 3 || h == 10) {
      Advance(300);
      ASSERT_TRUE(SamePicture(mouse.Screen(), host.Screen())) << "crossing";
      Advance(40 * 20 + 5 - 300);
      ASSERT_TRUE(SamePicture(mouse.Screen(), host.Screen())) << "landed";
    }
  }
  Advance(100);
  EXPECT_TRUE(form.Picture5.Visible());
  EXPECT_EQ(form.GameResult, kGameSucceeded);
  EXPECT_EQ(Focused(), "-");
  EXPECT_TRUE(SamePicture(mouse.Screen(), host.Screen()));
  EXPECT_EQ(form.Label8.Caption(), mouse_form.Label8.Caption());
  tab_to("again");
  EXPECT_FALSE(form.Picture5.Visible());
  EXPECT_EQ(form.GameResult, kGameRunning);
}

}  // namespace
}  // namespace zuzaz_test
