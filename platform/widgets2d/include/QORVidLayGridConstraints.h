// QORVidLayGridConstraints: the cell a child takes in a grid (or in a layer, which stacks its children in one cell).
#pragma once

#include "QORVidLayConstraints.h"

// (row, column, row span, column span, horizontal and vertical attachment, horizontal and
// vertical resizing), kept as given; a layout reads a negative row or column as 0 and a span
// below 1 as 1. Along an axis with resizing (non-zero) the child fills its cell; without, it
// keeps its desired size and is attached at the cell's start (1: left, top), its end (2:
// right, bottom) or its centre (any other value).
class QORVidLayGridConstraints : public QORVidLayConstraints {
  QOR_DECLARE_CLASS(QORVidLayGridConstraints)

 public:
  QORVidLayGridConstraints(int row, int column, int rowSpan, int columnSpan, int hAttach, int vAttach, int hResize,
                           int vResize)
      : _v{row, column, rowSpan, columnSpan, hAttach, vAttach, hResize, vResize} {}

  int GetRow() const { return _v[0]; }
  int GetColumn() const { return _v[1]; }
  int GetRowSpan() const { return _v[2]; }
  int GetColumnSpan() const { return _v[3]; }
  int GetHorizontalAttachment() const { return _v[4]; }
  int GetVerticalAttachment() const { return _v[5]; }
  int GetHorizontalResize() const { return _v[6]; }
  int GetVerticalResize() const { return _v[7]; }

  // The rectangle (x, y, width, height) a child of that desired size takes in the cell
  // (x, y, width, height) inside its margins (left, top, right, bottom); null constraints fill
  // the cell.
  static void FitInCell(const QORVidLayGridConstraints* constraints, const float cell[4], const float margins[4],
                        float width, float height, float rectangle[4]);

 protected:
  ~QORVidLayGridConstraints() override;

 private:
  int _v[8];
};
