// QORVidLayGridConstraints: the cell a child takes in a grid (or in a layer, which stacks its children in one cell).
#pragma once

#include "QORVidLayConstraints.h"

// (row, column, row span, column span, horizontal and vertical attachment, horizontal and
// vertical resizing), the last four kept as given.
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

 protected:
  ~QORVidLayGridConstraints() override;

 private:
  int _v[8];
};
