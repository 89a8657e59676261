// The robot base's feedback: the value accumulated during a drag, a typed value applied, and the feedback widget.
#include "QOR3DAppCtlRobotBase.h"

#include "QOR3DAppCtlRobotModifyIncrement.h"
#include "QOR3DAppRobotFeedbackWidget.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORSYP.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleScale.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORViewer.h"
#include "QORViewpoint.h"
#include "QORVidLay2DSyncToViewpointConstraints.h"
#include "QORVidWidgetSyncWithViewpoint.h"
#include "QORVizViewer.h"

#include <cmath>
#include <cstring>
#include <type_traits>

// ---------------------------------------------------------------------------------------------
// The feedback value.

void QOR3DAppCtlRobotBase::AccumulateFeedback(const QORMathTransformation& t) {
  // _feedback has three readings: a rotation keeps degrees in slot 0, a scale keeps its factor in
  // slot 0, and a translation sums x, y and z in the three slots. GetExactFeedbackValue has to
  // read it the same way.
  double angle = 0.0;
  QORMathLine line;
  if (t.IsRotation(angle, line, 0.0)) {
    // The platform answers an angle in [0, pi] about a line of either sense; the feedback counts
    // it about the manipulated handle's own axis, so that turning back decreases it.
    double unitAngle = 0.0;
    QORMathLine unitLine;
    if (IsBasicRotation(unitAngle, unitLine) &&
        line.GetDirection() * unitLine.GetDirection() < 0.0)
      angle = -angle;
    // Keeps the angle within one turn: 350 plus 20 gives 10. fmod keeps the sign of its first
    // argument, so 10 minus 30 gives -20, which the next line turns into 340.
    double x = std::fmod(_feedback[0] + angle * QORRadianToDegree, 360.0);
    if (x < 0.0) x += 360.0;
    _feedback[0] = x;
  } else if (_scaleMode) {
    // A scale factor replaces the old value instead of adding to it. It starts from the present
    // value, which therefore stands if the call leaves the factor untouched.
    double factor = _feedback[0];
    GetScaleFromScalingTransfo(t, factor);
    _feedback[0] = factor;
  } else {
    // The whole vector is summed, not its length, so that moving back cancels out and the sum can
    // be projected on the handle's direction later.
    const QORMathVector& v = t.GetVector();
    _feedback[0] += v.GetX();
    _feedback[1] += v.GetY();
    _feedback[2] += v.GetZ();
  }
}

// Answers whether the manipulated handle turns, and about which line, from a memo that this const
// method refreshes itself.
bool QOR3DAppCtlRobotBase::IsBasicRotation(double& angle, QORMathLine& line) const {
  if (!_basicTransformation) return false;
  // A byte comparison only makes sense without padding or further members, which the size of
  // exactly twelve doubles ensures.
  static_assert(std::is_trivially_copyable_v<QORMathTransformation> &&
                    sizeof(QORMathTransformation) == 12 * sizeof(double),
                "a transformation is compared as its twelve coefficients");
  BasicRotationMemo& memo = _basicRotation;
  // The memo is checked against the coefficients themselves, so code that changes
  // *_basicTransformation has nothing to invalidate.
  if (!memo.kept || std::memcmp(&memo.of, _basicTransformation.get(), sizeof(QORMathTransformation)) != 0) {
    memo.of = *_basicTransformation;
    memo.rotation = _basicTransformation->IsRotation(memo.angle, memo.line, 0.0);
    memo.kept = true;
  }
  // As IsRotation does, a transformation that is no rotation leaves angle and line as they were.
  if (!memo.rotation) return false;
  angle = memo.angle;
  line = memo.line;
  return true;
}

void QOR3DAppCtlRobotBase::ApplyTransfo(QORV3DManipulationEventArgs* args, const unsigned char& move) {
  if (!args) return;
  const QORMathTransformation t = args->GetTransformation();
  // With move at zero the robot stays in place and only the feedback counts the transformation.
  if (move) TransformPosition(t, 1);
  AccumulateFeedback(t);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "FeedbackValue");
}

double QOR3DAppCtlRobotBase::GetFeedbackValue() {
  // Rounds to three decimals: 12.34567 becomes 12346.17 before floor and 12.346 after it.
  return std::floor(GetExactFeedbackValue() * 1000.0 + 0.5) / 1000.0;
}

double QOR3DAppCtlRobotBase::GetExactFeedbackValue() const {
  if (!_basicTransformation) return 0.0;
  double v = 0.0;
  double angle = 0.0;
  QORMathLine line;
  if (IsBasicRotation(angle, line)) {
    v = std::sqrt(_feedback[0] * _feedback[0] + _feedback[1] * _feedback[1] + _feedback[2] * _feedback[2]);
  } else if (!_scaleMode) {
    // Projects the summed move on the handle's direction: a sum of (3, 4, 0) along (1, 0, 0) reads
    // 3, and a move against the direction reads negative. The result is a true length only if that
    // vector has unit length.
    v = QORMathVector(_feedback[0], _feedback[1], _feedback[2]) * _basicTransformation->GetVector();
  } else {
    v = _feedback[0];
  }
  return v;
}

void QOR3DAppCtlRobotBase::SetFeedbackValue(double value) {
  // A typed value that is not a finite number would move the robot to nowhere: refused.
  if (!std::isfinite(value) || value == GetFeedbackValue()) return;
  // During a drag the begin notification has already gone out, so a value typed then is applied
  // without a second pair of notifications.
  const bool wasDragging = _dragging;
  if (!wasDragging) SetBeginFeedbackManipulation(false);
  ApplyGlobalLengthValue(value);
  if (!wasDragging) SetEndFeedbackManipulation();
}

void QOR3DAppCtlRobotBase::SetBeginFeedbackManipulation(bool dragging) {
  // Sent before _dragging changes, so receivers still see the earlier state; the end counterpart
  // keeps the same order.
  SendRobotNotification(GetBeginManipulationNotification());
  _dragging = dragging;
}

void QOR3DAppCtlRobotBase::SetEndFeedbackManipulation() {
  SendRobotNotification(GetEndManipulationNotification());
  _dragging = false;
}

void QOR3DAppCtlRobotBase::ApplyGlobalLengthValue(const double& value) {
  if (!_basicTransformation) return;
  // Measured from the value as accumulated: from the rounded one shown, the move would fall
  // short of the typed value by the rounding.
  const double current = GetExactFeedbackValue();
  QORMathTransformation t;
  QORSYPEvent* event = nullptr;
  double angle = 0.0;
  QORMathLine line;
  const bool rotation = _basicTransformation->IsRotation(angle, line, 0.0);
  if (rotation) {
    // Only the difference is turned: from 30 to a typed 45 the robot rotates by 15 degrees,
    // converted to radians, about the handle's line.
    t = QORMathTransformation((value - current) * QORDegreeToRadian, line);
    event = QORV3DCtlHandleRotation::Rotate();
  } else {
    QORMathVector d = _basicTransformation->GetVector();
    // A handle without a direction of its own falls back on the move accumulated so far. If that
    // is zero too there is no direction to follow, and the value is dropped.
    if (d.Norm() == 0.0) d = QORMathVector(_feedback[0], _feedback[1], _feedback[2]);
    if (d.Norm() == 0.0) return;
    d.Normalize();
    if (_scaleMode) {
      // A scale takes the typed value itself as its factor, whereas a translation covers the
      // difference: from 12 to 20 it moves 8 along d.
      GetScalingTransformation(d, value, t);
      event = QORV3DCtlHandleScale::Scale();
    } else {
      t = QORMathTransformation(d * (value - current));
      event = QORV3DCtlHandleTranslation::Translate();
    }
  }
  if (!event) return;
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  // Stands in for a mouse manipulation so that a typed value runs through the same handlers; no
  // pointer is involved, so position and directions are fixed values.
  QORV3DManipulationEventArgs* args =
      new QORV3DManipulationEventArgs(event, 0, viewer ? viewer->GetVizViewer() : nullptr, QORMathPoint2Df(0, 0),
                                      QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0), QORMathVector(1, 0, 0), nullptr,
                                      0, t, 1);
  // The field is set directly because SetShowSpinnerFeedback would release the very widget the
  // value may come from. While it is false, UpdateFeedbackLabel returns early and leaves the
  // widget alone.
  const bool showSpinner = _showSpinnerFeedback;
  _showSpinnerFeedback = false;
  _applyMouseWarp = false;
  if (rotation)
    HandleRotate(nullptr, args);
  else if (_scaleMode)
    HandleScaleCore(t, args);
  else
    HandleTranslate(nullptr, args);
  _applyMouseWarp = true;
  _showSpinnerFeedback = showSpinner;
  // Gives up the reference held since new.
  args->Release();
}

// ---------------------------------------------------------------------------------------------
// The feedback widget: made on demand, bound to FeedbackValue, placed beside the origin.

QOR3DAppRobotFeedbackWidget* QOR3DAppCtlRobotBase::FeedbackWidget() const {
  // The cast is unchecked, so _feedbackWidget may hold only a QOR3DAppRobotFeedbackWidget or null.
  return static_cast<QOR3DAppRobotFeedbackWidget*>(_feedbackWidget);
}

QORVidCtl* QOR3DAppCtlRobotBase::GetFeedbackWidget() const { return FeedbackWidget(); }

void QOR3DAppCtlRobotBase::ReleaseFeedbackWidget(bool hide) {
  QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget();
  if (!widget) return;
  // Cleared first, so anything that hiding or disconnecting sets off finds no widget on the robot.
  _feedbackWidget = nullptr;
  if (hide) widget->SetVisibleFlag(0);
  // The widget lives on until the end of the transaction: it must reach the robot no more.
  widget->DetachRobot();
  QORBaseUnknown* self = GetImpl();
  // The value is bound in both directions, so both connections have to go. Both increments are
  // disconnected too, whichever was in use.
  QORSYP::Disconnect(self, "FeedbackValue", widget, "FeedbackValue");
  QORSYP::Disconnect(widget, "FeedbackValue", self, "FeedbackValue");
  QORSYP::Disconnect(self, "RotationIncrement", widget, "SingleStepValue");
  QORSYP::Disconnect(self, "TranslationIncrement", widget, "SingleStepValue");
  widget->RequestDelayedDestruction();
}

void QOR3DAppCtlRobotBase::UpdateFeedbackLabel(const unsigned char& place) {
  // _updateFeedbackWidget suppresses a single update: the skipped call sets it back to true, and
  // the next one goes through.
  if (!_showSpinnerFeedback || !_updateFeedbackWidget || !GetVisibleFlag()) {
    _updateFeedbackWidget = true;
    _feedbackReshowPending = false;
    return;
  }
  QORBaseUnknown* self = GetImpl();
  if (!_feedbackWidget) {
    QOR3DAppRobotFeedbackWidget* created = QOR3DAppRobotFeedbackWidget::Create(this);
    _feedbackWidget = created;
    QORSYP::Connect(self, "FeedbackValue", created, "FeedbackValue", 1);
    QORSYP::Connect(created, "FeedbackValue", self, "FeedbackValue", 0);
  }
  QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget();

  // 0 means no increment bound, 1 the rotation increment and 2 the translation increment, which
  // also serves scaling. Outside step mode it stays 0.
  int wanted = 0;
  if (widget && _basicTransformation && _stepMode) wanted = _basicTransformation->IsRotation(0.0) ? 1 : 2;
  // Rebinding happens only on a change, so repeated calls during a drag do not pile up
  // connections. The old one is removed first, as two increments would otherwise drive the same
  // SingleStepValue.
  if (wanted != _incrementBinding) {
    if (widget && _incrementBinding == 1) QORSYP::Disconnect(self, "RotationIncrement", widget, "SingleStepValue");
    if (widget && _incrementBinding == 2) QORSYP::Disconnect(self, "TranslationIncrement", widget, "SingleStepValue");
    _incrementBinding = wanted;
    if (widget) {
      if (!_stepMode)
        widget->ResetSingleStepValue();
      else if (wanted == 1)
        QORSYP::Connect(self, "RotationIncrement", widget, "SingleStepValue", 1);
      else if (wanted == 2)
        QORSYP::Connect(self, "TranslationIncrement", widget, "SingleStepValue", 1);
    }
  }

  // Without placing, the call ends once the bindings are up to date.
  if (!widget || !place) {
    _feedbackReshowPending = false;
    return;
  }
  const QORMathPoint& anchor = GetLay3DConstraints().GetAxis().GetOrigin();
  QORMathPoint2Df connection(60.0f, -60.0f);
  QORViewpoint* viewpoint = GetViewpoint();
  QORViewer* viewer = viewpoint ? viewpoint->GetViewer() : nullptr;
  QORVizViewer* vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
  if (vizViewer) {
    const QORSupport& support = viewer->GetSupport();
    // With a ratio of 0.5 and 0.01 for the support unit, the offset (60, -60) becomes (0.3, -0.6).
    // Without a viz viewer it stays unscaled.
    connection = QORMathPoint2Df(connection.GetX() * support.GetRatioWH() * support.GetMMInSupportUnit(),
                                 connection.GetY() * support.GetMMInSupportUnit());
  }
  QORSmartPtr<QORVidLay2DSyncToViewpointConstraints> constraints =
      QORSmartPtr<QORVidLay2DSyncToViewpointConstraints>::Adopt(new QORVidLay2DSyncToViewpointConstraints());
  constraints->SetAnchorPoint(QORMathPointf(static_cast<float>(anchor.GetX()), static_cast<float>(anchor.GetY()),
                                            static_cast<float>(anchor.GetZ())));
  constraints->SetConnectionPoint(connection);
  QORVidAddWidgetSyncWithViewpoint(widget, constraints.Get(), vizViewer);
  // Passing through 0 makes the following 1 a real change even for a widget that is already
  // visible.
  if (_feedbackReshowPending || widget->GetDragging()) widget->SetVisibleFlag(0);
  widget->SetVisibleFlag(1);
  _feedbackReshowPending = false;
}

void QOR3DAppCtlRobotBase::EnableFeedbackWidget(bool enable) {
  if (enable) {
    // Enabling starts from a fresh widget each time. Its FeedbackValue is not connected here;
    // SetFeedbackValueToWidget can push values to it.
    ReleaseFeedbackWidget(true);
    _feedbackWidget = QOR3DAppRobotFeedbackWidget::Create(this);
  }
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) {
    widget->SetDragging(enable);
    widget->SetEnabledByClient(enable);
    if (!enable) {
      // The widget is put back in order before the release, which detaches it from the robot.
      widget->SetMouseCursorOffset(QORMathVector2Df(1.0f, -1.0f));
      ReleaseFeedbackWidget(true);
    }
  }
}

void QOR3DAppCtlRobotBase::EnableIncrementWidget(bool show) {
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetModifyIncrement(show);
}

void QOR3DAppCtlRobotBase::ResetFeedbackWidget() {
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) {
    widget->SetDragging(false);
    widget->SetEnabledByClient(false);
    widget->SetMouseCursorOffset(QORMathVector2Df(1.0f, -1.0f));
    ReleaseFeedbackWidget(true);
  }
  // The object is overwritten, not replaced, so the pointer stays valid for the code that tests
  // it; IsBasicRotation notices the new coefficients by itself.
  if (_basicTransformation) *_basicTransformation = QORMathTransformation();
  // Lets the next UpdateFeedbackLabel in step mode see a change and bind the increment to the new
  // widget.
  _incrementBinding = 0;
}

void QOR3DAppCtlRobotBase::SetFeedbackValueToWidget(double value) {
  if (QOR3DAppRobotFeedbackWidget* widget = FeedbackWidget()) widget->SetFeedbackValue(value);
}

void QOR3DAppCtlRobotBase::ModifyIncrementByFeedbackWidget(QORSYPEventArgs*) {
  // The arguments are not used; the father only learns that a change of increment was asked for.
  SendRobotNotification(new QOR3DAppCtlRobotModifyIncrement());
}
