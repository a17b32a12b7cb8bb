// The puzzle's codes, as the game stores them in its 16-bit fields: where each figure is,
// where the boat lies and how the game stands, and a position of the puzzle.
#pragma once

#include <array>
#include <cstdint>

// ItemPlace: where a figure is.
constexpr std::int16_t kOnStartBank = 1;
constexpr std::int16_t kInBoat = 2;
constexpr std::int16_t kOnGoalBank = 3;

// The figures, as indices of ItemPlace. BoatPassenger holds the index plus one, or none.
constexpr std::int16_t kWolf = 0, kSheep = 1, kCabbage = 2;
constexpr std::int16_t kNoPassenger = 0;
constexpr std::int16_t PassengerOf(std::int16_t item) { return static_cast<std::int16_t>(item + 1); }
constexpr std::int16_t ItemOf(std::int16_t passenger) { return static_cast<std::int16_t>(passenger - 1); }

// BoatSide: the bank the boat lies at, or has left while it crosses.
constexpr std::int16_t kBoatAtStartBank = 0;
constexpr std::int16_t kBoatAtGoalBank = 1;

// The place code of the bank the boat lies at.
constexpr std::int16_t BankAt(std::int16_t boat_side) {
  return boat_side == kBoatAtStartBank ? kOnStartBank : kOnGoalBank;
}

// GameResult.
constexpr std::int16_t kGameRunning = 0;
constexpr std::int16_t kGameFailed = 1;
constexpr std::int16_t kGameSucceeded = 2;

// A position of the puzzle, as the fields ItemPlace, BoatSide and BoatPassenger hold it.
struct Position {
  std::array<std::int16_t, 3> item_place;
  std::int16_t boat_side;
  std::int16_t boat_passenger;
  friend bool operator==(const Position&, const Position&) = default;
};
constexpr Position kDealtPosition{{kOnStartBank, kOnStartBank, kOnStartBank}, kBoatAtStartBank, kNoPassenger};
