// Where things lie on the sprite sheets and where they go on the play field, one table
// each: the figures' cells and resting places, the boat and its seat, what a move clears,
// and the scenes of a figure eaten.
#pragma once

#include <array>
#include <cstdint>

#include "platform/rect.h"
#include "puzzle/state.h"

struct SheetCell {  // a cell's top-left corner on the sprite sheets
  int x, y;
};
struct CanvasPoint {  // a top-left corner on the play field
  int x, y;
};
using CanvasBox = platform::Rect;  // a rectangle of the play field

constexpr int kFigureCell = 130;          // a figure cell is 130 x 130
constexpr int kPassengerCellHeight = 85;  // a passenger is the top of a figure cell

// The figures' cells by bank (start, goal) and figure (wolf, sheep, cabbage). On the start
// bank they face left; on the goal bank, and in the boat, right.
constexpr std::array<std::array<SheetCell, 3>, 2> kFigureCells{{
    {{{312, 14}, {312, 134}, {312, 254}}},
    {{{455, 14}, {455, 134}, {455, 254}}},
}};

// Where each figure stands, by bank and figure.
constexpr std::array<std::array<CanvasPoint, 3>, 2> kFigurePlaces{{
    {{{514, 190}, {525, 255}, {540, 310}}},
    {{{34, 190}, {45, 255}, {60, 310}}},
}};

// The boat with the man, and where it lies at each bank (start, goal).
constexpr SheetCell kBoatCell{26, 254};
constexpr int kBoatCellWidth = 230, kBoatCellHeight = 200;
constexpr int kBoatY = 240;  // the boat's row, at rest and crossing
constexpr std::array<CanvasPoint, 2> kBoatPlaces{{{296, kBoatY}, {140, kBoatY}}};

// The passenger: the top of its right-facing cell, on the seat of the boat at each bank.
constexpr int kPassengerY = 230;  // the passenger's row, at rest and crossing
constexpr std::array<CanvasPoint, 2> kSeatPlaces{{{320, kPassengerY}, {165, kPassengerY}}};
constexpr SheetCell PassengerCell(std::int16_t passenger) {
  return kFigureCells[kBoatAtGoalBank][static_cast<std::size_t>(ItemOf(passenger))];
}

// What a load clears where the figure stood, by bank and figure; the banks differ.
constexpr std::array<std::array<CanvasBox, 3>, 2> kFigureClears{{
    {{{514, 190, 130, 95}, {514, 285, 130, 70}, {514, 355, 130, 70}}},
    {{{20, 190, 130, 95}, {20, 285, 130, 95}, {20, 355, 130, 95}}},
}};

// What an unload clears of the seat, by bank.
constexpr std::array<CanvasBox, 2> kSeatClears{{{320, 230, 130, 100}, {120, 230, 230, 100}}};

// A figure eaten: the eater's pose from one of the sheets, and the part of its resting
// place cleared. The wolves are stamped, then cleared; the sheep cleared, then stamped.
struct EatingScene {
  std::int16_t eater;  // kWolf or kSheep
  std::int16_t bank;   // place code where it eats
  bool highlight_sheet;
  bool stamp_first;
  SheetCell pose;
  CanvasPoint place;
  CanvasBox clear;
};
constexpr std::array<EatingScene, 4> kEatingScenes{{
    {kWolf, kOnStartBank, false, true, {169, 14}, {450, 270}, {514, 190, 130, 95}},
    {kSheep, kOnStartBank, true, false, {169, 134}, {480, 320}, {514, 285, 130, 70}},
    {kWolf, kOnGoalBank, false, true, {26, 14}, {85, 270}, {20, 190, 130, 95}},
    {kSheep, kOnGoalBank, false, false, {26, 134}, {85, 320}, {20, 285, 130, 65}},
}};
