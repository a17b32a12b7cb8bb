// The play field's drawing, through the two block transfers of a stamp and the one of a
// restore.
#include "render/field.h"

using platform::BitBlt;
using platform::RasterOp;

namespace {
constexpr int kStripY = 220, kStripWidth = 240, kStripHeight = 200;  // the river a crossing frame clears

// Guards the passenger's cell lookup: with a code outside 1 to 3, such as the empty boat's 0, no
// passenger is drawn.
bool Aboard(std::int16_t passenger) { return passenger >= PassengerOf(kWolf) && passenger <= PassengerOf(kCabbage); }
}  // namespace

// Both transfers read the same cell, so mask and sheet must share one layout. The sheet has to be
// white outside the silhouette, or the AND would darken the background there.
void Stamp(platform::Bitmap& canvas, const FieldSheets& sheets, const platform::Bitmap& sheet, int cell_x, int cell_y,
           int width, int height, int x, int y) {
  // ORs the inverted mask into the canvas: a black mask pixel turns it white, a white one changes
  // nothing. This must precede the AND, which yields the sheet's own value only over white (255 &
  // 90 is 90).
  BitBlt(canvas, x, y, width, height, sheets.mask, cell_x, cell_y, RasterOp::MergePaint);
  BitBlt(canvas, x, y, width, height, sheet, cell_x, cell_y, RasterOp::SrcAnd);
}

// The box gives both the source and the target position, so the background must line up with the
// canvas pixel for pixel.
void Restore(platform::Bitmap& canvas, const FieldSheets& sheets, const CanvasBox& box) {
  BitBlt(canvas, box.x, box.y, box.width, box.height, sheets.source, box.x, box.y, RasterOp::SrcCopy);
}

void DrawSpot(platform::Bitmap& canvas, const FieldSheets& sheets, const SpotDrawing& d, bool highlighted,
              const Position& p) {
  // The side becomes a table row below, so only 0 and 1 may pass; anything else draws nothing.
  if (d.side != kBoatAtStartBank && d.side != kBoatAtGoalBank) return;
  const std::size_t bank = static_cast<std::size_t>(d.side);
  const platform::Bitmap& sheet = highlighted ? sheets.sprite1 : sheets.sprite;
  if (d.spot == Spot::Figure) {
    const SheetCell& cell = kFigureCells[bank][static_cast<std::size_t>(d.item)];
    const CanvasPoint& at = kFigurePlaces[bank][static_cast<std::size_t>(d.item)];
    Stamp(canvas, sheets, sheet, cell.x, cell.y, kFigureCell, kFigureCell, at.x, at.y);
    return;
  }
  if (d.spot == Spot::Boat) {
    const CanvasPoint& at = kBoatPlaces[bank];
    Stamp(canvas, sheets, sheet, kBoatCell.x, kBoatCell.y, kBoatCellWidth, kBoatCellHeight, at.x, at.y);
  }
  // Boat and Seat meet here; the passenger is stamped after the boat so that it shows in front.
  if (!Aboard(p.boat_passenger)) return;
  const platform::Bitmap& passenger_sheet = d.spot == Spot::Seat ? sheet : sheets.sprite;
  const SheetCell cell = PassengerCell(p.boat_passenger);
  const CanvasPoint& at = kSeatPlaces[bank];
  Stamp(canvas, sheets, passenger_sheet, cell.x, cell.y, kFigureCell, kPassengerCellHeight, at.x, at.y);
}

void DrawCrossingFrame(platform::Bitmap& canvas, const FieldSheets& sheets, int boat_x, int passenger_x,
                       const Position& p) {
  // Clearing comes first because a stamp changes only silhouette pixels, and the previous frame's
  // boat would remain around the new one. The strip covers rows 220 to 419.
  Restore(canvas, sheets, {boat_x, kStripY, kStripWidth, kStripHeight});
  Stamp(canvas, sheets, sheets.sprite1, kBoatCell.x, kBoatCell.y, kBoatCellWidth, kBoatCellHeight, boat_x, kBoatY);
  if (!Aboard(p.boat_passenger)) return;
  const SheetCell cell = PassengerCell(p.boat_passenger);
  Stamp(canvas, sheets, sheets.sprite, cell.x, cell.y, kFigureCell, kPassengerCellHeight, passenger_x, kPassengerY);
}

void DrawEating(platform::Bitmap& canvas, const FieldSheets& sheets, const EatingScene& s) {
  const platform::Bitmap& sheet = s.highlight_sheet ? sheets.sprite1 : sheets.sprite;
  // Exactly one of the two restores runs. Where the pose and the cleared box overlap, the later
  // step wins: clearing first keeps the pose whole, clearing last cuts the overlap out of it.
  if (!s.stamp_first) Restore(canvas, sheets, s.clear);
  Stamp(canvas, sheets, sheet, s.pose.x, s.pose.y, kFigureCell, kFigureCell, s.place.x, s.place.y);
  if (s.stamp_first) Restore(canvas, sheets, s.clear);
}
