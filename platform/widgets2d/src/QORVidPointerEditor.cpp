// The 2D toolkit's editor of a viewer: entry, leave, clicks and drags of the 2D control under the pointer.
#include "QORVidPointerEditor.h"

#include "QORMouseEvent.h"
#include "QORPressEvent.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlRect.h"
#include "QORVidPickWidget.h"
#include "QORViewer.h"
#include "QORViewerEditorList.h"

#include <vector>

QOR_IMPLEMENT_CLASS(QORVidPointerEditor, QORExtIMouseEditor, "QORWidgets2D")

namespace {
bool IsControl(QORVidWidget* widget) {
  return QORSysDynamicCast<QORVidCtlButton>(widget) || QORSysDynamicCast<QORVidCtlRect>(widget);
}
void Enter(QORVidWidget* w) {
  if (auto* button = QORSysDynamicCast<QORVidCtlButton>(w)) button->PerformEntry();
  else if (auto* rect = QORSysDynamicCast<QORVidCtlRect>(w)) rect->PerformEntry();
}
void Leave(QORVidWidget* w) {
  if (auto* button = QORSysDynamicCast<QORVidCtlButton>(w)) button->PerformLeave();
  else if (auto* rect = QORSysDynamicCast<QORVidCtlRect>(w)) rect->PerformLeave();
}
}  // namespace

QORVidPointerEditor* QORVidPointerEditor::Acquire(QORViewer* viewer) {
  if (!viewer) return nullptr;
  if (QORVidPointerEditor* editor = QORViewerEditorList<QORVidPointerEditor>::Find(viewer)) return editor;
  return new QORVidPointerEditor(viewer);
}

QORVidPointerEditor::QORVidPointerEditor(QORViewer* viewer) {
  _viewer.Set(viewer);
  QORViewerEditorList<QORVidPointerEditor>::Enter(this, viewer);
}

QORVidPointerEditor::~QORVidPointerEditor() {
  QORViewerEditorList<QORVidPointerEditor>::Leave(this, GetViewer());
}

QORViewer* QORVidPointerEditor::GetViewer() const { return QORSysDynamicCast<QORViewer>(_viewer.Peek()); }

QORVidWidget* QORVidPointerEditor::ControlAt(QORViewer* viewer, const QORMathPoint2Df& pixel) {
  for (QORVidWidget* w = QORVidPickWidget(viewer, pixel); w; w = w->GetFatherWidget())
    if (IsControl(w)) return w;
  return nullptr;
}

QORIMouseEditor::Action QORVidPointerEditor::GetActionForInteraction(QORMouseInteraction_Id id,
                                                                     QORNotification* notification, void*,
                                                                     QORManipulator*, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  if (!event) return nullptr;
  switch (id) {
    case QORMouseInteraction_MoveNoButton:
      return ControlAt(event->GetPosition()) != GetHoveredControl() ? static_cast<Action>(&QORVidPointerEditor::OnHover)
                                                                     : nullptr;
    case QORMouseInteraction_PressLeft:
      return !GetPressedControl() && ControlAt(event->GetPosition()) ? static_cast<Action>(&QORVidPointerEditor::OnPress)
                                                                      : nullptr;
    case QORMouseInteraction_MoveLeft:
      return GetPressedControl() ? static_cast<Action>(&QORVidPointerEditor::OnDrag) : nullptr;
    case QORMouseInteraction_ReleaseLeft:
      return GetPressedControl() ? static_cast<Action>(&QORVidPointerEditor::OnRelease) : nullptr;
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
  _hovered = QORSysWeakRef<QORVidWidget>(entered.Get());
  if (left) Leave(left.Get());
  if (entered) Enter(entered.Get());
  return 1;
}

int QORVidPointerEditor::OnPress(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  if (!event) return 0;
  QORSmartPtr<QORVidWidget> pressed(ControlAt(event->GetPosition()));
  if (!pressed) return 0;
  _pressed = QORSysWeakRef<QORVidWidget>(pressed.Get());
  _last = event->GetPosition();
  QORPressEvent* press = QORSysDynamicCast<QORPressEvent>(notification);
  _doubleClicked = press && press->IsDoubleClick();
  if (_doubleClicked) {
    if (auto* button = QORSysDynamicCast<QORVidCtlButton>(pressed.Get())) button->PerformDoubleClick();
    else if (auto* rect = QORSysDynamicCast<QORVidCtlRect>(pressed.Get())) rect->PerformDoubleClick();
  }
  return 1;
}

int QORVidPointerEditor::OnDrag(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification);
  QORSmartPtr<QORVidWidget> pressed(GetPressedControl());
  if (!event || !pressed) return 0;
  const QORMathPoint2Df at = event->GetPosition();
  const float dx = at.GetX() - _last.GetX(), dy = at.GetY() - _last.GetY();
  _last = at;
  if (auto* button = QORSysDynamicCast<QORVidCtlButton>(pressed.Get())) button->PerformDrag(dx, dy);
  return 1;
}

int QORVidPointerEditor::OnRelease(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORSmartPtr<QORVidWidget> pressed(GetPressedControl());
  _pressed.Reset();
  if (!pressed) return 0;
  // The second click of a double click is the double click, not one more click.
  if (!_doubleClicked) {
    if (auto* button = QORSysDynamicCast<QORVidCtlButton>(pressed.Get())) button->PerformClick();
    else if (auto* rect = QORSysDynamicCast<QORVidCtlRect>(pressed.Get())) rect->PerformRelease();
  }
  _doubleClicked = false;
  // The pointer may have left the control while the button was held.
  if (QORMouseEvent* event = QORSysDynamicCast<QORMouseEvent>(notification))
    if (ControlAt(event->GetPosition()) != GetHoveredControl()) OnHover(notification, nullptr, nullptr, nullptr);
  return 1;
}
