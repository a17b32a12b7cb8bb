// The choice of the window's scale: one setting's text, the Xft.dpi resource, Windows'
// monitor DPI, and the sources in their order, lowered to fit the screen.
#include "platform/sdl/scale.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace platform::sdl {
namespace {

// Checks the scale choice from its parts up to the whole: three readers each turn one setting into
// a scale or nullopt, then ChooseScale ranks the sources and shrinks the winner to the room
// available. Each table pairs an input with the result wanted, and nullopt means the source gives
// no answer, so a later one may decide. The checks are EXPECTs, so one failing row does not stop
// the rest.
TEST(Scale, SettingTextIsAWholeNumberFromOneToEight) {
  struct Case {
    const char* text;
    std::optional<int> want;
  };
  // Blanks around the number and leading zeros are accepted, signs and fractions are not.
  // 4294967298 is 2^32 + 2, so a parser that wrapped at 32 bits would return 2 for it.
  const Case cases[] = {
      {"1", 1},
      {"2", 2},
      {"8", 8},
      {" 3\n", 3},
      {"02", 2},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"0", std::nullopt},
      {"9", std::nullopt},
      {"-2", std::nullopt},
      {"+2", std::nullopt},
      {"1.5", std::nullopt},
      {"2.0", std::nullopt},
      {"2x", std::nullopt},
      {"two", std::nullopt},
      {"1 2", std::nullopt},
      {"0002", 2},
      {"99999999999999999999", std::nullopt},
      {"4294967298", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseScale(c.text), c.want) << '"' << c.text << '"';
}

TEST(Scale, XftDpiOverNinetySixRoundedAtLeastOne) {
  struct Case {
    // A std::string rather than a char pointer, because one row holds a NUL byte that would
    // otherwise end the text early.
    std::string resources;
    std::optional<int> want;
  };
  // 30 / 96 is 0.31, which rounds to 0 and is raised to 1. 100000 / 96 is over 1000 and is capped
  // at kMaxScale, whereas zero, negative or malformed values give nullopt.
  const Case cases[] = {
      {"Xft.dpi:\t96\n", 1},
      {"Xft.dpi:\t192\n", 2},
      {"Xft.dpi:\t143\n", 1},  // 1.49
      {"Xft.dpi:\t144\n", 2},  // 1.5 rounds up
      {"Xft.dpi:\t144.0\n", 2},
      {"Xft.dpi:\t143.99\n", 1},
      {"Xft.dpi:\t288", 3},   // no newline at the end
      {"Xft.dpi:  30\n", 1},  // at least 1
      {"Xft.dpi:\t100000\n", kMaxScale},
      {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
      {"Xft.dpi:\t96\nXft.dpi:\t192\n", 2},  // the last one wins
      {"*dpi:\t192\nXft.dpix:\t192\nXXft.dpi:\t192\n", std::nullopt},
      {"", std::nullopt},
      {"Xft.dpi:\n", std::nullopt},
      {"Xft.dpi:\t0\n", std::nullopt},
      {"Xft.dpi:\t-192\n", std::nullopt},
      {"Xft.dpi:\tlots\n", std::nullopt},
      {"Xft.dpi:\t192dpi\n", std::nullopt},
      {"Xft.dpi:\t.5\n", std::nullopt},
      {"Xft.dpi:\t99999999999999999999999\n", std::nullopt},
      {"Xft.dpi\t192\n", std::nullopt},  // no colon
      {std::string("Xft.dpi:\t19\0"
                   "2\n",
                   13),
       std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleFromResources(c.resources), c.want) << c.resources;
}

// Windows' monitor setting, by the same rule as Xft.dpi.
TEST(Scale, MonitorDpiOverNinetySixRoundedAtLeastOne) {
  // 240 / 96 is exactly 2.5 and goes up to 3. A huge finite value is capped, but NaN gives
  // nullopt.
  const std::pair<double, std::optional<int>> cases[] = {
      {96, 1},
      {120, 1},
      {143.9, 1},
      {144, 2},
      {192, 2},
      {240, 3},
      {288, 3},
      {30, 1},
      {1e300, kMaxScale},
      {0, std::nullopt},
      {-96, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const auto& [dpi, want] : cases) EXPECT_EQ(ScaleFromDpi(dpi), want) << dpi;

  // The same sources are reused below: monitor_dpi stays at 192 when zuzaz_scale is set, so the
  // final 3 proves precedence. At scale 2 the window needs 1264 x 868, too wide for 1024.
  ScaleSources s;
  s.monitor_dpi = 192;
  EXPECT_EQ(ChooseScale(s, 632, 434, 3840, 2160), 2);
  EXPECT_EQ(ChooseScale(s, 632, 434, 1024, 768), 1);  // lowered to fit
  s.zuzaz_scale = "3";
  EXPECT_EQ(ChooseScale(s, 632, 434, 3840, 2160), 3);  // ZUZAZ_SCALE first
}

TEST(Scale, FirstValidSourceLoweredToFitTheUsableArea) {
  constexpr int kW = 632, kH = 434;
  struct Case {
    // A null pointer stands for an unset variable; an empty string is set but invalid, and is
    // passed over too.
    const char* zuzaz;
    const char* gdk;
    const char* resources;
    // 0 means the output reports no scale. An out-of-range 9 is ignored, not capped.
    int output;
    int usable_w, usable_h;
    int want;
  };
  // Both dimensions must fit: three times 632 x 434 is 1896 x 1302, so one pixel less either way
  // drops 3 to 2.
  const Case cases[] = {
      {nullptr, nullptr, "", 0, 3840, 2160, 1},
      {nullptr, "2", "", 0, 3840, 2160, 2},
      {nullptr, nullptr, "Xft.dpi:\t288\n", 0, 3840, 2160, 3},
      {nullptr, nullptr, "", 2, 3840, 2160, 2},
      {nullptr, "3", "Xft.dpi:\t192\n", 0, 3840, 2160, 3},  // GDK_SCALE before Xft.dpi
      {nullptr, "", "Xft.dpi:\t192\n", 3, 3840, 2160, 2},   // Xft.dpi before the output's
      {"1", "3", "Xft.dpi:\t192\n", 3, 3840, 2160, 1},      // ZUZAZ_SCALE before all
      {"junk", "3", "", 0, 3840, 2160, 3},                  // an invalid one is passed over
      {"junk", nullptr, "", 2, 3840, 2160, 2},              // down to the output's
      {"0", "9", "", 9, 3840, 2160, 1},
      {"8", nullptr, "", 0, 3840, 2160, 4},  // 5 x 434 > 2160
      {"3", nullptr, "", 0, 1280, 1024, 2},
      {"3", nullptr, "", 0, 1896, 1302, 3},  // exactly fits
      {"3", nullptr, "", 0, 1895, 1302, 2},
      {"3", nullptr, "", 0, 1896, 1301, 2},
      {"2", nullptr, "", 0, 800, 600, 1},
      {"2", nullptr, "", 0, 320, 200, 1},  // never below 1
      {"2", nullptr, "", 0, 0, 0, 2},      // room unknown
  };
  for (const Case& c : cases) {
    // Built afresh for each row, so no setting leaks into the next.
    ScaleSources s;
    s.zuzaz_scale = c.zuzaz;
    s.gdk_scale = c.gdk;
    s.x_resources = c.resources;
    s.output_scale = c.output;
    // Null settings are printed as "-", since streaming a null char pointer is undefined.
    EXPECT_EQ(ChooseScale(s, kW, kH, c.usable_w, c.usable_h), c.want)
        << (c.zuzaz ? c.zuzaz : "-") << ' ' << (c.gdk ? c.gdk : "-") << ' ' << c.resources << ' ' << c.output << " on "
        << c.usable_w << 'x' << c.usable_h;
  }
}

}  // namespace
}  // namespace platform::sdl
