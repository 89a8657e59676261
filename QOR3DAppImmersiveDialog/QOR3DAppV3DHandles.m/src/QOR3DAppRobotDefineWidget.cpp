// The robot settings widget: its properties backed by the navigation settings, the mouse-warp slider, the robot bindings, its panel's handlers, and its meta-class builder.
#include "QOR3DAppRobotDefineWidget.h"

#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppVNavSettings.h"
#include "QORISYPIntrospectable.h"
#include "QORSYP.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventArgs.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSysSettingRepository.h"
#include "QORVidCtlDoubleSpinBox.h"
#include "QORVidCtlSlider2.h"

#include <algorithm>
#include <cmath>

// Keeps the robot options in step between the stored settings, the panel and a bound robot. A
// panel edit goes to a setter, which skips an equal value, stores the new one, saves it while
// _persist is on and dispatches the property. SettingsChangedCB brings changes made elsewhere back
// into the fields, with _persist off around the setters it calls so that a read is not written
// back. The mouse warp also has a logarithmic slider, and _sliderSync and _sliderMoved stop the
// two from driving each other in a loop.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppRobotDefineWidget, QORVidCtl)

namespace {
typedef QOR3DAppVNavSettings S;

// 100 x log10 of a warp, truncated; 0 for a warp that has no logarithm (an unreadable setting).
int SliderOf(double warp) {
  // Written as a negation so that NaN, for which each comparison is false, is caught as well.
  if (!(warp > 0.0) || !std::isfinite(warp)) return 0;
  // A warp of 1 gives 0, 250 gives 239 and 10000 gives 400. A warp below 1 gives a negative
  // number, 0.5 giving -30, so callers that need the slider range must clamp.
  return static_cast<int>(100.0 * std::log10(warp));
}

// The value the user gave a control of the panel: the control that raised the edit, when it is of
// kind Control and holds a finite number.
template <class Control>
bool EditedValue(QORSYPEventArgs* args, double& value) {
  Control* control = args ? QORSysDynamicCast<Control>(args->GetOriginalSource()) : nullptr;
  if (!control || !std::isfinite(control->GetValue())) return false;
  value = control->GetValue();
  return true;
}
}  // namespace

QOR3DAppRobotDefineWidget::QOR3DAppRobotDefineWidget() : QORVidCtl(nullptr, QORString("RobotDefineWidget")) {
  Initialize();
}

QOR3DAppRobotDefineWidget::~QOR3DAppRobotDefineWidget() {
  // Without this the repository could still call a widget that has been destroyed. The repository
  // is asked for again because it may be null.
  if (_settingsCallback > 0)
    if (QORSysSettingRepository* repository = S::GetRepository()) RemoveCallback(repository, _settingsCallback);
  _settingsCallback = 0;
}

// The constructor has already read the settings, so the bindings start from loaded values. A null
// robot gives a widget with no bindings.
QOR3DAppRobotDefineWidget* QOR3DAppRobotDefineWidget::CreateWidget(QOR3DAppCtlRobotBase* robot) {
  QOR3DAppRobotDefineWidget* widget = new QOR3DAppRobotDefineWidget();
  ConnectRobot(robot, widget);
  return widget;
}

void QOR3DAppRobotDefineWidget::Dispatch(const char* property) {
  QORSYPIntrospectableAdapter::DispatchModifyPropertyOn(this, property, "QOR3DAppRobotDefineWidget", __LINE__);
}

QORString QOR3DAppRobotDefineWidget::GetResourceFilename(int level) const {
  // Level 0 is this class and each higher level goes one class up: level 2 here is level 1 for the
  // base.
  if (level > 0) return QORVidCtl::GetResourceFilename(level - 1);
  return QORString("QOR3DAppRobotDefineWidget");
}

void QOR3DAppRobotDefineWidget::Initialize() {
  SetUserResizeFlag(1);
  // Read straight into the fields, so the setters called next find these values equal and stop.
  // The exception is a warp outside 1 to 10000, which SetMouseWarp clamps and writes.
  _translationIncrement = S::ReadDouble(S::StepTranslationValue);
  _rotationIncrement = S::ReadDouble(S::StepRotationValue);
  _mouseWarp = S::ReadDouble(S::MouseWarp);
  SetSculptValuesFromSettings();
  if (_settingsCallback == 0)
    if (QORSysSettingRepository* repository = S::GetRepository())
      _settingsCallback =
          AddCallback(repository, QORSysSettingRepository_Updated, &QOR3DAppRobotDefineWidget::SettingsChangedCB);
  // What is missing is reported by the loader; the widget's settings work without their panel.
  // The panel opens with its slider on the warp; the slider has not moved for all that.
  QORSYP::LoadResources(this);
  // Comes after the resources are loaded because it looks up the slider control in the panel by
  // name.
  MouseWarpSliderMovedTo(std::clamp(SliderOf(_mouseWarp), 0, 400));
}

void QOR3DAppRobotDefineWidget::MouseWarpSliderMovedTo(int slider) {
  // Stored before the dispatch, so that whoever reads the property in response gets the new
  // position.
  _mouseWarpSlider = slider;
  Dispatch("MouseWarpSlider");
  // Setting the slider is not the user's move: it raises no edit, so the warp is not written back.
  if (auto* shown = QORSysDynamicCast<QORVidCtlSlider2>(TryRetrieveSypNamedObject("MouseWarpSlider")))
    shown->SetValue(slider);
}

void QOR3DAppRobotDefineWidget::TranslationIncrementEdited(QORBaseUnknown*, QORSYPEventArgs* args) {
  double value = 0.0;
  if (EditedValue<QORVidCtlDoubleSpinBox>(args, value)) SetTranslationIncrement(value);
}

void QOR3DAppRobotDefineWidget::RotationIncrementEdited(QORBaseUnknown*, QORSYPEventArgs* args) {
  double value = 0.0;
  if (EditedValue<QORVidCtlDoubleSpinBox>(args, value)) SetRotationIncrement(value);
}

void QOR3DAppRobotDefineWidget::MouseWarpEdited(QORBaseUnknown*, QORSYPEventArgs* args) {
  double value = 0.0;
  if (EditedValue<QORVidCtlDoubleSpinBox>(args, value)) SetMouseWarp(value);
}

void QOR3DAppRobotDefineWidget::MouseWarpSliderMoved(QORBaseUnknown*, QORSYPEventArgs* args) {
  double value = 0.0;
  if (!EditedValue<QORVidCtlSlider2>(args, value)) return;
  // Clamped before rounding, so lround gets a number between 0 and 400; 169.6 becomes 170.
  SetMouseWarpSlider(static_cast<int>(std::lround(std::clamp(value, 0.0, 400.0))));
}

void QOR3DAppRobotDefineWidget::SetSculptValuesFromSettings() {
  // With the flag off the setters neither write to the settings nor apply their range checks, so a
  // stored value is shown as it is. SetMouseWarp is the exception: it clamps and writes whatever
  // the flag.
  _persist = 0;
  _stepMode = S::ReadInt(S::StepMode) == 1 ? 1 : 0;
  SetTranslationIncrement(S::ReadDouble(S::StepTranslationValue));
  SetRotationIncrement(S::ReadDouble(S::StepRotationValue));
  SetShowSpinnerFeedback(S::ReadInt(S::RobotDynamicMeasurement) == 1 ? 1 : 0);
  SetMouseWarp(S::ReadDouble(S::MouseWarp));
  SetRemoteManipulationMode(S::ReadInt(S::RobotRemoteMode));
  SetDynamicAxis(S::ReadInt(S::RobotDynamicAxes));
  SetPreviousDynamicAxis(_dynamicAxis);
  SetBoundingSphereRadiusInMM(S::ReadInt(S::RobotSize));
  _persist = 1;
}

void QOR3DAppRobotDefineWidget::SettingsChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                  QORCallback) {
  // The widget may be let go by a binding below: it lives until the update is done.
  QORSmartPtr<QOR3DAppRobotDefineWidget> self(this);
  _spinnerFeedback = S::ReadInt(S::RobotDynamicMeasurement) != 0 ? 1 : 0;
  const double warp = S::ReadDouble(S::MouseWarp);
  _stepMode = S::ReadInt(S::StepMode) == 1 ? 1 : 0;
  const int slider = SliderOf(warp);
  if (slider != _mouseWarpSlider) MouseWarpSliderMovedTo(slider);
  // Writing here would save the settings from within their own update.
  _persist = 0;
  SetTranslationIncrement(S::ReadDouble(S::StepTranslationValue));
  SetRotationIncrement(S::ReadDouble(S::StepRotationValue));
  _persist = 1;
  Dispatch("ShowSpinnerFeedback");
  // The new warp is not stored in the field here: GetMouseWarp rereads the setting when the
  // property is asked for.
  Dispatch("MouseWarp");
  Dispatch("StepMode");
  const int remote = S::ReadInt(S::RobotRemoteMode);
  if (_remoteManipulationMode != remote) {
    _remoteManipulationMode = remote;
    Dispatch("RemoteManipulationMode");
  }
  const int axes = S::ReadInt(S::RobotDynamicAxes);
  // Axis 3 lives in the widget only and is not written to the settings, so an update must not
  // replace it: with 3 in the field and 1 in the settings, 3 stays.
  if (_dynamicAxis != 3 && _dynamicAxis != axes) {
    _dynamicAxis = axes;
    Dispatch("DynamicAxis");
  }
  if (_previousDynamicAxis != _dynamicAxis) {
    _previousDynamicAxis = _dynamicAxis;
    Dispatch("PreviousDynamicAxis");
  }
  const int size = S::ReadInt(S::RobotSize);
  if (_boundingSphereRadius != size) {
    _boundingSphereRadius = size;
    Dispatch("BoundingSphereRadiusInMM");
  }
}

void QOR3DAppRobotDefineWidget::SetTranslationIncrement(double increment) {
  if (increment == _translationIncrement) return;
  // Set before the save, so that the settings update it causes reads the same number, finds it
  // equal and stops instead of dispatching a second time.
  _translationIncrement = increment;
  if (_persist) {
    S::WriteDouble(S::StepTranslationValue, increment);
    S::Save();
  }
  Dispatch("TranslationIncrement");
}

// Answers from the setting, not from _rotationIncrement, which serves the setter's comparison.
double QOR3DAppRobotDefineWidget::GetRotationIncrement() const { return S::ReadDouble(S::StepRotationValue); }

void QOR3DAppRobotDefineWidget::SetRotationIncrement(double increment) {
  if (increment == _rotationIncrement) return;
  _rotationIncrement = increment;
  if (_persist) {
    S::WriteDouble(S::StepRotationValue, increment);
    S::Save();
  }
  Dispatch("RotationIncrement");
}

double QOR3DAppRobotDefineWidget::GetMouseWarp() {
  _mouseWarp = S::ReadDouble(S::MouseWarp);
  return _mouseWarp;
}

void QOR3DAppRobotDefineWidget::SetMouseWarp(const double& warp) {
  if (std::isnan(warp)) return;
  // The limits match the slider: 1 is position 0 and 10000 is position 400.
  const double x = std::clamp(warp, 1.0, 10000.0);
  if (x == _mouseWarp) return;
  // While this is set, a slider change that comes back through SetMouseWarpSlider is only shown.
  // Without it a warp of 250 would move the slider to 239, and 239 would turn the warp into about
  // 245.5. When _sliderMoved is already set, the slider follows through SettingsChangedCB on the
  // save instead.
  _sliderSync = 1;
  if (!_sliderMoved) {
    const int s = std::clamp(SliderOf(x), 0, 400);
    if (s != _mouseWarpSlider) {
      _sliderMoved = 1;
      MouseWarpSliderMovedTo(s);
    }
    _sliderSync = 0;
  }
  // Whatever the persist flag: the warp the user sees is the setting. The field follows at once,
  // so that a later warp is compared with the one written, not with an older read.
  S::WriteDouble(S::MouseWarp, x);
  _mouseWarp = x;
  S::Save();
  Dispatch("MouseWarp");
  // The save's update has mirrored the warp into the slider by now; a flag left set would swallow
  // the user's next slider move, and every other step of a drag with it.
  _sliderSync = 0;
}

int QOR3DAppRobotDefineWidget::GetStepMode() {
  _stepMode = S::ReadInt(S::StepMode) == 1 ? 1 : 0;
  return _stepMode;
}

void QOR3DAppRobotDefineWidget::SetStepMode(unsigned char stepMode) {
  const unsigned char mode = stepMode ? 1 : 0;
  // While settings are being loaded only the field changes, with no write and no dispatch.
  if (!_persist) {
    _stepMode = mode;
    return;
  }
  // The getter reads the setting, so the setting is what a bound robot is given.
  if (mode == GetStepMode()) return;
  _stepMode = mode;
  S::WriteInt(S::StepMode, mode);
  S::Save();
  Dispatch("StepMode");
}

void QOR3DAppRobotDefineWidget::SetMouseWarpSlider(const int& slider) {
  const int s = std::clamp(slider, 0, 400);
  if (s != _mouseWarpSlider) {
    _sliderMoved = 1;
    // Read before the slider is dispatched, since that can lead to code that changes the flag.
    // When the move is the user's, 250 becomes a warp of 10 to the power 2.5, about 316; when it
    // only mirrors a warp, the warp is left alone.
    const bool apply = !_sliderSync;
    MouseWarpSliderMovedTo(s);
    if (apply) SetMouseWarp(std::pow(10.0, s / 100.0));
  }
  _sliderSync = 0;
}

void QOR3DAppRobotDefineWidget::ChangeMouseWarp(int delta, unsigned char sliderStep) {
  if (sliderStep) {
    SetMouseWarpSlider(std::clamp(_mouseWarpSlider + delta, 0, 400));
    return;
  }
  // Steps through the powers 1, 10, 100, 1000 and 10000, wrapping at both ends. From 250, +1
  // floors to 2 and gives 1000, while -1 ceils to 3 and gives 100. From 10000, +1 makes v 10, and
  // 10 % 5 is 0, so the warp is 1; from 1, -1 gives 4, so 10000. Adding 5 keeps the remainder from
  // going negative on a step of -1.
  double w = GetMouseWarp();
  if (!(w > 0.0) || !std::isfinite(w)) w = 1.0;
  const double l = std::log10(w);
  const int k = static_cast<int>(delta < 0 ? std::ceil(l) : std::floor(l));
  const int v = k + 5 + delta;
  SetMouseWarp(std::pow(10.0, v % 5));
}

void QOR3DAppRobotDefineWidget::SetShowSpinnerFeedback(unsigned char show) {
  if (show == _spinnerFeedback) return;
  _spinnerFeedback = show;
  if (_persist) {
    S::WriteInt(S::RobotDynamicMeasurement, show);
    S::Save();
  }
  Dispatch("ShowSpinnerFeedback");
}

void QOR3DAppRobotDefineWidget::SetRemoteManipulationMode(int mode) {
  // Modes outside 0 to 2 are ignored, not clamped, but only while persisting; a mode read from the
  // settings is taken as it is.
  if (mode == _remoteManipulationMode || (_persist && (mode < 0 || mode > 2))) return;
  _remoteManipulationMode = mode;
  if (_persist) {
    S::WriteInt(S::RobotRemoteMode, mode);
    S::Save();
  }
  Dispatch("RemoteManipulationMode");
}

void QOR3DAppRobotDefineWidget::SetDynamicAxis(int axis) {
  if (axis == _dynamicAxis || (_persist && (axis < 0 || axis > 3))) return;
  _dynamicAxis = axis;
  // Axis 3 is accepted and dispatched but not saved, so the settings keep the last axis from 0 to
  // 2.
  if (_persist && axis != 3) {
    S::WriteInt(S::RobotDynamicAxes, axis);
    S::Save();
  }
  Dispatch("DynamicAxis");
}

// Has no setting of its own; a load or a settings update makes it equal to the current axis.
void QOR3DAppRobotDefineWidget::SetPreviousDynamicAxis(int axis) {
  if (axis == _previousDynamicAxis) return;
  _previousDynamicAxis = axis;
  Dispatch("PreviousDynamicAxis");
}

void QOR3DAppRobotDefineWidget::SetBoundingSphereRadiusInMM(int radius) {
  // A radius outside 15 to 35 is refused, not clamped: asking for 40 while at 20 leaves 20.
  if (radius == _boundingSphereRadius || (_persist && (radius < 15 || radius > 35))) return;
  _boundingSphereRadius = radius;
  if (_persist) {
    S::WriteInt(S::RobotSize, radius);
    S::Save();
  }
  Dispatch("BoundingSphereRadiusInMM");
}

void QOR3DAppRobotDefineWidget::SetRobotSizeType(int type) {
  if (type == _robotSizeType) return;
  _robotSizeType = type;
  Dispatch("RobotSizeType");
}

void QOR3DAppRobotDefineWidget::SetUserResizeFlag(unsigned char flag) {
  if (flag == _userResizeFlag) return;
  _userResizeFlag = flag;
  Dispatch("UserResizeFlag");
}

namespace {
// The sixteen bindings, in order: first object (W the widget, R the robot), property, flag.
struct QOR3DAppRobotBinding {
  bool widgetFirst;
  const char* property;
  int flag;
};
// The rows are connected in this order. Some properties are bound both ways, such as DynamicAxis,
// widget first and then robot first; RotationIncrement, ShowSpinnerFeedback, StepMode and
// MouseWarp are bound only with the widget first.
const QOR3DAppRobotBinding kBindings[] = {
    {true, "TranslationIncrement", 1},      {false, "TranslationIncrement", 1},   {true, "RotationIncrement", 1},
    {true, "ShowSpinnerFeedback", 1},       {true, "StepMode", 1},                {true, "RemoteManipulationMode", 1},
    {false, "RemoteManipulationMode", 0},   {true, "DynamicAxis", 1},             {false, "DynamicAxis", 0},
    {true, "PreviousDynamicAxis", 1},       {false, "PreviousDynamicAxis", 0},    {true, "BoundingSphereRadiusInMM", 1},
    {false, "BoundingSphereRadiusInMM", 0}, {false, "UserResizeFlag", 1},         {true, "UserResizeFlag", 0},
    {true, "MouseWarp", 1},
};
}  // namespace

void QOR3DAppRobotDefineWidget::ConnectRobot(QOR3DAppCtlRobotBase* robot, QOR3DAppRobotDefineWidget* widget) {
  if (!robot || !widget || !QORISYPIntrospectable_var(static_cast<QORBaseUnknown*>(robot))) return;
  QORBaseUnknown* r = robot->GetImpl();
  for (const QOR3DAppRobotBinding& b : kBindings) {
    if (b.widgetFirst)
      QORSYP::Connect(widget, b.property, r, b.property, b.flag);
    else
      QORSYP::Connect(r, b.property, widget, b.property, b.flag);
  }
}

// Unlike the static form, this reloads the settings once the bindings exist, so that values which
// change are dispatched with the robot already connected. The reload happens even when the robot
// is null.
void QOR3DAppRobotDefineWidget::ConnectRobot(QOR3DAppCtlRobotBase* robot) {
  ConnectRobot(robot, this);
  SetSculptValuesFromSettings();
}

// Walks the same table with the same ends in the same order as ConnectRobot, so each binding made
// there is matched here; a new row in the table is covered by both.
void QOR3DAppRobotDefineWidget::DisconnectRobot(QOR3DAppCtlRobotBase* robot) {
  if (!robot || !QORISYPIntrospectable_var(static_cast<QORBaseUnknown*>(robot))) return;
  QORBaseUnknown* r = robot->GetImpl();
  for (const QOR3DAppRobotBinding& b : kBindings) {
    if (b.widgetFirst)
      QORSYP::Disconnect(this, b.property, r, b.property);
    else
      QORSYP::Disconnect(r, b.property, this, b.property);
  }
}

// The names here must match the strings passed to Dispatch and those in kBindings.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppRobotDefineWidget)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppRobotDefineWidget, TranslationIncrement, double)
  QOR_SYP_PROPERTY(QOR3DAppRobotDefineWidget, RotationIncrement, double)
  QOR_SYP_PROPERTY(QOR3DAppRobotDefineWidget, MouseWarp, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QOR3DAppRobotDefineWidget, StepMode)
  QOR_SYP_PROPERTY_INT(QOR3DAppRobotDefineWidget, MouseWarpSlider)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppRobotDefineWidget, ShowSpinnerFeedback)
  QOR_SYP_PROPERTY_INT(QOR3DAppRobotDefineWidget, RemoteManipulationMode)
  QOR_SYP_PROPERTY_INT(QOR3DAppRobotDefineWidget, DynamicAxis)
  QOR_SYP_PROPERTY_INT(QOR3DAppRobotDefineWidget, PreviousDynamicAxis)
  QOR_SYP_PROPERTY_INT(QOR3DAppRobotDefineWidget, BoundingSphereRadiusInMM)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppRobotDefineWidget, UserResizeFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppRobotDefineWidget, TranslationIncrementEdited, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppRobotDefineWidget, RotationIncrementEdited, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppRobotDefineWidget, MouseWarpEdited, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppRobotDefineWidget, MouseWarpSliderMoved, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppRobotDefineWidget), "QORVidCtl")

QOR3DAPP_REGISTER_BUILDER(QOR3DAppRobotDefineWidget)
