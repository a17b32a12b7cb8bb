// The player's three moves as functions of the position: load a figure into the boat,
// unload its passenger, set the boat off. Each gives the next position and what happened;
// a move the position does not allow is refused and changes nothing.
#pragma once

#include <cstdint>

#include "puzzle/state.h"

enum class MoveKind : std::uint8_t { Load, Unload, SetOff };

// A move made at a bank (as a BoatSide). The bank is the move's own: the rules trust that
// only the bank the boat lies at is offered, and never read the boat's side.
struct Move {
  MoveKind kind;
  std::int16_t side;
  std::int16_t item = kWolf;  // the figure a load takes aboard
};

enum class Happened : std::uint8_t { Refused, Loaded, Unloaded, SetOff };

struct MoveResult {
  Position next;  // after a set-off: the boat at the other bank, once it has crossed
  Happened happened;
};

// A load needs an empty boat and an unload a passenger; the boat sets off with or without
// one.
MoveResult ApplyMove(const Position& p, const Move& m);
