// The rules of the river as pure functions of a position: which hotspots hear the mouse
// while the boat lies at rest, who eats whom, and when the puzzle is solved.
#pragma once

#include <array>
#include <optional>

#include "puzzle/state.h"

using HotspotSet = std::array<bool, kHotspotCount>;

// The hotspots open while the boat lies at rest: its man and hull, its seat when it
// carries a passenger, and the figures standing on its bank. Nothing of the other bank.
HotspotSet OpenHotspots(const Position& p);

// A figure left with its prey on a bank without the man.
struct Meal {
  std::int16_t eater, prey;
  std::int16_t bank;  // place code
};

// On the bank the boat does not lie at, the wolf eats the sheep, or else the sheep eats
// the cabbage; nothing is eaten where the man is.
std::optional<Meal> WhoEats(const Position& p);

// Every figure is on the goal bank: their place codes add up to three times its code.
bool Solved(const Position& p);
