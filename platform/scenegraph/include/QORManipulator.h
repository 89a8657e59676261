// QORManipulator: an object of the scene that the user can point at and drag with the mouse.
#pragma once

#include "QORCommand.h"
#include "QORObjectMacros.h"

// A manipulator is a command of the scene: the viewer's mouse machinery offers it to the
// mouse-device editors as the manipulator under the pointer (first) and the one the mouse
// device currently drives (second), and the default mouse-device editor moves it through its
// device states.
class QORManipulator : public QORCommand {
  QOR_DECLARE_CLASS(QORManipulator)

 public:
  // Its state towards the mouse device.
  enum DeviceState { Idle = 0, Active = 1, Preactivated = 2 };

  explicit QORManipulator(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // The names of the notifications a manipulator sends its father as the user acts on it, under
  // which the father subscribes (QORCommand::AddAnalyseNotificationCB): a click (activate), the
  // pointer coming over it and leaving it (preactivate, end of preactivate), and a drag (begin,
  // each step, end of manipulation).
  static const char* GetQORActivate() { return "QORActivate"; }
  static const char* GetQORPreactivate() { return "QORPreactivate"; }
  static const char* GetQOREndPreactivate() { return "QOREndPreactivate"; }
  static const char* GetQORBeginManipulate() { return "QORBeginManipulate"; }
  static const char* GetQORManipulate() { return "QORManipulate"; }
  static const char* GetQOREndManipulate() { return "QOREndManipulate"; }

  int GetDeviceState() const { return _deviceState; }
  void SetDeviceState(int state) { _deviceState = state; }

 protected:
  ~QORManipulator() override;

 private:
  int _deviceState = Idle;
};
