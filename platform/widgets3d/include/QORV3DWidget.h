// QORV3DWidget: the base of every 3D widget: a command of the widget tree, seen by name through its introspection meta-class.
#pragma once

#include "QORCommand.h"

// A 3D widget is a command (its father is the widget or command above it) drawn in a viewer's
// scene: the controls, top widgets and handles of the toolkit derive from it. Styles and
// templates see it through its introspection meta-class "QORV3DWidget" (property VisibleFlag),
// and setters announce a changed property with DispatchModifyProperty.
//
// The visible flag says whether the widget is shown and takes part in the interactions of the
// viewer; a hidden widget is kept, only not shown. Components that act for a widget on the
// viewer's behalf (a mouse-device editor working for it, say) test it before they do.
class QORV3DWidget : public QORCommand {
  QOR_DECLARE_CLASS(QORV3DWidget)

 public:
  explicit QORV3DWidget(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // 0 or 1 (any non-zero value is 1); starts at 1.
  int GetVisibleFlag() const { return _visible; }
  void SetVisibleFlag(int visible);

 protected:
  ~QORV3DWidget() override;

 private:
  int _visible = 1;
};
