// 3D manipulators: attachment, placement and the events they send as the user drives them.
#include "QOR3DManipulator.h"

#include "QORCleaner.h"
#include "QORRep.h"
#include "QORTransformationNotification.h"
#include "QORVueNotification.h"

#include <new>

// Turns the user's gestures on a manipulator into notifications sent to its father command. The
// entry points set the device state where the gesture changes it, then call Send, which wraps the
// event name and any data in a QORVueNotification. Translate and Rotate each build a
// transformation and pass it to Manipulate, which moves the manipulator before reporting the step.
QOR_IMPLEMENT_CLASS(QOR3DManipulator, QORManipulator, "QORSceneGraph")

QOR3DManipulator::QOR3DManipulator(QORCommand* father, const QORString& name, QORRep* rep, int style,
                                   int secondStyle)
    : QORManipulator(father, name), _style(style), _secondStyle(secondStyle) {
  if (rep) {
    _rep.Set(rep);
    rep->SetManipulator(this);
  }
}

QOR3DManipulator::~QOR3DManipulator() = default;

QORRep* QOR3DManipulator::GetRep() const { return QORSysDynamicCast<QORRep>(_rep.Peek()); }

void QOR3DManipulator::Send(const char* eventName, QORNotification* data) {
  QORVueNotification* n = new (std::nothrow) QORVueNotification(eventName, data);
  // Done before the null check, so that the caller's reference on the data is given back even when
  // the notification could not be allocated.
  if (data) data->Release();  // the notification holds its own reference
  if (!n) return;
  AddRef();  // the father may end this manipulator while it handles the event
  SendNotification(GetFather(), n);
  QORCleaner::DeleteOnTransactionEnd(n);
  Release();
}

void QOR3DManipulator::Activate() { Send(GetQORActivate()); }
void QOR3DManipulator::Preactivate() {
  // The state changes before the event goes out, so a father that reads it while handling the
  // event sees the new one.
  SetDeviceState(Preactivated);
  Send(GetQORPreactivate());
}
void QOR3DManipulator::EndPreactivate() {
  SetDeviceState(Idle);
  Send(GetQOREndPreactivate());
}
void QOR3DManipulator::BeginManipulate() {
  SetDeviceState(Active);
  Send(GetQORBeginManipulate());
}

void QOR3DManipulator::Manipulate(const QORMathTransformation& step) {
  // Moved before the event, so the father finds the new position while handling it. The data
  // carries this step alone, not the motion since BeginManipulate.
  _position = step.ApplyToAxis(_position);
  Send(GetQORManipulate(), new (std::nothrow) QORTransformationNotification(step));
}

void QOR3DManipulator::Translate(const QORMathVector& pointerMotion) {
  QORMathVector motion = pointerMotion;
  if (_style == TranslationAlongDirection) {
    QORMathVector d = _direction;
    // Keeps the part of the motion along the unit direction: with direction (0, 0, 2), a motion of
    // (3, 4, 5) becomes (0, 0, 5). If Normalize fails, the motion passes through unconstrained, as
    // it does for an invalid plane below.
    if (SUCCEEDED(d.Normalize())) motion = (motion * d) * d;
  } else if (_style == TranslationInPlane && _plane.IsValid()) {
    motion = _plane.Project(motion);
  }
  Manipulate(QORMathTransformation(motion));
}

void QOR3DManipulator::Rotate(double angle) { Manipulate(QORMathTransformation(angle, _line)); }

void QOR3DManipulator::EndManipulate() {
  SetDeviceState(Idle);
  Send(GetQOREndManipulate());
}
