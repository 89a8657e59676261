// QOR3DAppRobotFeedbackWidget: the 2D widget beside a robot that shows the dragged amount and takes a typed or stepped value.
#pragma once

#include "QORMathVector2Df.h"
#include "QORSYPEventHandler.h"
#include "QORVar.h"
#include "QORVidCtl.h"
#include "QORVidCtlDoubleSpinBox.h"
#include "QORWeakRef.h"

class QOR3DAppCtlRobotBase;

QORBaseUnknown* fctCreateQOR3DAppRobotFeedbackWidgetSYPMetaClassBuilder();

// The robot makes the widget (Create), binds its FeedbackValue to the robot's both ways, binds
// the robot's active increment to SingleStepValue, places it beside its origin and lets it go by
// delayed destruction. Its look is the template "Default" of "QOR3DAppV3DHandles.QORSYPStyle":
// a value spin box "Spinner" (the user types a value or steps it) and an increment spin box
// "IncrementSpinner"; return pressed in either hides the widget.
//
// A spin button held on "Spinner" turns its steps into one manipulation of the robot: the first
// step waits; a second step opens the manipulation (begin notification) and applies both, each
// further step applies its value, and the release ends it (end notification). A button clicked
// once applies its single step at the release, as one complete manipulation.
//
// The robot is not counted: it detaches itself (DetachRobot) when it lets the widget go, so that
// a widget that lives on until the end of the transaction never reaches a destroyed robot.
class QOR3DAppRobotFeedbackWidget : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppRobotFeedbackWidget)
  friend QORBaseUnknown* fctCreateQOR3DAppRobotFeedbackWidgetSYPMetaClassBuilder();

 public:
  explicit QOR3DAppRobotFeedbackWidget(QOR3DAppCtlRobotBase* robot = nullptr);

  // A new widget for robot (one reference, the caller's), drawn from its template.
  static QOR3DAppRobotFeedbackWidget* Create(QOR3DAppCtlRobotBase* robot);

  QOR3DAppCtlRobotBase* GetRobot() const { return _robot; }
  void DetachRobot() { _robot = nullptr; }

  double GetFeedbackValue() const { return _feedbackValue; }
  // A value that is not a finite number is refused.
  void SetFeedbackValue(double value);
  double GetTranslationIncrement() const { return _translationIncrement; }
  void SetTranslationIncrement(double increment);
  double GetSingleStepValue() const { return _singleStepValue; }
  void SetSingleStepValue(double step);
  void ResetSingleStepValue();
  QORMathVector2Df GetMouseCursorOffset() const { return _mouseCursorOffset; }
  void SetMouseCursorOffset(const QORMathVector2Df& offset) { _mouseCursorOffset = offset; }
  int GetDragging() const { return _dragging ? 1 : 0; }
  void SetDragging(bool dragging);
  int GetModifyIncrement() const { return _modifyIncrement ? 1 : 0; }
  void SetModifyIncrement(bool show);
  bool IsEnabledByClient() const { return _enabledByClient; }
  void SetEnabledByClient(bool enabled) { _enabledByClient = enabled; }
  // The value with at most three decimals, fewer for large values ("%g").
  QORUnicodeString GetFeedbackText() const;
  // The template's "Spinner", borrowed; null when the template has none.
  QORBaseUnknown* GetSpinner();

  // Handlers bound by name.
  void OnPress(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnReturnPressed(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void HandleEvent(QORBaseUnknown* sender, QORSYPEventArgs* args);

 protected:
  ~QOR3DAppRobotFeedbackWidget() override;

 private:
  // The template's element name as a double spin box, or null.
  QORVidCtlDoubleSpinBox* FindSpinBox(const char* name) const;
  // A new handler of this widget for the handler method name, or null.
  QORSmartPtr<QORSYPEventHandler> MakeHandler(const char* name);
  void Dispatch(const char* property);

  bool _spinButtonHeld = false;
  bool _hasPendingValue = false;
  double _pendingValue = 0.0;
  QOR3DAppCtlRobotBase* _robot = nullptr;
  bool _dragging = true;
  bool _modifyIncrement = false;
  bool _enabledByClient = false;
  double _feedbackValue = 0.0;
  double _singleStepValue = 1.0;
  double _translationIncrement = 5.0;
  QORMathVector2Df _mouseCursorOffset{20.0f, -20.0f};
  // Followed weakly: a template applied again replaces its elements.
  QORSysWeakRef<QORVidCtlDoubleSpinBox> _spinner;
  // The return-pressed handlers added to the two spin boxes' line editors, kept to remove them.
  QORSmartPtr<QORSYPEventHandler> _spinnerReturnHandler;
  QORSysWeakRef<QORVidCtlLineEditor> _incrementLineEditor;
  QORSmartPtr<QORSYPEventHandler> _incrementReturnHandler;
};
