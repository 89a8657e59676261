// QORVidLayGrid: a layout that places its children in the cells of a grid, with a background texture and a cell spacing.
#pragma once

#include "QORVidLayCollection.h"
#include "QORVidLayGridConstraints.h"

// Children are placed by QORVidLayGridConstraints only (others are refused). A row counts while
// a child occupies it.
//
// A column is as wide as the widest child that lies in it alone, a row as high as the highest;
// a child spanning several that needs more room widens them evenly. Cells are CellSpacing apart
// (a negative spacing is 0). Children without constraints (as templates make them) take one
// row each below the rows the others occupy, in their order, filling column 0. Rows and columns
// beyond MaximumCells - 1 are read as the last one, so that no constraint can make the grid
// claim unbounded room.
class QORVidLayGrid : public QORVidLayCollection {
  QOR_DECLARE_CLASS(QORVidLayGrid)

 public:
  explicit QORVidLayGrid(QORCommand* father = nullptr, const QORString& name = QORString(""));

  const QORUnicodeString& GetBackgroundTexture() const { return _texture; }
  void SetBackgroundTexture(const QORUnicodeString& texture) { _texture = texture; }
  int GetCellSpacing() const { return _spacing; }
  void SetCellSpacing(int spacing) {
    _spacing = spacing;
    InvalidateLayout();
  }
  static constexpr int MaximumCells = 1024;

  // Adds the child at the end with its constraints: S_OK, or what AddChild or SetConstraints
  // refused (the child is then not added).
  HRESULT Add(QORVidWidget* child, QORVidLayGridConstraints* constraints);
  // The rows occupied by at least one child.
  int GetNbRows() const;

  bool AcceptsConstraints(QORVidLayConstraints* constraints) const override;

 protected:
  ~QORVidLayGrid() override;
  QORMathVector2Df ComputeContentSize() override;
  void ArrangeChildren() override;

 private:
  struct Plan;
  void MakePlan(Plan& plan) const;

  QORUnicodeString _texture{""};
  int _spacing = 0;
};
