// The N-U-V robot's remote manipulation: which handle a button or a hover chooses, and the move of one mouse step.
#include "QOR3DAppNUVRobot.h"

#include "QORMathConstants.h"
#include "QORMotionEvent.h"
#include "QORSYPTemplateData.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3DConstraints.h"

#include <cmath>

int QOR3DAppNUVRobot::RemoteHandleForButton(int button) const {
  if (button < 1 || button > 3) return 0;
  // Each button stands for one direction: 1 for U, 2 for V, 3 for N; rotate mode turns about it.
  static const int kTranslations[3] = {TU, TV, TN};
  static const int kRotations[3] = {RUN, RVN, RUV};
  return _rotateMode ? kRotations[button - 1] : kTranslations[button - 1];
}

bool QOR3DAppNUVRobot::IsRemotelyUsable(int index) const {
  return _handleEnableFlags[index] && _handleVisibleFlags[index];
}

void QOR3DAppNUVRobot::UpdateManipulatedIndexFromMousePos(const QORMathPoint2Df& position) {
  QORMathVector sight;
  QORMathPoint2Df o, tips[3];
  // Without a viewer there is no window to pick in: the index stays.
  if (ProjectFrameForPicking(sight, o, tips)) {
    const QORMathPoint2Df &pu = tips[0], &pv = tips[1], &pn = tips[2];
    _manipulatedIndex = 0;
    QORMathVector2Df d = position - o;
    if (d.Norm() <= 6.0f) {
      _manipulatedIndex = TO;
    } else {
      d.Normalize();
      QORMathVector2Df eu = pu - o, ev = pv - o, en = pn - o;
      const double k = 0.985;
      int index = 0;
      // A direction pointing at the eye shows none on screen, as one pointing away from it:
      // seen end-on either way, the two others decide.
      if (sight * _firstDirection > k || eu.Norm() < 1.0f) {
        ev.Normalize();
        en.Normalize();
        index = std::fabs(d * ev) > k ? TV : std::fabs(d * en) > k ? TN : TUN;
      } else if (sight * _secondDirection > k || ev.Norm() < 1.0f) {
        eu.Normalize();
        en.Normalize();
        index = std::fabs(d * eu) > k ? TU : std::fabs(d * en) > k ? TN : TVN;
      } else if (sight * _thirdDirection > k || en.Norm() < 1.0f) {
        ev.Normalize();
        eu.Normalize();
        index = std::fabs(d * ev) > k ? TV : std::fabs(d * eu) > k ? TU : TUV;
      } else {
        eu.Normalize();
        ev.Normalize();
        en.Normalize();
        const double a = d * eu, b = d * ev, c = d * en;
        const bool A = std::fabs(a) > k, B = std::fabs(b) > k, C = std::fabs(c) > k;
        if (A && B && !C) {
          index = a > 0 ? TU : TV;
        } else if (A && C && !B) {
          index = a > 0 ? TU : TN;
        } else if (A && !B && !C) {
          index = TU;
        } else if (B && C && !A) {
          index = b > 0 ? TV : TN;
        } else if (B && !C) {
          index = TV;
        } else if (C && !A && !B) {
          index = TN;
        } else {
          // The plane handle of the two directions whose images bound the sector of d.
          auto positive = [](double x) { return x < 0.0 ? x + 2.0 * QORPI : x; };
          const double aU = positive(d.AngleTo(eu)), aV = positive(d.AngleTo(ev)), aN = positive(d.AngleTo(en));
          if (aU < aV && aU < aN)
            index = aV > aN ? TUV : TVN;
          else if (aN > aV)
            index = aU <= aN ? TUN : TUV;
          else
            index = aU <= aV ? TUN : TVN;
        }
      }
      _manipulatedIndex = index;
    }
  }
  if (_scaleMode && _manipulatedIndex <= 3) _manipulatedIndex += 3;
}

int QOR3DAppNUVRobot::ApplyMoveButtonAction(QORNotification* notification) {
  if (_manipulatedIndex < 1 || _manipulatedIndex > _handles.Size()) return 1;
  if (!QORSysDynamicCast<QORMotionEvent>(notification)) return 1;
  QORV3DCtl* handle = QORSysDynamicCast<QORV3DCtl>(_handles[_manipulatedIndex]);
  QORSYPTemplateData* data = handle ? handle->GetTemplateData() : nullptr;
  QORV3DGraphicPrimitive* primitive =
      data ? QORSysDynamicCast<QORV3DGraphicPrimitive>(data->FindFromName("GPManip")) : nullptr;
  if (!primitive) return 1;
  return RunRemoteStep(notification, handle, primitive->GetManipulatorParameters());
}

void QOR3DAppNUVRobot::MoveRemotely(QORBaseUnknown* handle, int type, QORV3DManipulationEventArgs* args) {
  if (type == QORV3DManipulatorParameters::Rotation)
    HandleRotate(handle, args);
  else if (_manipulatedIndex <= TVN)
    HandleTranslate(handle, args);
}

QORMathTransformation QOR3DAppNUVRobot::GetTransformation(QORNotification* notification,
                                                          QORV3DManipulatorParameters& parameters, bool& skip) {
  RemoteStepFrame frame;
  QORV3DLay3DConstraints constraints;
  if (FAILED(GetManipulationData(constraints))) {
    frame.movesNothing = true;
  } else if (_manipulatedIndex >= TU && _manipulatedIndex <= TN) {
    frame.direction = constraints.GetAxis().GetFirstDirection();
  } else if (_manipulatedIndex >= TUV && _manipulatedIndex <= RVN) {
    // A plane or turn handle follows the normal of its plane.
    frame.direction = constraints.GetAxis().GetThirdDirection();
  }
  return StepRemoteMotion(notification, parameters, frame, "QOR3DAppNUVRobot", skip);
}
