// The two drawing operations of the play field. A stamp whitens the figure's silhouette
// through the mask, then ANDs the sheet over it, so exactly the silhouette's pixels take
// the sheet's colours; a restore copies clean background back over a rectangle.
#include "app/form1.h"

using platform::BitBlt;
using platform::RasterOp;

void Form1::Stamp(const platform::PictureBox& sheet, int cell_x, int cell_y, int width, int height, int x, int y) {
  BitBlt(Picture3.hDC(), x, y, width, height, mask.Image(), cell_x, cell_y, RasterOp::MergePaint);
  BitBlt(Picture3.hDC(), x, y, width, height, sheet.Image(), cell_x, cell_y, RasterOp::SrcAnd);
}

void Form1::Restore(int x, int y, int width, int height) {
  BitBlt(Picture3.hDC(), x, y, width, height, source.Image(), x, y, RasterOp::SrcCopy);
}
