// The grid layout: its look, its cells and its row count.
#include "QORVidLayGrid.h"

#include <set>

QOR_IMPLEMENT_CLASS(QORVidLayGrid, QORVidLayCollection, "QORWidgets2D")

QORVidLayGrid::QORVidLayGrid(QORCommand* father, const QORString& name) : QORVidLayCollection(father, name) {}

QORVidLayGrid::~QORVidLayGrid() = default;

bool QORVidLayGrid::AcceptsConstraints(QORVidLayConstraints* constraints) const {
  return QORSysDynamicCast<QORVidLayGridConstraints>(constraints) != nullptr;
}

HRESULT QORVidLayGrid::Add(QORVidWidget* child, QORVidLayGridConstraints* constraints) {
  if (!constraints) return E_INVALIDARG;
  HRESULT hr = AddChild(child);
  if (hr != S_OK) return hr;
  hr = SetConstraints(child, constraints);
  if (FAILED(hr)) RemoveChild(child);
  return hr;
}

int QORVidLayGrid::GetNbRows() const {
  std::set<int> rows;
  for (int i = 0; i < GetChildWidgetCount(); ++i)
    if (auto* c = QORSysDynamicCast<QORVidLayGridConstraints>(GetConstraints(GetChildWidget(i))))
      for (int r = 0; r < (c->GetRowSpan() > 0 ? c->GetRowSpan() : 1); ++r) rows.insert(c->GetRow() + r);
  return static_cast<int>(rows.size());
}
