// The robot's feedback widget: its value and text, the spin buttons turned into one manipulation, the increment field, and its meta-class builder.
#include "QOR3DAppRobotFeedbackWidget.h"

#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QORMathConstants.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPMetaClass.h"
#include "QORV3DMathBoxing.h"
#include "QORVidCtlAbstractSpinBox.h"
#include "QORVidCtlLineEditor.h"

#include <cmath>
#include <cstdint>

// Holds the amount shown beside a robot and passes edits of it on. The setters store new state
// before announcing it through Dispatch, so a listener reads the new value. HandleEvent tracks the
// spin button, and SetFeedbackValue uses that state to choose between waiting for the release and
// opening a manipulation on the robot. GetSpinner and SetModifyIncrement attach return-pressed
// handlers, which the destructor takes off again. Each call to the robot sits behind a null test,
// because DetachRobot clears the pointer while the widget lives on.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppRobotFeedbackWidget, QORVidCtl)

QOR3DAppRobotFeedbackWidget::QOR3DAppRobotFeedbackWidget(QOR3DAppCtlRobotBase* robot)
    : QORVidCtl(nullptr, QORString("RobotFeedbackWidget")), _robot(robot) {
  // Copied straight into the field, so the increment is neither sent back to the robot nor
  // announced. Without a robot the default of 5.0 stays.
  if (robot) _translationIncrement = robot->GetTranslationIncrement();
}

// The handlers were made for this widget, so an editor that outlives it must not keep them. A spin
// box or editor that is already gone yields null from its weak reference and needs no removal.
QOR3DAppRobotFeedbackWidget::~QOR3DAppRobotFeedbackWidget() {
  if (QORVidCtlDoubleSpinBox* spinner = _spinner.Peek())
    if (_spinnerReturnHandler && spinner->GetLineEditor())
      spinner->GetLineEditor()->RemoveHandler(QORVidCtlLineEditor::ReturnPressed(), _spinnerReturnHandler.Get());
  if (QORVidCtlLineEditor* editor = _incrementLineEditor.Peek())
    if (_incrementReturnHandler) editor->RemoveHandler(QORVidCtlLineEditor::ReturnPressed(), _incrementReturnHandler.Get());
}

QOR3DAppRobotFeedbackWidget* QOR3DAppRobotFeedbackWidget::Create(QOR3DAppCtlRobotBase* robot) {
  QOR3DAppRobotFeedbackWidget* widget = new QOR3DAppRobotFeedbackWidget(robot);
  widget->SetCustomStyle("QOR3DAppV3DHandles.QORSYPStyle", "Default", "");
  return widget;
}

void QOR3DAppRobotFeedbackWidget::Dispatch(const char* property) {
  QORSYPIntrospectableAdapter::DispatchModifyPropertyOn(this, property, "QOR3DAppRobotFeedbackWidget", __LINE__);
}

QORUnicodeString QOR3DAppRobotFeedbackWidget::GetFeedbackText() const {
  const double v = _feedbackValue;
  const double a = std::fabs(v);
  // The factor shrinks as the value grows, so that below ten million the scaled count stays within
  // about 100 million and fits an int. For example 12.34567 is scaled to 12345.67, rounded to
  // 12346 and divided back to 12.346.
  const double m = a < 100000.0 ? 1000.0 : a < 1000000.0 ? 100.0 : a < 10000000.0 ? 10.0 : 1.0;
  // Counts beyond 32 bits have no text of their own: they are shown at the nearest bound.
  const double scaled = std::floor(v * m + 0.5);
  // Casting NaN or an out-of-range double to int is undefined behaviour, so the bounding has to
  // come before the cast.
  const double bounded = std::isnan(scaled) ? 0.0 : std::fmax(std::fmin(scaled, INT32_MAX), INT32_MIN);
  const int n = static_cast<int>(bounded);
  return QORUnicodeString::BuildFromNum(n / m, "%g");
}

void QOR3DAppRobotFeedbackWidget::SetFeedbackValue(double value) {
  // An equal value stops here, which also ends the echo when a two-way binding hands the same
  // value back.
  if (!std::isfinite(value) || value == _feedbackValue) return;
  if (_spinButtonHeld) {
    if (!_hasPendingValue) {
      // The first step of a held button may be a single click: it waits for the release.
      _pendingValue = value;
      _hasPendingValue = true;
      return;
    }
    // A second step: the button is held for a run of steps, one manipulation from here on.
    _spinButtonHeld = false;
    // With both flags down, further steps skip this block and apply at once. From 10 with the
    // button held, 11 waits; when 12 arrives the manipulation opens, then 11 and 12 are announced
    // in turn.
    _hasPendingValue = false;
    if (_robot) _robot->SetBeginFeedbackManipulation(true);
    _feedbackValue = _pendingValue;
    Dispatch("FeedbackText");
    Dispatch("FeedbackValue");
    // A second step equal to the waiting one has just been applied and is not announced twice.
    if (value == _feedbackValue) return;
  }
  _feedbackValue = value;
  Dispatch("FeedbackText");
  Dispatch("FeedbackValue");
}

void QOR3DAppRobotFeedbackWidget::SetTranslationIncrement(double increment) {
  if (increment == _translationIncrement) return;
  _translationIncrement = increment;
  if (_robot) _robot->SetTranslationIncrement(increment);
  Dispatch("TranslationIncrement");
}

void QOR3DAppRobotFeedbackWidget::SetSingleStepValue(double step) {
  // The negated comparison also refuses a step that is NaN, since a comparison with NaN is false.
  if (!(std::fabs(step - _singleStepValue) > QOREpsilon)) return;
  _singleStepValue = step;
  Dispatch("SingleStepValue");
}

void QOR3DAppRobotFeedbackWidget::ResetSingleStepValue() {
  if (_singleStepValue == 1.0 || !(std::fabs(_singleStepValue - 1.0) > QOREpsilon)) return;
  _singleStepValue = 1.0;
  Dispatch("SingleStepValue");
}

QORVidCtlDoubleSpinBox* QOR3DAppRobotFeedbackWidget::FindSpinBox(const char* name) const {
  return QORSysDynamicCast<QORVidCtlDoubleSpinBox>(TryRetrieveSypNamedObject(name));
}

// The name is looked up in the meta-class, so it must match a handler entry in the builder below.
// An unknown name gives a null pointer, and callers then attach nothing.
QORSmartPtr<QORSYPEventHandler> QOR3DAppRobotFeedbackWidget::MakeHandler(const char* name) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForObject(this);
  QORSYPEventHandlerFactory factory = meta ? meta->FindEventHandlerFactory(name) : nullptr;
  return QORSmartPtr<QORSYPEventHandler>::Adopt(factory ? factory(this) : nullptr);
}

QORBaseUnknown* QOR3DAppRobotFeedbackWidget::GetSpinner() {
  // The handler is attached only when the spin box is newly found, so repeated calls do not add it
  // again.
  if (QORVidCtlDoubleSpinBox* cached = _spinner.Peek()) return cached;
  QORVidCtlDoubleSpinBox* spinner = FindSpinBox("Spinner");
  if (!spinner) return nullptr;
  _spinner.Set(spinner);
  _spinnerReturnHandler = MakeHandler("OnReturnPressed");
  if (_spinnerReturnHandler && spinner->GetLineEditor())
    spinner->GetLineEditor()->AddHandler(QORVidCtlLineEditor::ReturnPressed(), _spinnerReturnHandler.Get(),
                                         QORSYPHandledEventsToo);
  return spinner;
}

void QOR3DAppRobotFeedbackWidget::SetDragging(bool dragging) {
  // While the client has enabled the widget, drag changes are ignored and the focus is left alone.
  if (_enabledByClient) return;
  if (dragging != _dragging) {
    _dragging = dragging;
    Dispatch("Dragging");
  }
  // Passing false again still gets past this point, so the field regains focus and selection even
  // when the state did not change.
  if (_dragging) return;
  // Between drags the value field is ready for typing.
  if (QORVidCtlDoubleSpinBox* spinner = QORSysDynamicCast<QORVidCtlDoubleSpinBox>(GetSpinner())) {
    spinner->SetFocus();
    spinner->SelectAll();
  }
}

void QOR3DAppRobotFeedbackWidget::SetModifyIncrement(bool show) {
  if (show == _modifyIncrement) return;
  _modifyIncrement = show;
  QORVidCtlDoubleSpinBox* increment = FindSpinBox("IncrementSpinner");
  QORVidCtlLineEditor* editor = increment ? increment->GetLineEditor() : nullptr;
  if (show) {
    _dragging = false;
    // Clearing this flag lets SetDragging take effect again and makes OnPress do nothing.
    _enabledByClient = false;
    // OnReturnPressed leaves this handler connected, so the next show can find it still set; the
    // test prevents a second registration.
    if (editor && !_incrementReturnHandler) {
      _incrementReturnHandler = MakeHandler("OnReturnPressed");
      if (_incrementReturnHandler) {
        editor->AddHandler(QORVidCtlLineEditor::ReturnPressed(), _incrementReturnHandler.Get(), QORSYPHandledEventsToo);
        _incrementLineEditor.Set(editor);
      }
    }
  } else if (_incrementReturnHandler) {
    // The handler comes off the editor it was added to, not the one just looked up, because a
    // template applied again may have replaced the spin box.
    if (QORVidCtlLineEditor* connected = _incrementLineEditor.Peek())
      connected->RemoveHandler(QORVidCtlLineEditor::ReturnPressed(), _incrementReturnHandler.Get());
    _incrementReturnHandler = nullptr;
    _incrementLineEditor.Reset();
  }
  Dispatch("ModifyIncrement");
}

void QOR3DAppRobotFeedbackWidget::OnPress(QORBaseUnknown*, QORSYPEventArgs* args) {
  if (_enabledByClient && _robot) _robot->ModifyIncrementByFeedbackWidget(args);
}

// Serves both spin boxes. It resets the flag directly instead of calling SetModifyIncrement, so no
// ModifyIncrement notification goes out and the increment handler stays connected for the next
// show.
void QOR3DAppRobotFeedbackWidget::OnReturnPressed(QORBaseUnknown*, QORSYPEventArgs*) {
  SetVisibleFlag(0);
  _modifyIncrement = false;
}

void QOR3DAppRobotFeedbackWidget::HandleEvent(QORBaseUnknown*, QORSYPEventArgs* args) {
  if (!args || !_robot) return;
  QORSYPEvent* event = args->GetEvent();
  if (!event) return;
  if (event == QORVidCtlAbstractSpinBox::UpOrDownButtonPressed()) {
    _spinButtonHeld = true;
  } else if (event == QORVidCtlAbstractSpinBox::UpOrDownButtonReleased()) {
    // Lowered before the waiting value is applied; otherwise SetFeedbackValue would store that
    // value as pending again. With nothing waiting, the release ends the manipulation instead.
    _spinButtonHeld = false;
    if (_hasPendingValue) {
      _hasPendingValue = false;
      SetFeedbackValue(_pendingValue);
    } else {
      _robot->SetEndFeedbackManipulation();
    }
  }
}

// The property names here are the strings passed to Dispatch, and the handler names are those
// MakeHandler looks up, so a rename must be made in both places.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppRobotFeedbackWidget)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppRobotFeedbackWidget, FeedbackValue, double)
  QOR_SYP_PROPERTY(QOR3DAppRobotFeedbackWidget, TranslationIncrement, double)
  QOR_SYP_PROPERTY(QOR3DAppRobotFeedbackWidget, SingleStepValue, double)
  QOR_SYP_PROPERTY(QOR3DAppRobotFeedbackWidget, MouseCursorOffset, QORMathVector2Df)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppRobotFeedbackWidget, Dragging)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppRobotFeedbackWidget, ModifyIncrement)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING_RO(QOR3DAppRobotFeedbackWidget, FeedbackText)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppRobotFeedbackWidget, OnPress, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppRobotFeedbackWidget, OnReturnPressed, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppRobotFeedbackWidget, HandleEvent, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppRobotFeedbackWidget), "QORVidCtl")

QOR3DAPP_REGISTER_BUILDER(QOR3DAppRobotFeedbackWidget)
