// QORVidPointerEditor: the 2D toolkit's editor of a viewer: the mouse over a 2D control enters, leaves, clicks and drags it.
#pragma once

#include "QORExtIMouseEditor.h"
#include "QORMathPoint2Df.h"
#include "QORVidKeyboardFocus.h"
#include "QORWeakRef.h"

#include <memory>

class QORVidWidget;
class QORViewer;

// One editor per viewer, shared by the widgets given that viewer (Acquire) and unplugged when the
// last lets go. The control under the pointer is the nearest of these above the front-most
// widget the viewer's 2D picking finds (QORVidPickWidget), so 2D lies over 3D: a button, a row
// rectangle, an enabled field (QORVidKeyboardFocus::FieldOf), a slider, or the row of an items
// view that was set up (QORVidCtlAbstractItemsView::Setup); the editor is plugged for every
// combination of modifier keys at (kPriority, 0), above the 3D toolkit's editor. It keeps the
// viewer's keyboard focus (GetKeyboardFocus): a left press on a field gives it the focus, any
// press elsewhere ends its editing first, whichever editor then takes the press. It takes:
// - a move without button that brings the pointer over another control, or off one: Leave of the
//   one left, then Entry of the one entered;
// - a left press over a control (a double click's second press makes it a double click), the
//   moves with the button held that follow (drag steps of a button, in pixels), and the release:
//   the control pressed is clicked (a button) or released (a row rectangle), except after the
//   second press of a double click, which is the double click itself; a slider's value follows
//   the pointer (QORVidCtlSlider2), a spin box's up or down button is held from the press to the
//   release, a combo's button drops its list down or closes it (QORVidCtlSimpleCombo), an items
//   view's rows are clicked, double-clicked and dropped as its Setup says;
// - a right press and release on a button that handles its right clicks: its right click;
// everything else (other buttons, presses beside the 2D controls) goes to the other editors, so
// gestures of the components' own editors (a menu popped by another button) keep their mouse.
class QORVidPointerEditor : public QORExtIMouseEditor {
  QOR_DECLARE_CLASS(QORVidPointerEditor)

 public:
  static constexpr int kPriority = 200;

  // The viewer's editor, made and plugged on first use; one reference for the caller. Null for a
  // null viewer.
  static QORVidPointerEditor* Acquire(QORViewer* viewer);
  // The viewer's editor with a reference added, null when it has none (no 2D widget shown there).
  static QORVidPointerEditor* Find(QORViewer* viewer);

  Action GetActionForInteraction(QORMouseInteraction_Id id, QORNotification* notification, void* data,
                                 QORManipulator* first, QORManipulator* second) override;
  const InteractorPriority& GetPriority() override { return _priority; }

  QORViewer* GetViewer() const;
  // The control (button or row rectangle) the mouse reaches at pixel in viewer, null when none.
  static QORVidWidget* ControlAt(QORViewer* viewer, const QORMathPoint2Df& pixel);
  // The control the pointer is over, and the one pressed; null when none.
  QORVidWidget* GetHoveredControl() const { return _hovered.Peek(); }
  QORVidWidget* GetPressedControl() const { return _pressed.Peek(); }
  QORVidKeyboardFocus& GetKeyboardFocus() { return *_focus; }

 protected:
  explicit QORVidPointerEditor(QORViewer* viewer);
  ~QORVidPointerEditor() override;

 private:
  QORVidWidget* ControlAt(const QORMathPoint2Df& pixel) const { return ControlAt(GetViewer(), pixel); }
  int OnHover(QORNotification* notification, void*, QORManipulator*, QORManipulator*);
  int OnPress(QORNotification* notification, void*, QORManipulator*, QORManipulator*);
  int OnDrag(QORNotification* notification, void*, QORManipulator*, QORManipulator*);
  int OnRelease(QORNotification* notification, void*, QORManipulator*, QORManipulator*);
  int OnPressRight(QORNotification* notification, void*, QORManipulator*, QORManipulator*);
  int OnReleaseRight(QORNotification* notification, void*, QORManipulator*, QORManipulator*);

  QORBaseUnknown_WR _viewer;
  InteractorPriority _priority{kPriority, 0};
  QORSysWeakRef<QORVidWidget> _hovered;
  QORSysWeakRef<QORVidWidget> _pressed;
  // Ends the editing of the focused field unless the press at pixel is on it.
  void PressedAt(const QORMathPoint2Df& pixel);

  QORMathPoint2Df _last;
  bool _doubleClicked = false;
  bool _dragged = false;
  bool _rightPressed = false;
  std::unique_ptr<QORVidKeyboardFocus> _focus;
};
