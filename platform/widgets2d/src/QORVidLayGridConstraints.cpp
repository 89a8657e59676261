// The grid constraints: their identity.
#include "QORVidLayGridConstraints.h"

#include <algorithm>

// Fits a widget into a cell, one axis at a time, for both the grid and the layer layout. Cells and
// results are laid out as x, y, width, height, and margins as left, top, right, bottom. Null
// constraints fill the cell on both axes.
QOR_IMPLEMENT_CLASS(QORVidLayGridConstraints, QORVidLayConstraints, "QORWidgets2D")

QORVidLayGridConstraints::~QORVidLayGridConstraints() = default;

namespace {
void FitAxis(bool fill, int attachment, float start, float length, float before, float after, float desired,
             float& at, float& size) {
  // For a cell at 100 of length 80 with margins of 5, room is 70. A desired 30 then lies at 105
  // for attachment 1, at 145 for 2 and centred at 125 otherwise. A desired size above room is kept
  // and runs over the cell.
  const float room = std::max(0.0f, length - before - after);
  size = fill ? room : desired;
  if (attachment == 1 || fill)
    at = start + before;
  else if (attachment == 2)
    at = start + length - after - size;
  else
    at = start + before + (room - size) * 0.5f;
}
}  // namespace

void QORVidLayGridConstraints::FitInCell(const QORVidLayGridConstraints* c, const float cell[4], const float margins[4],
                                         float width, float height, float rectangle[4]) {
  FitAxis(!c || c->GetHorizontalResize(), c ? c->GetHorizontalAttachment() : 1, cell[0], cell[2], margins[0],
          margins[2], width, rectangle[0], rectangle[2]);
  FitAxis(!c || c->GetVerticalResize(), c ? c->GetVerticalAttachment() : 1, cell[1], cell[3], margins[1], margins[3],
          height, rectangle[1], rectangle[3]);
}
