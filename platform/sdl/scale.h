// The window's whole-number scale: how many screen pixels wide and high each game pixel
// is drawn, chosen from the desktop's settings and the room on the screen. Pure text and
// arithmetic with no window system, so that it can be tested and fuzzed on its own.
#pragma once

#include <optional>
#include <string_view>

namespace platform::sdl {

inline constexpr int kMaxScale = 8;

// A scale setting's text (ZUZAZ_SCALE, GDK_SCALE): a whole number from 1 to kMaxScale,
// spaces around it allowed. Anything else (empty, text, 0, negative, a fraction, huge)
// is nothing.
std::optional<int> ParseScale(std::string_view text);

// The scale the X resources ask for (the text of the root window's RESOURCE_MANAGER, one
// "name:\tvalue" a line): Xft.dpi / 96 rounded to the nearest whole number, at least 1
// and at most kMaxScale. Nothing when no line sets Xft.dpi to a positive number.
std::optional<int> ScaleFromResources(std::string_view resources);

// The scale a monitor's dots per inch ask for (Windows' setting, 96 at 100 %): dpi / 96
// to the nearest whole number, halves up, at least 1 and at most kMaxScale. Nothing for
// 0 or less (unknown).
std::optional<int> ScaleFromDpi(double dpi);

// Where a scale can come from, most binding first. Null or empty means "not set".
struct ScaleSources {
  const char* zuzaz_scale = nullptr;  // ZUZAZ_SCALE: the player's own choice
  const char* gdk_scale = nullptr;    // GDK_SCALE: the desktop's
  std::string_view x_resources;       // X11: the resource text, for Xft.dpi
  int output_scale = 0;               // Wayland: the output's scale, 0 when unknown
  double monitor_dpi = 0;             // Windows: the monitor's dots per inch, 0 when unknown
};

// The scale for a game of game_w x game_h pixels: the first valid source, else 1, lowered
// until the window fits usable_w x usable_h (the screen less panels). A usable size of 0
// or less is unknown and lowers nothing.
int ChooseScale(const ScaleSources& sources, int game_w, int game_h, int usable_w, int usable_h);

}  // namespace platform::sdl
