// QORV3DWidget: the base of every 3D widget: a command of the widget tree with flags, routed events and recorded primitives.
#pragma once

#include "QORCommand.h"
#include "QORSYPEventArgs.h"
#include "QORSYPEventFactory.h"
#include "QORSYPEventHandlersSupport.h"
#include "QORVar.h"

#include <memory>
#include <vector>

class QORV3DGraphicPrimitive;
class QORViewpoint;

// A 3D widget is a command (its father is the widget or command above it) drawn in a viewer's
// scene: the controls, top widgets and handles of the toolkit derive from it. Styles and
// templates see it through its introspection meta-class "QORV3DWidget" (properties VisibleFlag,
// EnableFlag, GhostFlag, and the routed-event entry points), and setters announce a changed
// property with DispatchModifyProperty.
//
// The visible flag says whether the widget is shown and takes part in the interactions of the
// viewer; a hidden widget is kept, only not shown. Components that act for a widget on the
// viewer's behalf (a mouse-device editor working for it, say) test it before they do. The
// enable flag says whether it reacts to the mouse. The ghost flag marks a widget that is moved
// itself rather than moving what it stands for (a manipulator being relocated); the toolkit
// only keeps it.
//
// Routed events raised from a widget (Dispatch) travel along the widget and the 3D widgets
// above it: a bubbling event from the widget outwards, a tunnelling one inwards, a direct one
// at the widget alone. Each class makes its events once with GetEventFactory().
//
// What the widget draws: a headless scene graph draws nothing, so the widget keeps the graphic
// primitives it would draw (AddPrimitive), in its own coordinates, for inspection.
class QORV3DWidget : public QORCommand {
  QOR_DECLARE_CLASS(QORV3DWidget)

 public:
  explicit QORV3DWidget(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // The event factory of the 3D toolkit, which makes the routed events of every 3D widget class.
  static QORSYPEventFactory* GetEventFactory();

  // The father when it is a 3D widget, else null.
  QORV3DWidget* GetFatherWidget() const;

  // The viewpoint the widget is drawn in: that of the nearest top widget attached to one, at
  // or above this widget; null when none is.
  virtual QORViewpoint* GetViewpoint() const;

  // Flags are 0 or 1 (any non-zero value is 1). Visible and enable start at 1, ghost at 0.
  int GetVisibleFlag() const { return _visible; }
  void SetVisibleFlag(int visible);
  int GetEnableFlag() const { return _enable; }
  void SetEnableFlag(int enable);
  int GetGhostFlag() const { return _ghost; }
  void SetGhostFlag(int ghost);

  // Routed-event entry points (QORSYPRoutedEventEntries). 1 when done, 0 otherwise.
  int AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags);
  int RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler);
  int GetHandlerCount(QORSYPEvent* event = nullptr) const;
  // Raises args from this widget along its route: 0 (refused) for null arguments or arguments
  // without event, else 1.
  int Dispatch(QORSYPEventArgs* args);

  // Graphic primitives, held with one reference each; index 0-based, borrowed.
  void AddPrimitive(QORV3DGraphicPrimitive* primitive);
  void RemoveAllPrimitives();
  int GetPrimitiveCount() const { return static_cast<int>(_primitives.size()); }
  QORV3DGraphicPrimitive* GetPrimitive(int index) const {
    return index >= 0 && index < GetPrimitiveCount() ? _primitives[index].Get() : nullptr;
  }

 protected:
  ~QORV3DWidget() override;

 private:
  int _visible = 1;
  int _enable = 1;
  int _ghost = 0;
  std::unique_ptr<QORSYPEventHandlersSupport> _handlers;
  std::vector<QORSmartPtr<QORV3DGraphicPrimitive>> _primitives;
};
