// The grid layout: its look, its cells and its row count.
#include "QORVidLayGrid.h"

#include "QORVidKeptList.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

// Places children in a grid whose columns and rows are as large as what they hold.
// ComputeContentSize and ArrangeChildren each build a Plan through MakePlan, which turns
// constraints into clamped cells and desired sizes into widths and heights; the first sums them,
// the second turns them into rectangles. Both must go through the same MakePlan, or children would
// be placed in another grid than the one that was measured. FitInCell of the grid constraints then
// fits each child into its cell.
QOR_IMPLEMENT_CLASS(QORVidLayGrid, QORVidLayCollection, "QORWidgets2D")

QORVidLayGrid::QORVidLayGrid(QORCommand* father, const QORString& name) : QORVidLayCollection(father, name) {}

QORVidLayGrid::~QORVidLayGrid() = default;

bool QORVidLayGrid::AcceptsConstraints(QORVidLayConstraints* constraints) const {
  return QORSysDynamicCast<QORVidLayGridConstraints>(constraints) != nullptr;
}

HRESULT QORVidLayGrid::Add(QORVidWidget* child, QORVidLayGridConstraints* constraints) {
  return AddWithConstraints(child, constraints);
}

// The cells of the visible children with the column widths and row heights they lead to. MakePlan
// appends to cells, so a Plan is filled once and then only read.
struct QORVidLayGrid::Plan {
  struct Cell {
    QORVidWidget* child;
    const QORVidLayGridConstraints* constraints;
    int row, column, rowSpan, columnSpan;
  };
  // Kept from pass to pass: a grid is planned twice in each layout pass, and a pass runs as the
  // pointer moves over a menu.
  QORVidKeptList<Cell> keptCells;
  QORVidKeptList<float> keptWidths, keptHeights;
  // References bind in the order of declaration, so the kept lists must stay declared above them.
  std::vector<Cell>& cells = *keptCells;
  std::vector<float>& widths = *keptWidths;
  std::vector<float>& heights = *keptHeights;
  float spacing = 0.0f;

  // Adds the sizes before index and one spacing for each: with sizes 30 and 50 and spacing 10,
  // index 1 starts at 40 and index 2 would start at 100.
  float Start(const std::vector<float>& sizes, int index) const {
    return std::accumulate(sizes.begin(), sizes.begin() + index, 0.0f) + spacing * static_cast<float>(index);
  }
  // A span also covers the spacings between its cells, one fewer than the cells: sizes 30 and 50
  // with spacing 10 give 90.
  float Length(const std::vector<float>& sizes, int index, int span) const {
    return std::accumulate(sizes.begin() + index, sizes.begin() + index + span, 0.0f) +
           spacing * static_cast<float>(span - 1);
  }
  // Without cells Length would count minus one spacing, hence the test for empty.
  float Total(const std::vector<float>& sizes) const {
    return sizes.empty() ? 0.0f : Length(sizes, 0, static_cast<int>(sizes.size()));
  }
};

namespace {
int Clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }

// Widens sizes[index, index + span) evenly so that together, with the spacing, they hold need.
void Widen(std::vector<float>& sizes, int index, int span, float spacing, float need) {
  // With sizes 30 and 50, spacing 10 and a need of 110, have is 90 and each cell grows by 10. For
  // a span of 1 this comes down to the larger of the size and the need.
  float have = spacing * static_cast<float>(span - 1);
  for (int i = index; i < index + span; ++i) have += sizes[i];
  if (need <= have) return;
  for (int i = index; i < index + span; ++i) sizes[i] += (need - have) / static_cast<float>(span);
}
}  // namespace

void QORVidLayGrid::MakePlan(Plan& plan) const {
  plan.spacing = static_cast<float>(std::max(0, _spacing));
  // Finds the first row below all constrained children, hidden ones included: a child at row 1
  // with span 2 makes it 3. This takes a loop of its own, since a constrained child may come after
  // an unconstrained one.
  int nextFree = 0;
  for (int i = 0; i < GetChildWidgetCount(); ++i)
    if (auto* c = QORSysDynamicCast<QORVidLayGridConstraints>(GetConstraints(GetChildWidget(i)))) {
      const int row = Clamp(c->GetRow(), 0, MaximumCells - 1);
      nextFree = std::max(nextFree, row + Clamp(c->GetRowSpan(), 1, MaximumCells - row));
    }
  int rows = 0, columns = 0;
  for (int i = 0; i < GetChildWidgetCount(); ++i) {
    QORVidWidget* child = GetChildWidget(i);
    auto* c = QORSysDynamicCast<QORVidLayGridConstraints>(GetConstraints(child));
    Plan::Cell cell{child, c, 0, 0, 1, 1};
    if (c) {
      cell.row = Clamp(c->GetRow(), 0, MaximumCells - 1);
      cell.column = Clamp(c->GetColumn(), 0, MaximumCells - 1);
      // The row is at most MaximumCells - 1, so the upper bound is at least 1 and row plus span
      // never passes MaximumCells.
      cell.rowSpan = Clamp(c->GetRowSpan(), 1, MaximumCells - cell.row);
      cell.columnSpan = Clamp(c->GetColumnSpan(), 1, MaximumCells - cell.column);
    } else {
      // A child without grid constraints gets column 0 of a row of its own, until the rows run out
      // and the rest share the last one.
      cell.row = std::min(nextFree++, MaximumCells - 1);
    }
    // The test comes after nextFree has moved on, so a hidden child keeps its row number and the
    // ones after it don't change theirs when it is shown.
    if (!child->GetVisibleFlag()) continue;
    rows = std::max(rows, cell.row + cell.rowSpan);
    columns = std::max(columns, cell.column + cell.columnSpan);
    plan.cells.push_back(cell);
  }
  plan.widths.assign(static_cast<size_t>(columns), 0.0f);
  plan.heights.assign(static_cast<size_t>(rows), 0.0f);
  // Single cells first, so that a spanning child only adds what they leave it short of.
  for (int pass = 0; pass < 2; ++pass)
    for (const Plan::Cell& cell : plan.cells) {
      const QORMathVector2Df outer = cell.child->GetDesiredDimensionWithMargins();
      // True for single cells in pass 0 and for spans in pass 1. Columns and rows are judged
      // apart, so a child spanning two columns in one row sets its height in pass 0 and its width
      // in pass 1.
      if ((cell.columnSpan == 1) == (pass == 0))
        Widen(plan.widths, cell.column, cell.columnSpan, plan.spacing, outer.GetX());
      if ((cell.rowSpan == 1) == (pass == 0))
        Widen(plan.heights, cell.row, cell.rowSpan, plan.spacing, outer.GetY());
    }
}

QORMathVector2Df QORVidLayGrid::ComputeContentSize() {
  Plan plan;
  MakePlan(plan);
  return QORMathVector2Df(plan.Total(plan.widths), plan.Total(plan.heights));
}

void QORVidLayGrid::ArrangeChildren() {
  Plan plan;
  MakePlan(plan);
  // The grid's own dimension plays no part here: columns and rows keep their planned sizes, and
  // spare room is not shared out.
  for (const Plan::Cell& cell : plan.cells) {
    const float box[4] = {plan.Start(plan.widths, cell.column), plan.Start(plan.heights, cell.row),
                          plan.Length(plan.widths, cell.column, cell.columnSpan),
                          plan.Length(plan.heights, cell.row, cell.rowSpan)};
    const float margins[4] = {cell.child->GetLeftMargin(), cell.child->GetTopMargin(), cell.child->GetRightMargin(),
                              cell.child->GetBottomMargin()};
    const QORMathVector2Df desired = cell.child->GetDesiredDimension();
    float r[4];
    QORVidLayGridConstraints::FitInCell(cell.constraints, box, margins, desired.GetX(), desired.GetY(), r);
    PlaceChild(cell.child, r[0], r[1], r[2], r[3]);
  }
}

int QORVidLayGrid::GetNbRows() const {
  // The set counts a row once however many children cover it: row 0 with span 2 and row 1 with
  // span 1 give 2. Empty rows between children are not counted, nor are children without grid
  // constraints.
  std::set<int> rows;
  for (int i = 0; i < GetChildWidgetCount(); ++i)
    if (auto* c = QORSysDynamicCast<QORVidLayGridConstraints>(GetConstraints(GetChildWidget(i))))
      for (int r = 0; r < (c->GetRowSpan() > 0 ? c->GetRowSpan() : 1); ++r) rows.insert(c->GetRow() + r);
  return static_cast<int>(rows.size());
}
