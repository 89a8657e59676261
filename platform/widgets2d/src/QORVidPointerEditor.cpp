// The 2D toolkit's editor of a viewer: entry, leave, clicks and drags of the 2D control under the pointer.
#include "QORVidPointerEditor.h"

#include "QORMouseEvent.h"
#include "QORPressEvent.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVidCtlAbstractSpinBox.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlRect.h"
#include "QORVidCtlSimpleCombo.h"
#include "QORVidCtlSlider2.h"
#include "QORVidPickWidget.h"
#include "QORViewer.h"
#include "QORViewerEditorList.h"

#include <vector>

// Turns a viewer's mouse interactions into entry, leave, click, drag and row-drop calls on the 2D
// control under the pointer. GetActionForInteraction picks a handler from the interaction and the
// present state, and a null answer means the editor does not act on it. ControlAt maps a pixel to
// a control, and hovered and pressed controls are remembered through weak references between
// events. A press has to record its control first: drags and releases act on that one, wherever
// the pointer has gone since, and _rightPressed tells which button began it.
QOR_IMPLEMENT_CLASS(QORVidPointerEditor, QORExtIMouseEditor, "QORWidgets2D")

namespace {
// The row of a set-up items view that widget is, else null.
QORVidCtlAbstractItemsView* ViewOfRow(QORVidWidget* widget, int& row) {
  // Only the direct father is tried, so a widget nested deeper inside a row is not a row itself;
  // ControlAt reaches the row by climbing. A non-null answer goes with a row of 0 or more, a null
  // one with a negative row.
  auto* view = widget ? QORSysDynamicCast<QORVidCtlAbstractItemsView>(widget->GetFatherWidget()) : nullptr;
  row = view && view->IsSetUp() ? view->GetRowOf(widget) : -1;
  return row >= 0 ? view : nullptr;
}
// What the pointer reaches through widget: widget itself when it is a control, else null.
QORVidWidget* ControlOf(QORVidWidget* widget) {
  if (QORSysDynamicCast<QORVidCtlButton>(widget) || QORSysDynamicCast<QORVidCtlRect>(widget) ||
      QORSysDynamicCast<QORVidCtlSlider2>(widget))
    return widget;
  // What FieldOf returns is handed on in place of the widget asked about, so hover and press state
  // hold the field itself.
  if (QORVidWidget* field = QORVidKeyboardFocus::FieldOf(widget)) return field;
  int row = -1;
  return ViewOfRow(widget, row) ? widget : nullptr;
}
// Only a button with a handler of its right clicks takes the right button: elsewhere it stays
// the components' own (a menu popped by it).
bool AnswersRightClicks(QORVidWidget* w) {
  auto* button = QORSysDynamicCast<QORVidCtlButton>(w);
  return button && button->GetHandlerCount(QORVidCtlButton::RightClick()) > 0;
}
void Enter(QORVidWidget* w) {
  // A control that is neither a button nor a rect can still become the hovered one, but it gets no
  // entry or leave call.
  if (auto* button = QORSysDynamicCast<QORVidCtlButton>(w)) button->PerformEntry();
  else if (auto* rect = QORSysDynamicCast<QORVidCtlRect>(w)) rect->PerformEntry();
}
void Leave(QORVidWidget* w) {
  if (auto* button = QORSysDynamicCast<QORVidCtlButton>(w)) button->PerformLeave();
  else if (auto* rect = QORSysDynamicCast<QORVidCtlRect>(w)) rect->PerformLeave();
}
// A row dropped on target at pixel y: before it over its upper half, after it over its lower
// half, as far as the view allows either; NoLocation when it allows neither.
QORVidDnD::DropLocation DropLocationAt(QORVidCtlAbstractItemsView* view, QORVidWidget* target, float y) {
  float left = 0.0f, top = 0.0f;
  target->GetPositionInViewer(left, top);
  // With a top of 100 and a height of 40 the middle is 120: y 119 counts as the upper half, y 120
  // already as the lower.
  const bool upper = y < top + target->GetDimension().GetY() / 2.0f;
  const int allowed = view->GetDropLocations();
  const int wanted = upper ? QORVidDnD::BeforeItem : QORVidDnD::AfterItem;
  const int other = upper ? QORVidDnD::AfterItem : QORVidDnD::BeforeItem;
  // The allowed locations are bits of one mask. If the view allows only AfterItem, a drop over the
  // upper half wants BeforeItem, fails here, and still lands after the row through the next test.
  if (allowed & wanted) return static_cast<QORVidDnD::DropLocation>(wanted);
  if (allowed & other) return static_cast<QORVidDnD::DropLocation>(other);
  return static_cast<QORVidDnD::DropLocation>(QORVidDnD::NoLocation);
}
}  // namespace

QORVidPointerEditor* QORVidPointerEditor::Acquire(QORViewer* viewer) {
  if (!viewer) return nullptr;
  // The constructor enters the new editor in this list, which is how a second call for the same
  // viewer finds the first editor instead of making another.
  if (QORVidPointerEditor* editor = QORViewerEditorList<QORVidPointerEditor>::Find(viewer)) return editor;
  return new QORVidPointerEditor(viewer);
}

QORVidPointerEditor* QORVidPointerEditor::Find(QORViewer* viewer) {
  // Unlike Acquire, this creates nothing: null when the viewer has no editor yet.
  return viewer ? QORViewerEditorList<QORVidPointerEditor>::Find(viewer) : nullptr;
}

QORVidPointerEditor::QORVidPointerEditor(QORViewer* viewer) : _focus(std::make_unique<QORVidKeyboardFocus>(viewer)) {
  _viewer.Set(viewer);
  QORViewerEditorList<QORVidPointerEditor>::Enter(this, viewer);
}

QORVidPointerEditor::~QORVidPointerEditor() {
  // The viewer is held weakly and may have ended first, in which case Leave is passed null.
  QORViewerEditorList<QORVidPointerEditor>::Leave(this, GetViewer());
}

QORViewer* QORVidPointerEditor::GetViewer() const { return QORSysDynamicCast<QORViewer>(_viewer.Peek()); }

QORVidWidget* QORVidPointerEditor::ControlAt(QORViewer* viewer, const QORMathPoint2Df& pixel) {
  // Climbs from the front-most widget to the nearest one that counts as a control: a plain widget
  // inside a button gives the button, one inside a view's row gives the row. Each call lays out
  // and picks the overlay afresh, so two calls around a handler may differ.
  for (QORVidWidget* w = QORVidPickWidget(viewer, pixel); w; w = w->GetFatherWidget())
    if (QORVidWidget* control = ControlOf(w)) return control;
  return nullptr;
}

QORIMouseEditor::Action QORVidPointerEditor::GetActionForInteraction(QORMouseInteraction_Id id,
                                                                     QORNotification* notification, void*,
                                                                     QORManipulator*, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  if (!event) return nullptr;
  // Runs for a press of any of the three buttons, even one that gets no action below, so pressing
  // on empty space or with the middle button also ends the editing. It comes before the second
  // switch because it can change which control lies under the pixel.
  switch (id) {
    case QORMouseInteraction_PressLeft:
    case QORMouseInteraction_PressMiddle:
    case QORMouseInteraction_PressRight:
      PressedAt(event->GetPosition());
      break;
    default:
      break;
  }
  switch (id) {
    case QORMouseInteraction_MoveNoButton:
      // Moves within one control give null, so entry is not repeated; moving onto nothing differs
      // from a hovered control and leads to a leave alone.
      return ControlAt(event->GetPosition()) != GetHoveredControl() ? static_cast<Action>(&QORVidPointerEditor::OnHover)
                                                                     : nullptr;
    case QORMouseInteraction_PressLeft:
      // While one button holds a control, a press of the other is not taken: both share the one
      // pressed control.
      return !GetPressedControl() && ControlAt(event->GetPosition()) ? static_cast<Action>(&QORVidPointerEditor::OnPress)
                                                                      : nullptr;
    case QORMouseInteraction_MoveLeft:
      return GetPressedControl() && !_rightPressed ? static_cast<Action>(&QORVidPointerEditor::OnDrag) : nullptr;
    case QORMouseInteraction_ReleaseLeft:
      return GetPressedControl() && !_rightPressed ? static_cast<Action>(&QORVidPointerEditor::OnRelease) : nullptr;
    case QORMouseInteraction_PressRight:
      return !GetPressedControl() && AnswersRightClicks(ControlAt(event->GetPosition()))
                 ? static_cast<Action>(&QORVidPointerEditor::OnPressRight)
                 : nullptr;
    case QORMouseInteraction_ReleaseRight:
      return GetPressedControl() && _rightPressed ? static_cast<Action>(&QORVidPointerEditor::OnReleaseRight) : nullptr;
    default:
      return nullptr;
  }
}

int QORVidPointerEditor::OnHover(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  if (!event) return 0;
  // Entry and leave handlers run the components' code, which may end either control.
  QORSmartPtr<QORVidWidget> left(GetHoveredControl());
  QORSmartPtr<QORVidWidget> entered(ControlAt(event->GetPosition()));
  // Stored before the handlers run, so code called from them that asks for the hovered control
  // already gets the new one.
  _hovered = QORSysWeakRef<QORVidWidget>(entered.Get());
  if (left) Leave(left.Get());
  if (entered) Enter(entered.Get());
  return 1;
}

void QORVidPointerEditor::PressedAt(const QORMathPoint2Df& pixel) {
  // Ending the editing runs the components' code, which may let go of this editor.
  QORSmartPtr<QORVidPointerEditor> self(this);
  QORVidCtlSimpleCombo::CloseListsBeside(ControlAt(pixel));
  QORVidWidget* focused = _focus->GetFocused();
  // The control is looked up again, since closing lists may have uncovered another one. A press on
  // the focused field itself keeps the focus.
  if (!focused || ControlAt(pixel) == focused) return;
  _focus->SetFocus(nullptr);
}

int QORVidPointerEditor::OnPress(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  if (!event) return 0;
  // The calls below run the components' code, which may let go of this editor while the method is
  // still using its members.
  QORSmartPtr<QORVidPointerEditor> self(this);
  QORSmartPtr<QORVidWidget> pressed(ControlAt(event->GetPosition()));
  if (!pressed) return 0;
  _pressed = QORSysWeakRef<QORVidWidget>(pressed.Get());
  _last = event->GetPosition();
  _dragged = false;
  QORPressEvent* press = QORSysDynamicCast<QORPressEvent>(notification);
  // Remembered until the release, which then withholds the single click.
  _doubleClicked = press && press->IsDoubleClick();
  int row = -1;
  bool up = false;
  auto* spin = QORSysDynamicCast<QORVidCtlAbstractSpinBox>(pressed.Get());
  auto* combo = QORSysDynamicCast<QORVidCtlSimpleCombo>(pressed.Get());
  // The small buttons of spin boxes and combos are tried before the field test, so a press on them
  // works the button instead of giving the field the focus.
  if (spin && spin->IsButtonAt(_last.GetX(), _last.GetY(), up)) {
    spin->PressUpOrDownButton(up);
  } else if (combo && combo->IsButtonAt(_last.GetX(), _last.GetY())) {
    // One press toggles the list: it drops down only when CloseList answers false.
    if (!combo->CloseList()) combo->PerformDropDown();
  } else if (QORVidWidget* field = QORVidKeyboardFocus::FieldOf(pressed.Get())) {
    // A press on a field selects its whole text, whether it had the focus or not.
    _focus->SetFocus(field);
  } else if (auto* slider = QORSysDynamicCast<QORVidCtlSlider2>(pressed.Get())) {
    slider->PerformSetValue(slider->ValueAtPixel(_last.GetX()));
  } else if (QORSmartPtr<QORVidCtlAbstractItemsView> view = QORSmartPtr<QORVidCtlAbstractItemsView>(ViewOfRow(pressed.Get(), row))) {
    // Rows are tested before buttons and rects, so a button that is itself a row acts as a row. A
    // view that selects on release gets its click from OnRelease instead.
    if (_doubleClicked) view->PerformDoubleClickRow(row);
    else if (!view->GetSelectOnReleaseFlag()) view->PerformClickRow(row);
  } else if (_doubleClicked) {
    if (auto* button = QORSysDynamicCast<QORVidCtlButton>(pressed.Get())) button->PerformDoubleClick();
    else if (auto* rect = QORSysDynamicCast<QORVidCtlRect>(pressed.Get())) rect->PerformDoubleClick();
  }
  return 1;
}

int QORVidPointerEditor::OnDrag(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  QORSmartPtr<QORVidWidget> pressed(GetPressedControl());
  if (!event || !pressed) return 0;
  QORSmartPtr<QORVidPointerEditor> self(this);
  const QORMathPoint2Df at = event->GetPosition();
  // The step is counted from the previous event, not from the press: x positions 10, 14, 21 give
  // 4, then 7.
  const float dx = at.GetX() - _last.GetX(), dy = at.GetY() - _last.GetY();
  _last = at;
  const bool first = !_dragged;
  _dragged = true;
  if (auto* button = QORSysDynamicCast<QORVidCtlButton>(pressed.Get())) {
    button->PerformDrag(dx, dy);
  } else if (auto* slider = QORSysDynamicCast<QORVidCtlSlider2>(pressed.Get())) {
    // Sent once per press, ahead of the first PerformDragTo. The slider then follows the absolute
    // pixel, not the step.
    if (first) slider->PerformDragStart();
    slider->PerformDragTo(slider->ValueAtPixel(at.GetX()));
  }
  return 1;
}

int QORVidPointerEditor::OnRelease(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORSmartPtr<QORVidWidget> pressed(GetPressedControl());
  // Cleared before any handler runs; the local pointer keeps the control alive for the rest of the
  // method.
  _pressed.Reset();
  if (!pressed) return 0;
  QORSmartPtr<QORVidPointerEditor> self(this);
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  int row = -1;
  auto* spin = QORSysDynamicCast<QORVidCtlAbstractSpinBox>(pressed.Get());
  if (spin && spin->IsUpOrDownButtonHeld()) {
    spin->ReleaseUpOrDownButton();
  } else if (auto* slider = QORSysDynamicCast<QORVidCtlSlider2>(pressed.Get())) {
    // A press and release without a move in between started no drag, so there is none to end.
    if (slider->IsDragging()) slider->PerformDragEnd();
  } else if (QORSmartPtr<QORVidCtlAbstractItemsView> view = QORSmartPtr<QORVidCtlAbstractItemsView>(ViewOfRow(pressed.Get(), row))) {
    int target = -1;
    QORVidWidget* over = event ? ControlAt(event->GetPosition()) : nullptr;
    // A drop needs a move since the press, a view with dragging on, and another row of the same
    // view under the pointer. Row 2 released over the lower half of row 5 gives PerformDropRow(2,
    // 5, AfterItem) where the view allows it. If no location is allowed, nothing happens, not even
    // a click.
    if (_dragged && view->GetDragMode() != 0 && ViewOfRow(over, target) == view.Get() && target != row) {
      const QORVidDnD::DropLocation location = DropLocationAt(view.Get(), over, event->GetPosition().GetY());
      if (location != QORVidDnD::NoLocation) view->PerformDropRow(row, target, location);
    } else if (!_doubleClicked && view->GetSelectOnReleaseFlag()) {
      view->PerformClickRow(row);
    }
  } else if (!_doubleClicked && !QORVidKeyboardFocus::FieldOf(pressed.Get())) {
    // The second click of a double click is the double click, not one more click.
    if (auto* button = QORSysDynamicCast<QORVidCtlButton>(pressed.Get())) button->PerformClick();
    else if (auto* rect = QORSysDynamicCast<QORVidCtlRect>(pressed.Get())) rect->PerformRelease();
  }
  _doubleClicked = false;
  _dragged = false;
  // The pointer may have left the control while the button was held.
  if (event && ControlAt(event->GetPosition()) != GetHoveredControl()) OnHover(notification, nullptr, nullptr, nullptr);
  return 1;
}

int QORVidPointerEditor::OnPressRight(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  QORVidWidget* pressed = event ? ControlAt(event->GetPosition()) : nullptr;
  if (!pressed) return 0;
  _pressed = QORSysWeakRef<QORVidWidget>(pressed);
  // Keeps left moves and left releases from acting on a control held by the right button.
  _rightPressed = true;
  return 1;
}

int QORVidPointerEditor::OnReleaseRight(QORNotification*, void*, QORManipulator*, QORManipulator*) {
  QORSmartPtr<QORVidWidget> pressed(GetPressedControl());
  _pressed.Reset();
  _rightPressed = false;
  if (!pressed) return 0;
  QORSmartPtr<QORVidPointerEditor> self(this);
  // The right click is performed on release, for the control that was pressed.
  if (auto* button = QORSysDynamicCast<QORVidCtlButton>(pressed.Get())) button->PerformRightClick();
  return 1;
}
