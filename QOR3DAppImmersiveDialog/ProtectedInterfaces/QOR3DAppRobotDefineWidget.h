// QOR3DAppRobotDefineWidget: the 2D control that holds the user's robot settings, in step with the navigation settings and bound to robots.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOREventSubscriber.h"
#include "QORVidCtl.h"

class QOR3DAppCtlRobotBase;
class QORSYPEventArgs;

QORBaseUnknown* fctCreateQOR3DAppRobotDefineWidgetSYPMetaClassBuilder();

// The widget's properties are the robot settings of the navigation settings repository: a setter
// writes its setting and saves the repository (while the persist flag is on, that is outside
// the widget's own reloads), and an update of the repository made elsewhere comes back into the
// properties. ConnectRobot binds the properties to those of the same names of a robot, so that
// a robot follows the user's settings and the widget follows the robot's own changes.
//
// The mouse warp (1 to 10000) is also shown as a slider, 100 x log10 of the warp (0 to 400);
// moving the slider sets the warp, and a warp set while the slider has never moved moves it.
//
// Created by CreateWidget(robot), by its meta-class builder or directly. Its controls (sheet
// "QOR3DAppRobotDefineWidget.QORSYPStyle") and their labels (catalogue
// "QOR3DAppRobotDefineWidget.QORMsg") are loaded by Initialize, so a panel showing the widget
// lets the user edit every shared robot setting. A value outside its setting's range, which a
// control can hand over (a combo with no line selected), is refused rather than stored.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppRobotDefineWidget : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppRobotDefineWidget)
  friend QORBaseUnknown* fctCreateQOR3DAppRobotDefineWidgetSYPMetaClassBuilder();

 public:
  QOR3DAppRobotDefineWidget();

  // A new widget (one reference, the caller's) bound to robot (which may be null).
  static QOR3DAppRobotDefineWidget* CreateWidget(QOR3DAppCtlRobotBase* robot);
  // Binds robot, then reloads the widget from the settings.
  void ConnectRobot(QOR3DAppCtlRobotBase* robot);
  void DisconnectRobot(QOR3DAppCtlRobotBase* robot);

  void Initialize();
  // Reloads every property from the settings without writing them back.
  void SetSculptValuesFromSettings();
  void SettingsChangedCB(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                         void* data, QORCallback cookie);
  // sliderStep non-zero: moves the slider by delta; 0: steps the warp through the decades 1, 10,
  // 100, 1000, 10000 by delta, round the ends.
  void ChangeMouseWarp(int delta, unsigned char sliderStep);

  double GetTranslationIncrement() const { return _translationIncrement; }
  void SetTranslationIncrement(double increment);
  double GetRotationIncrement() const;
  void SetRotationIncrement(double increment);
  double GetMouseWarp();
  void SetMouseWarp(const double& warp);
  int GetStepMode();
  // Reloads store the step mode silently; a change of the user's writes and announces it.
  void SetStepMode(unsigned char stepMode);
  const int& GetMouseWarpSlider() const { return _mouseWarpSlider; }
  void SetMouseWarpSlider(const int& slider);
  int GetShowSpinnerFeedback() const { return _spinnerFeedback; }
  void SetShowSpinnerFeedback(unsigned char show);
  int GetRemoteManipulationMode() const { return _remoteManipulationMode; }
  void SetRemoteManipulationMode(int mode);
  int GetDynamicAxis() const { return _dynamicAxis; }
  // The value 3 is kept and announced but never written: the setting ranges 0 to 2.
  void SetDynamicAxis(int axis);
  int GetPreviousDynamicAxis() const { return _previousDynamicAxis; }
  void SetPreviousDynamicAxis(int axis);
  int GetBoundingSphereRadiusInMM() const { return _boundingSphereRadius; }
  void SetBoundingSphereRadiusInMM(int radius);
  int GetRobotSizeType() const { return _robotSizeType; }
  void SetRobotSizeType(int type);
  int GetUserResizeFlag() const { return _userResizeFlag; }
  void SetUserResizeFlag(unsigned char flag);

  // The handlers of the sheet's decimal fields and mouse-warp slider: the user's edit, read from
  // the control that raised it.
  void TranslationIncrementEdited(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void RotationIncrementEdited(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void MouseWarpEdited(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void MouseWarpSliderMoved(QORBaseUnknown* sender, QORSYPEventArgs* args);

  // "QOR3DAppRobotDefineWidget" at level 0 or less, the control's answer for level - 1 above.
  QORString GetResourceFilename(int level) const override;

 protected:
  ~QOR3DAppRobotDefineWidget() override;

 private:
  static void ConnectRobot(QOR3DAppCtlRobotBase* robot, QOR3DAppRobotDefineWidget* widget);
  void Dispatch(const char* property);
  // Announces the slider and puts the sheet's slider on it.
  void MouseWarpSliderMovedTo(int slider);

  int _robotSizeType = 0;
  unsigned char _userResizeFlag = 0;
  int _mouseWarpSlider = 0;
  unsigned char _sliderSync = 0;
  unsigned char _stepMode = 0;
  int _remoteManipulationMode = 1;
  int _dynamicAxis = 0;
  int _previousDynamicAxis = 0;
  int _boundingSphereRadius = 25;
  unsigned char _spinnerFeedback = 0;
  unsigned char _sliderMoved = 0;
  QORCallback _settingsCallback = 0;
  double _mouseWarp = 0.0;
  double _translationIncrement = 0.0;
  double _rotationIncrement = 0.0;
  unsigned char _persist = 1;
};
