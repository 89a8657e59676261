// Fixture of the robot tests: a session with a viewer, a client command that records what the robot sends, and a
// test robot under it.
#pragma once

#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppSessionTest.h"
#include "QOR3DAppTestTranslatorRobot.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCommand.h"
#include "QORTransaction.h"

#include <string>
#include <vector>

// The command that created the robot: it receives every notification the robot sends.
class QOR3DAppTestClient : public QORCommand {
 public:
  QOR3DAppTestClient() : QORCommand(nullptr, "Client") {}
  bool AnalyseNotification(QORCommand* sender, QORNotification* notification) override {
    names.push_back(notification->IsA());
    senders.push_back(sender);
    received.emplace_back(notification);
    return true;
  }
  std::vector<std::string> names;
  std::vector<QORCommand*> senders;
  std::vector<QORSmartPtr<QORNotification>> received;

 protected:
  ~QOR3DAppTestClient() override = default;
};

class QOR3DAppRobotTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    viewer = session->CreateViewer(400.0f, 300.0f);
    ASSERT_NE(viewer, nullptr);
    client = QORSmartPtr<QOR3DAppTestClient>::Adopt(new QOR3DAppTestClient());
    robot = QORSmartPtr<QOR3DAppTestTranslatorRobot>::Adopt(new QOR3DAppTestTranslatorRobot(client.Get()));
  }
  void TearDown() override {
    if (robot) robot->ReleaseDependents();
    robot = nullptr;
    client = nullptr;
    QORTransaction::End();
    // The navigation settings facade may outlive the session's repositories within one process:
    // what a test wrote in memory is dropped, so that the next test starts from the administrator's.
    if (QORSysSettingRepository* repository = QOR3DAppVNavSettings::GetRepository()) repository->ResetToAdminValues();
    QOR3DAppSessionTest::TearDown();
  }
  // A translation handle along direction, added to the robot.
  QORSmartPtr<QORV3DCtlHandleTranslation> AddTranslation(const QORMathVector& direction) {
    QORSmartPtr<QORV3DCtlHandleTranslation> h =
        QORSmartPtr<QORV3DCtlHandleTranslation>::Adopt(new QORV3DCtlHandleTranslation());
    robot->AddHandle(h.Get(), direction);
    return h;
  }
  QORSmartPtr<QORV3DCtlHandleRotation> AddRotation(const QORMathVector& axis) {
    QORSmartPtr<QORV3DCtlHandleRotation> h = QORSmartPtr<QORV3DCtlHandleRotation>::Adopt(new QORV3DCtlHandleRotation());
    robot->AddHandle(h.Get(), axis);
    return h;
  }
  // Manipulation arguments carrying t, as the toolkit raises them.
  static QORSmartPtr<QORV3DManipulationEventArgs> Step(const QORMathTransformation& t, QORSYPEvent* event = nullptr,
                                                       int button = 1) {
    return QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(new QORV3DManipulationEventArgs(
        event, 0, nullptr, {}, {}, {1, 0, 0}, {1, 0, 0}, nullptr, 0, t, button));
  }
  static QORSmartPtr<QORV3DMouseEventArgs> Mouse(int button, QORSYPEvent* event = nullptr) {
    return QORSmartPtr<QORV3DMouseEventArgs>::Adopt(
        new QORV3DMouseEventArgs(event, 0, nullptr, {}, {1, 2, 3}, {1, 0, 0}, {1, 0, 0}, nullptr, 0, button));
  }

  QOR3DViewer* viewer = nullptr;
  QORSmartPtr<QOR3DAppTestClient> client;
  QORSmartPtr<QOR3DAppTestTranslatorRobot> robot;
};
