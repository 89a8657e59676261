// Fixture of the translate-rotate-scale robot tests: the robot made by the base's factory for a recording client, and a recorder of property announcements.
#pragma once

#include "QOR3DAppCtlRobot.h"
#include "QOR3DAppRobotTest.h"
#include "QORISYPIntrospectable.h"
#include "QORV3DCtlHandle.h"

#include <string>
#include <vector>

// Records, in order, the announcements of the watched properties of one object.
class QOR3DAppAnnouncementRecorder {
 public:
  QOR3DAppAnnouncementRecorder(QORBaseUnknown* object, const std::vector<std::string>& properties)
      : _intro(object) {
    if (!_intro) return;
    for (const std::string& p : properties)
      _intro->AddPropertyListener(p.c_str(), [this](QORISYPIntrospectable*, const QORUnicodeString& name, int) {
        names.push_back(name.str());
      });
  }
  std::vector<std::string> names;

 private:
  QORISYPIntrospectable_var _intro;
};

class QOR3DAppTRSRobotTest : public QOR3DAppRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppRobotTest::SetUp();
    trs = QORSmartPtr<QOR3DAppCtlRobot>::Adopt(static_cast<QOR3DAppCtlRobot*>(
        QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::TranslateRotateScaleRobot, client.Get())));
    ASSERT_NE(trs, nullptr);
  }
  void TearDown() override {
    if (trs) trs->ReleaseDependents();
    trs = nullptr;
    QOR3DAppRobotTest::TearDown();
  }
  // The handle at a 1-based index of the robot's list, null when that place is empty.
  QORV3DCtlHandle* HandleAt(int index) const {
    const QORListPtrQORBaseUnknown& handles = trs->GetHandles();
    return index >= 1 && index <= handles.Size() ? QORSysDynamicCast<QORV3DCtlHandle>(handles[index]) : nullptr;
  }
  static QORSmartPtr<QORV3DMouseEventArgs> MouseAt(const QORMathPoint& picked, int button = 1,
                                                   QORSYPEvent* event = nullptr) {
    return QORSmartPtr<QORV3DMouseEventArgs>::Adopt(
        new QORV3DMouseEventArgs(event, 0, nullptr, {}, picked, {1, 0, 0}, {1, 0, 0}, nullptr, 0, button));
  }

  QORSmartPtr<QOR3DAppCtlRobot> trs;
};
