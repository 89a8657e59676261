// QORVidCtlAbstractSpinBox: the base of the spin boxes: a field with up and down buttons that the user holds to step.
#pragma once

#include "QORSYPEvent.h"
#include "QORVidCtl.h"

// The user presses the up or the down button (PressUpOrDownButton): the box raises the bubbling
// routed event UpOrDownButtonPressed, then steps once. While the button is held, every repeat of
// the button (RepeatStep, which the host calls for the auto-repeat of a real button) steps once
// more; releasing it (ReleaseUpOrDownButton) raises UpOrDownButtonReleased. Both events carry
// QORSYPEventArgs. A disabled box ignores its buttons.
//
// The buttons stand in a column at the right of the box's field, the up button over the down
// one; by pixel (QORVidPointerEditor) a left press there holds the button under the pointer
// until the release.
//
// What a step does is the derived box's (StepBy). Seen by styles through the meta-class
// "QORVidCtlAbstractSpinBox" (base "QORVidCtl"): events UpOrDownButtonPressed and
// UpOrDownButtonReleased.
class QORVidCtlAbstractSpinBox : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlAbstractSpinBox)

 public:
  explicit QORVidCtlAbstractSpinBox(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* UpOrDownButtonPressed();
  static QORSYPEvent* UpOrDownButtonReleased();

  // up: the up button (true) or the down one. 1 when pressed, 0 when a button is held already or
  // the box is disabled.
  int PressUpOrDownButton(bool up);
  // One more step of the held button: 1, or 0 when no button is held.
  int RepeatStep();
  // 1 when a held button was released, 0 when none was held.
  int ReleaseUpOrDownButton();
  bool IsUpOrDownButtonHeld() const { return _held != 0; }

  // steps steps of the box's own increment (negative: down), as the user's: true when the value
  // changed.
  virtual bool StepBy(int steps) = 0;

  // The column of the buttons, in pixels at density 1.
  static constexpr float ButtonWidth = 14.0f;
  // Whether the viewer's pixel lies on one of the buttons, and which (up: the upper half).
  bool IsButtonAt(float x, float y, bool& up) const;

 protected:
  ~QORVidCtlAbstractSpinBox() override;
  // The field's room, and the buttons' column beside it.
  QORMathVector2Df ComputeContentSize() override;

 private:
  int _held = 0;  // +1 up, -1 down, 0 none
};
