// QOR3DManipulator: a manipulator attached to a 3D representation, which reports the user's clicks, hovering and drags on it to its father command.
#pragma once

#include "QORManipulator.h"
#include "QORMathAxis.h"
#include "QORMathLine.h"
#include "QORMathPlane.h"
#include "QORMathTransformation.h"
#include "QORMathVector.h"
#include "QORWeakRef.h"

class QORRep;

// The manipulator attaches itself to its representation (QORRep::GetManipulator finds it) and is
// a child command of its father, to which it sends a QORVueNotification per event, named after
// the event (QORManipulator::GetQORActivate() and the others), and then hands the notification
// to the cleaner. A step's data notification is a QORTransformationNotification with the motion
// since the previous step, in world coordinates; the manipulator moves its position by it.
//
// How a drag is constrained is told by its style and by the placement its father gives it:
// style 1 translates along the translation direction, style 2 in the translation plane, style 4
// rotates about the rotation line, style 0 only clicks (its drags are not constrained); the
// second style is kept for the drawing code. The user's input is simulated through the drive
// operations below, as the viewer's mouse machinery would call them.
class QOR3DManipulator : public QORManipulator {
  QOR_DECLARE_CLASS(QOR3DManipulator)

 public:
  enum ManipulationStyle { Click = 0, TranslationAlongDirection = 1, TranslationInPlane = 2, FreeTranslation = 3,
                           RotationAboutLine = 4 };

  QOR3DManipulator(QORCommand* father, const QORString& name, QORRep* rep, int style, int secondStyle);

  QORRep* GetRep() const;
  int GetManipulationStyle() const { return _style; }
  int GetSecondStyle() const { return _secondStyle; }

  void SetPosition(const QORMathAxis& position) { _position = position; }
  const QORMathAxis& GetPosition() const { return _position; }
  void SetTranslationDirection(const QORMathVector& direction) { _direction = direction; }
  const QORMathVector& GetTranslationDirection() const { return _direction; }
  void SetTranslationPlane(const QORMathPlane& plane) { _plane = plane; }
  const QORMathPlane& GetTranslationPlane() const { return _plane; }
  void SetRotationLine(const QORMathLine& line) { _line = line; }
  const QORMathLine& GetRotationLine() const { return _line; }

  // Drive operations: each sends its event (none without a father).
  void Activate();
  void Preactivate();
  void EndPreactivate();
  void BeginManipulate();
  // One step with this motion, as given.
  void Manipulate(const QORMathTransformation& step);
  // One step for a pointer motion: the motion's part along the translation direction (style 1)
  // or in the translation plane (style 2), the motion itself otherwise.
  void Translate(const QORMathVector& pointerMotion);
  // One step turning by angle (radians) about the rotation line.
  void Rotate(double angle);
  void EndManipulate();

 protected:
  ~QOR3DManipulator() override;

 private:
  void Send(const char* eventName, QORNotification* data = nullptr);

  QORBaseUnknown_WR _rep;
  int _style;
  int _secondStyle;
  QORMathAxis _position;
  QORMathVector _direction{1.0, 0.0, 0.0};
  QORMathPlane _plane;
  QORMathLine _line;
};
