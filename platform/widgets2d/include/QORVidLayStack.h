// QORVidLayStack: a layout that lines its children up one after the other, which can also be shown as a popup.
#pragma once

#include "QORVidLayCollection.h"
#include "QORVidLayStackConstraints.h"

// Children are stacked in their order, top to bottom (orientation 0, the default) or left to
// right (1), each placed by its QORVidLayStackConstraints; other constraints are refused.
// Along the line a child takes its desired size, and a child with the stretch flag also an even
// share of the room the stack has beyond its content; across it, the child fills the stack.
// Margins separate the children. The content is the sum of the children along the line and
// the widest across it.
//
// Shown as a popup, the stack is open while its ExpandedFlag is 1 (it starts at 0). Each change
// of the flag raises Expand or Collapse from the stack (bubbling, QORSYPEventArgs), after the
// flag changed and was announced; styles follow the flag from a button, and hang their
// delayed content on Expand.
class QORVidLayStack : public QORVidLayCollection {
  QOR_DECLARE_CLASS(QORVidLayStack)

 public:
  explicit QORVidLayStack(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* Expand();
  static QORSYPEvent* Collapse();

  int GetOrientation() const { return _orientation; }
  // 0 or 1; any other value is refused and changes nothing.
  void SetOrientation(int orientation);

  int GetExpandedFlag() const { return _expanded; }
  // Any non-zero value is 1.
  void SetExpandedFlag(int expanded);

  bool AcceptsConstraints(QORVidLayConstraints* constraints) const override;

 protected:
  ~QORVidLayStack() override;
  QORMathVector2Df ComputeContentSize() override;
  void ArrangeChildren() override;

 private:
  int _orientation = 0;
  int _expanded = 0;
};
