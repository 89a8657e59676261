// The spin boxes' common part: the up and down buttons held by the user, their events, and the meta-class builder.
#include "QORVidCtlAbstractSpinBox.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORVar.h"
#include "QORVidRoutedEvent.h"

// Turns the press, hold and release of an up or down button into steps of the box's value. _held
// carries the state between calls: 1 for up, -1 for down, 0 for none. A press sets it, a repeat
// steps again in that direction and a release clears it; a repeat or release without a press
// returns 0.
QOR_IMPLEMENT_CLASS(QORVidCtlAbstractSpinBox, QORVidCtl, "QORWidgets2D")

QORVidCtlAbstractSpinBox::QORVidCtlAbstractSpinBox(QORCommand* father, const QORString& name)
    : QORVidCtl(father, name) {}

QORVidCtlAbstractSpinBox::~QORVidCtlAbstractSpinBox() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlAbstractSpinBox, UpOrDownButtonPressed, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlAbstractSpinBox, UpOrDownButtonReleased, QORSYPEventArgs)

int QORVidCtlAbstractSpinBox::PressUpOrDownButton(bool up) {
  // A press during a hold is refused, so the direction cannot change before the release.
  if (_held != 0 || !GetEnableFlag()) return 0;
  // A handler may let the box go: it stays alive until the step is done.
  QORSmartPtr<QORVidCtlAbstractSpinBox> self(this);
  _held = up ? 1 : -1;
  DispatchNewEvent(UpOrDownButtonPressed());
  // _held is read again because a handler of the event may have released the button; no step is
  // due then.
  if (_held != 0) StepBy(_held);
  return 1;
}

int QORVidCtlAbstractSpinBox::RepeatStep() {
  if (_held == 0) return 0;
  QORSmartPtr<QORVidCtlAbstractSpinBox> self(this);
  StepBy(_held);
  return 1;
}

int QORVidCtlAbstractSpinBox::ReleaseUpOrDownButton() {
  if (_held == 0) return 0;
  QORSmartPtr<QORVidCtlAbstractSpinBox> self(this);
  // Cleared before the event, so a handler can start a new press, and a second release from it
  // returns 0.
  _held = 0;
  DispatchNewEvent(UpOrDownButtonReleased());
  return 1;
}

QORMathVector2Df QORVidCtlAbstractSpinBox::ComputeContentSize() {
  const QORMathVector2Df field = QORVidCtl::ComputeContentSize();
  return QORMathVector2Df(field.GetX() + ButtonWidth * GetDensity(), field.GetY());
}

bool QORVidCtlAbstractSpinBox::IsButtonAt(float x, float y, bool& up) const {
  float left = 0.0f, top = 0.0f;
  GetPositionInViewer(left, top);
  const QORMathVector2Df size = GetDimension();
  // The column is half-open: left 10, width 100 and a scaled button width of 16 give x from 94 up
  // to, but not including, 110.
  const float column = left + size.GetX() - ButtonWidth * GetDensity();
  if (x < column || x >= left + size.GetX() || y < top || y >= top + size.GetY()) return false;
  // Written only on a hit. The middle belongs to the lower button: with top 0 and height 20, y 9
  // is up and y 10 is down.
  up = y < top + size.GetY() / 2.0f;
  return true;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlAbstractSpinBox)
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlAbstractSpinBox, UpOrDownButtonPressed)
  QOR_SYP_EVENT(QORVidCtlAbstractSpinBox, UpOrDownButtonReleased)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, "QORVidCtl")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlAbstractSpinBoxSYPMetaClassBuilder",
                              &fctCreateQORVidCtlAbstractSpinBoxSYPMetaClassBuilder);
  return true;
}();
}  // namespace
