// The puzzle's codes, as the game stores them in its 16-bit fields: where each figure is,
// where the boat lies, how the game stands, what HighlightedHotspot holds when nothing is
// lit, and which play-field hotspots belong to each bank.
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

// HighlightedHotspot when no hotspot is lit: the deal and every redraw of the banks leave
// the one, the pointer on the bare field the other. Neither is a hotspot: both draw nothing.
constexpr std::int16_t kNothingLitAfterRedraw = 200;
constexpr std::int16_t kNothingLitOverField = 100;

// The play-field hotspots (Label4), by the bank the boat lies at.
constexpr std::int16_t kHotspotCount = 12;
struct BankHotspots {
  std::array<std::int16_t, 3> figures;  // the wolf, the sheep and the cabbage standing on this bank
  std::array<std::int16_t, 2> boat;     // the man and the hull of the boat lying here, lower index first
  std::int16_t seat;                    // its passenger
};
constexpr std::array<BankHotspots, 2> kBankHotspots{{
    {{0, 1, 2}, {3, 4}, 5},    // kBoatAtStartBank
    {{6, 7, 8}, {10, 11}, 9},  // kBoatAtGoalBank
}};

// A position of the puzzle, as the fields ItemPlace, BoatSide and BoatPassenger hold it.
struct Position {
  std::array<std::int16_t, 3> item_place;
  std::int16_t boat_side;
  std::int16_t boat_passenger;
};
constexpr Position kDealtPosition{{kOnStartBank, kOnStartBank, kOnStartBank}, kBoatAtStartBank, kNoPassenger};
