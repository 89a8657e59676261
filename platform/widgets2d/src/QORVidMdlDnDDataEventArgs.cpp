// The drag-and-drop event arguments of item views.
#include "QORVidMdlDnDDataEventArgs.h"

// Carries what was dropped and where: AddDropped collects pairs of source row and element,
// SetTarget records the place. Both elements and target are held by smart pointers.
QOR_IMPLEMENT_CLASS(QORVidMdlDnDDataEventArgs, QORSYPEventArgs, "QORWidgets2D")

QORVidMdlDnDDataEventArgs::~QORVidMdlDnDDataEventArgs() = default;

// The index counts dropped entries, not rows, and is the same one GetSourceRow takes. Outside the
// range the answer is null here and -1 there.
QORBaseUnknown* QORVidMdlDnDDataEventArgs::GetDroppedElement(int index) const {
  return index >= 0 && index < GetDroppedCount() ? _dropped[static_cast<size_t>(index)].second.Get() : nullptr;
}

int QORVidMdlDnDDataEventArgs::GetSourceRow(int index) const {
  return index >= 0 && index < GetDroppedCount() ? _dropped[static_cast<size_t>(index)].first : -1;
}

void QORVidMdlDnDDataEventArgs::SetTarget(int row, QORBaseUnknown* element, QORVidDnD::DropLocation location) {
  _targetRow = row;
  _target = QORSmartPtr<QORBaseUnknown>(element);
  _location = location;
}

void QORVidMdlDnDDataEventArgs::AddDropped(int row, QORBaseUnknown* element) {
  _dropped.emplace_back(row, QORSmartPtr<QORBaseUnknown>(element));
}
