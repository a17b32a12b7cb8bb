// The keyboard focus on a small window built for the purpose: which labels are hotspots
// (handlers, enabled, reached by hit-testing), the screen in front with a child layer in
// it, and the pointer's events that the focus gives to the label it stands on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/headless/host.h"

namespace {

using platform::Key;
using platform::Label;
using platform::PictureBox;

double Tw(int pixels) { return pixels * 15.0; }

class Window : public platform::Form {
 public:
  PictureBox front, panel, back;
  Label in_panel, under_panel, on_front;
  Label a, b, c, plain, disabled, over, under;
  std::string heard;  // what the labels got, in order

  Window() : platform::Form(200, 100, platform::kBlack) {
    front.SetPicture(std::make_shared<platform::Bitmap>(100, 100));
    front.SetVisible(false);
    panel.SetPicture(std::make_shared<platform::Bitmap>(40, 40));
    panel.SetLeft(Tw(50));
    panel.SetTop(Tw(10));
    Place(in_panel, "in_panel", 5, 5, 20, 10);
    panel.Add(in_panel);
    front.Add(panel);
    Place(under_panel, "under_panel", 55, 15, 10, 10);  // all of it under the panel
    Place(on_front, "on_front", 5, 60, 20, 10);
    front.Add(under_panel);
    front.Add(on_front);
    back.SetPicture(std::make_shared<platform::Bitmap>(200, 100));
    Place(a, "a", 10, 10, 20, 10);
    a.Click = [this](std::int16_t) {
      heard += "a:click ";
      front.SetVisible(true);
    };
    Place(b, "b", 60, 20, 20, 10);
    b.Click = nullptr;               // lights up only
    Place(c, "c", 100, 20, 20, 10);  // on b's row, right of it, listed before it
    Place(plain, "plain", 10, 40, 20, 10);
    plain.Click = nullptr;
    plain.MouseMove = nullptr;
    Place(disabled, "disabled", 120, 40, 20, 10);
    disabled.SetEnabled(false);
    Place(over, "over", 40, 40, 20, 12);
    Place(under, "under", 40, 40, 20, 20);  // reached below the label over it
    for (Label* l : {&a, &c, &b, &plain, &disabled, &over, &under}) back.Add(*l);
    AddLayer(front);
    AddLayer(back);
  }

  void Place(Label& l, std::string name, int x, int y, int w, int h) {
    l.Place(Tw(x), Tw(y), Tw(w), Tw(h));
    l.Click = [this, name](std::int16_t) { heard += name + ":click "; };
    l.MouseMove = [this, name](std::int16_t, std::int16_t, std::int16_t, float, float) { heard += name + ":move "; };
  }

  std::string Names() const {
    std::string names;
    for (const platform::Hotspot& h : Keyboard().Hotspots()) names += Name(h.label) + " ";
    return names;
  }
  std::string Name(const Label* l) const {
    const std::pair<const Label*, const char*> all[] = {{&in_panel, "in_panel"},
                                                        {&under_panel, "under_panel"},
                                                        {&on_front, "on_front"},
                                                        {&a, "a"},
                                                        {&b, "b"},
                                                        {&c, "c"},
                                                        {&over, "over"},
                                                        {&under, "under"},
                                                        {&disabled, "disabled"}};
    for (const auto& [label, name] : all) {
      if (l == label) return name;
    }
    return l ? "?" : "-";
  }
};

TEST(KeyboardFocus, WalksTheLabelsThePointerCanUseAndGivesThemThePointersEvents) {
  Window w;
  platform::headless::Host host(w);
  EXPECT_EQ(w.Keyboard().ScreenInFront(), &w.back);
  // No handler, disabled: no hotspot. On one row, left to right; the two at 40, 40 tie and
  // keep their stacking order.
  EXPECT_EQ(w.Names(), "a b c over under ");
  EXPECT_EQ(w.Name(w.Keyboard().Focused()), "-");

  host.Key(Key::BackTab);
  EXPECT_EQ(w.Name(w.Keyboard().Focused()), "under");
  EXPECT_EQ(w.heard, "under:move ") << "the move lands where hit-testing gives it to the label under the other";
  w.heard.clear();
  host.Key(Key::Enter);
  EXPECT_EQ(w.heard, "under:click ") << "a lit hotspot is clicked without moving again";
  w.heard.clear();
  host.Key(Key::Escape);
  EXPECT_EQ(w.heard, "");

  // Tab wraps round to a; its click shows the front layer, whose child layer is in front.
  host.Key(Key::Tab);
  EXPECT_EQ(w.Name(w.Keyboard().Focused()), "a");
  host.Key(Key::Space);
  EXPECT_EQ(w.heard, "a:move a:click ");
  EXPECT_EQ(w.Keyboard().ScreenInFront(), &w.panel);
  EXPECT_EQ(w.Name(w.Keyboard().Focused()), "-") << "a new screen in front shows with nothing focused";
  // Only the front layer's labels, and not the one its child layer covers.
  EXPECT_EQ(w.Names(), "in_panel on_front ");
}

TEST(KeyboardFocus, TheMouseTakesOverAndTheNextKeyResumes) {
  Window w;
  platform::headless::Host host(w);
  host.Key(Key::Tab);
  host.Key(Key::Tab);
  EXPECT_EQ(w.Name(w.Keyboard().Focused()), "b");
  host.MoveTo(150, 90);
  EXPECT_FALSE(w.Keyboard().KeysHaveControl());
  host.Key(Key::Down);  // from b, the nearest below: over
  EXPECT_EQ(w.Name(w.Keyboard().Focused()), "over");
}

// A focused hotspot that its own click takes away: the focus waits at its place, lights
// nothing and clicks nothing, and the control has it back, lit, when it is a hotspot
// again, or shown by the label that stands for it.
class Waiting : public ::testing::Test {
 protected:
  Window w;
  platform::headless::Host host{w};
  platform::Timer later;  // does what the test gives it on the next tick

  void SetUp() override {
    w.over.Click = [&](std::int16_t) { w.over.SetEnabled(false); };
    later.Interval = 10;
    w.AddTimer(later);
    for (Key k : {Key::Tab, Key::Tab, Key::Tab, Key::Tab}) host.Key(k);
    ASSERT_EQ(w.Name(w.Keyboard().Focused()), "over");
    host.Key(Key::Enter);
    w.heard.clear();
  }
  void Later(std::function<void()> f) {
    later.OnTimer = [this, f] {
      f();
      later.SetEnabled(false);
    };
    later.SetEnabled(true);
    host.Advance(10);
  }
  std::string Focus() const {
    if (const Label* l = w.Keyboard().Waiting()) return std::string("(").append(w.Name(l)).append(")");
    return w.Name(w.Keyboard().Focused());
  }
};

TEST_F(Waiting, ClicksNothingAndTheControlHasTheFocusBackLit) {
  EXPECT_EQ(Focus(), "(over)");
  host.Key(Key::Enter);
  host.Key(Key::Space);
  EXPECT_FALSE(w.Keyboard().Activate(w.over));
  EXPECT_EQ(w.heard, "") << "nothing lit, nothing clicked";
  Later([&] { w.over.SetEnabled(true); });
  EXPECT_EQ(Focus(), "over");
  EXPECT_EQ(w.heard, "over:move ");
}

TEST_F(Waiting, TheLabelThatStandsForTheControlTakesItBack) {
  w.Keyboard().SameControl(w.disabled, w.over);
  Later([&] { w.disabled.SetEnabled(true); });
  EXPECT_EQ(Focus(), "disabled");
  EXPECT_EQ(w.heard, "disabled:move ");
}

TEST_F(Waiting, UnderTheMouseItComesBackUnlitForTheNextKey) {
  host.MoveTo(150, 90);
  w.heard.clear();
  Later([&] { w.over.SetEnabled(true); });
  EXPECT_EQ(Focus(), "over");
  EXPECT_EQ(w.heard, "");
  host.Key(Key::Enter);
  EXPECT_EQ(w.heard, "over:move ");  // lit, then clicked: gone again
  EXPECT_EQ(Focus(), "(over)");
}

TEST_F(Waiting, ANewScreenInFrontDropsIt) {
  Later([&] { w.front.SetVisible(true); });
  EXPECT_EQ(Focus(), "-");
  Later([&] {
    w.front.SetVisible(false);
    w.over.SetEnabled(true);
  });
  EXPECT_EQ(Focus(), "-");
  EXPECT_EQ(w.heard, "");
}

// Each key from the waiting place: where the gone label stood in reading order (a b c over
// under, the last two at one corner), or its edges for the arrows; none below it.
class WaitingKeys : public Waiting, public ::testing::WithParamInterface<std::pair<Key, const char*>> {};

TEST_P(WaitingKeys, GoOnFromItsPlace) {
  host.Key(GetParam().first);
  EXPECT_EQ(Focus(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Keys, WaitingKeys,
                         ::testing::Values(std::pair{Key::Tab, "under"}, std::pair{Key::BackTab, "c"},
                                           std::pair{Key::Up, "b"}, std::pair{Key::Left, "a"},
                                           std::pair{Key::Right, "b"}, std::pair{Key::Down, "(over)"}));

}  // namespace
