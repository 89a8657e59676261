// QORVidMdlDnDDataEventArgs: the arguments of an item view's drag-and-drop events: what is dropped, where.
#pragma once

#include "QORSYPEventArgs.h"
#include "QORVar.h"
#include "QORVidDnD.h"

#include <vector>

// Rows are those of the model when the items were dropped, before the view moved them.
class QORVidMdlDnDDataEventArgs : public QORSYPEventArgs {
  QOR_DECLARE_CLASS(QORVidMdlDnDDataEventArgs)

 public:
  explicit QORVidMdlDnDDataEventArgs(QORSYPEvent* event) : QORSYPEventArgs(event) {}

  // The row dropped on, -1 (not a valid index) when the drop is outside every row.
  int GetTargetIndex() const { return _targetRow; }
  QORBaseUnknown* GetTargetElement() const { return _target.Get(); }
  QORVidDnD::DropLocation GetDropLocation() const { return _location; }
  // The dropped elements, in the order they were dragged; borrowed.
  int GetDroppedCount() const { return static_cast<int>(_dropped.size()); }
  QORBaseUnknown* GetDroppedElement(int index) const;
  int GetSourceRow(int index) const;

  // Consuming the event refuses the drop (CanImportItems).
  void Consume() { SetHandled(true); }
  bool IsConsumed() const { return GetHandled(); }

  void SetTarget(int row, QORBaseUnknown* element, QORVidDnD::DropLocation location);
  void AddDropped(int row, QORBaseUnknown* element);

 protected:
  ~QORVidMdlDnDDataEventArgs() override;

 private:
  int _targetRow = -1;
  QORSmartPtr<QORBaseUnknown> _target;
  QORVidDnD::DropLocation _location = 0;
  std::vector<std::pair<int, QORSmartPtr<QORBaseUnknown>>> _dropped;
};
