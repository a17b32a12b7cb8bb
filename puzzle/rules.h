// The rules of the river as pure functions of a position: who eats whom, and when the
// puzzle is solved.
#pragma once

#include <optional>

#include "puzzle/state.h"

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
