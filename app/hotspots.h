// The play field's hotspots (Label4) as the puzzle meets them: which belong to each bank,
// what HighlightedHotspot holds when nothing is lit, and which hear the mouse in a position
// while the boat lies at rest.
#pragma once

#include <array>
#include <cstdint>

#include "puzzle/state.h"

constexpr std::int16_t kHotspotCount = 12;

// HighlightedHotspot when no hotspot is lit: the deal and every redraw of the banks leave
// the one, the pointer on the bare field the other. Neither is a hotspot: both draw nothing.
constexpr std::int16_t kNothingLitAfterRedraw = 200;
constexpr std::int16_t kNothingLitOverField = 100;

// The hotspots by the bank the boat lies at.
struct BankHotspots {
  std::array<std::int16_t, 3> figures;  // the wolf, the sheep and the cabbage standing on this bank
  std::array<std::int16_t, 2> boat;     // the man and the hull of the boat lying here, lower index first
  std::int16_t seat;                    // its passenger
};
constexpr std::array<BankHotspots, 2> kBankHotspots{{
    {{0, 1, 2}, {3, 4}, 5},    // kBoatAtStartBank
    {{6, 7, 8}, {10, 11}, 9},  // kBoatAtGoalBank
}};

using HotspotSet = std::array<bool, kHotspotCount>;

// The hotspots open while the boat lies at rest: its man and hull, its seat when it
// carries a passenger, and the figures standing on its bank. Nothing of the other bank.
constexpr HotspotSet OpenHotspots(const Position& p) {
  HotspotSet open{};
  if (p.boat_side != kBoatAtStartBank && p.boat_side != kBoatAtGoalBank) return open;
  const BankHotspots& here = kBankHotspots[static_cast<std::size_t>(p.boat_side)];
  for (std::int16_t h : here.boat) open[static_cast<std::size_t>(h)] = true;
  open[static_cast<std::size_t>(here.seat)] = p.boat_passenger != kNoPassenger;
  const std::int16_t bank = BankAt(p.boat_side);
  for (std::size_t i = 0; i < here.figures.size(); ++i) {
    open[static_cast<std::size_t>(here.figures[i])] = p.item_place[i] == bank;
  }
  return open;
}
