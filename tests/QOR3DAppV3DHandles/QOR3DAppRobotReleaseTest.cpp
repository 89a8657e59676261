// A robot let go while the robot settings widget is still bound to it: its leaving is no choice of the user's.
#include "QOR3DAppRobotDefineWidget.h"
#include "QOR3DAppTRSRobotTest.h"

#include "QOR3DAppVNavSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
typedef QOR3DAppVNavSettings S;
}  // namespace

TEST_F(QOR3DAppRobotTest, ReleasingARobotBoundToTheSettingsWidgetWritesNoSetting) {
  using Base = QOR3DAppCtlRobotBase;
  // The user's own remote mode, saved, other than the administrator's.
  S::WriteInt(S::RobotRemoteMode, 2);
  S::Save();
  for (const QOR3DAppRobotKind& row : kQOR3DAppRobotKinds) {
    for (bool releasingDependents : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (releasingDependents ? ", dependents released" : ", simply let go"));
      QORSmartPtr<Base> made = QORSmartPtr<Base>::Adopt(Base::CreateRobot(row.type, client.Get()));
      ASSERT_NE(made, nullptr);
      QORSmartPtr<QOR3DAppRobotDefineWidget> widget =
          QORSmartPtr<QOR3DAppRobotDefineWidget>::Adopt(QOR3DAppRobotDefineWidget::CreateWidget(made.Get()));
      ASSERT_EQ(made->GetRemoteManipulationMode(), 2) << "the robot took the user's mode from the widget";
      // The widget announces its remote mode when it takes one, and its step mode at every update
      // of the settings, which each save brings.
      QOR3DAppAnnouncementRecorder announced(widget.Get(), {"RemoteManipulationMode", "StepMode"});

      if (releasingDependents) {
        made->ReleaseDependents();
        EXPECT_EQ(made->GetPluggedViewer(), nullptr) << "remote manipulation ends all the same";
      }
      made = nullptr;
      EXPECT_EQ(S::ReadInt(S::RobotRemoteMode), 2);
      EXPECT_EQ(widget->GetRemoteManipulationMode(), 2);
      EXPECT_EQ(announced.names, std::vector<std::string>()) << "nothing was taken up, nothing saved";
    }
  }
}
