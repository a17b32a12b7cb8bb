// The moves, over a position alone.
#include "puzzle/moves.h"

namespace {
// Passenger codes run one above the item indices, so 1 to 3 count as aboard and 0, the empty boat,
// does not.
bool Aboard(std::int16_t passenger) { return passenger >= PassengerOf(kWolf) && passenger <= PassengerOf(kCabbage); }
bool IsFigure(std::int16_t item) { return item >= kWolf && item <= kCabbage; }
}  // namespace

MoveResult ApplyMove(const Position& p, const Move& m) {
  const MoveResult refused{p, Happened::Refused};
  if (m.side != kBoatAtStartBank && m.side != kBoatAtGoalBank) return refused;
  Position next = p;
  switch (m.kind) {
    case MoveKind::Load:
      // The range check must come before the item is used as an index into the three places.
      if (p.boat_passenger != kNoPassenger || !IsFigure(m.item)) return refused;
      next.boat_passenger = PassengerOf(m.item);
      next.item_place[static_cast<std::size_t>(m.item)] = kInBoat;
      return {next, Happened::Loaded};
    case MoveKind::Unload:
      // An empty boat, or a code that names no figure: nothing to unload.
      if (!Aboard(p.boat_passenger)) return refused;
      // With passenger 2 at side 1, ItemOf gives item 1, whose place becomes 3, the goal bank.
      next.item_place[static_cast<std::size_t>(ItemOf(p.boat_passenger))] = BankAt(m.side);
      next.boat_passenger = kNoPassenger;
      return {next, Happened::Unloaded};
    case MoveKind::SetOff:
      // Only the side flips; a passenger's place stays kInBoat until an unload.
      next.boat_side = m.side == kBoatAtStartBank ? kBoatAtGoalBank : kBoatAtStartBank;
      return {next, Happened::SetOff};
  }
  return refused;
}
