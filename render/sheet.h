// Where things lie on the sprite sheets, and where the boat and its passenger go.
#pragma once

#include <cstdint>

constexpr int kFigureCell = 130;          // a figure cell is 130 x 130
constexpr int kPassengerCellHeight = 85;  // a passenger is the top of a figure cell
constexpr int kPassengerCellX = 455;      // passengers face right
constexpr int kBoatCellX = 26, kBoatCellY = 254;
constexpr int kBoatCellWidth = 230, kBoatCellHeight = 200;
constexpr int kBoatY = 240;       // the boat's cell on the canvas
constexpr int kPassengerY = 230;  // the passenger's cell on the canvas

// The passenger's cell row for a passenger code 1 (wolf), 2 (sheep) or 3 (cabbage).
constexpr int PassengerCellY(std::int16_t passenger) { return 14 + 120 * (passenger - 1); }
