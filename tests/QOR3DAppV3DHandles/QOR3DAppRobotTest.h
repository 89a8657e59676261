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
#include "QORMotionEvent.h"
#include "QORMouseDevice.h"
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

// The four robots a client asks the base's factory for.
struct QOR3DAppRobotKind {
  const char* name;
  QOR3DAppCtlRobotBase::TypeOfRobot type;
};
inline constexpr QOR3DAppRobotKind kQOR3DAppRobotKinds[] = {
    {"translate-rotate-scale", QOR3DAppCtlRobotBase::TranslateRotateScaleRobot},
    {"N-U-V", QOR3DAppCtlRobotBase::NUVRobot},
    {"N-U-V-W-X", QOR3DAppCtlRobotBase::NUVWXRobot},
    {"contextual", QOR3DAppCtlRobotBase::ContextualRobot}};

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
  // The main viewpoint looking down -z at the origin from z = 100, y up: x runs to the right.
  QOR3DViewpoint* LookDownZ() const {
    QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
    vp->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    return vp;
  }
  // The pixel of a model point through vp.
  QORMathPoint2Df PixelOf(QOR3DViewpoint* vp, const QORMathPoint& p) const {
    QORMathPoint2Df px;
    float w = 0, h = 0;
    viewer->GetGraphicSize(w, h);
    vp->ComputePixelFromModel(p, px, w, h, viewer->GetSupport().GetMMInSupportUnit(), viewer->GetSupport().GetRatioWH());
    return px;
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

  // The pixel of a model point in the viewer's main viewpoint.
  QORMathPoint2Df PixelOf(const QORMathPoint& p) const { return PixelOf(viewer->GetMain3DViewpoint(), p); }
  // A motion of the viewer's mouse to the pixel of p.
  QORSmartPtr<QORMotionEvent> MotionTo(const QORMathPoint& p) const {
    return QORSmartPtr<QORMotionEvent>::Adopt(new QORMotionEvent(viewer->GetMouseDevice(), PixelOf(p), 0, 1, 0, 0));
  }
  // Puts the reference position of a robot's remote manipulation at the pixel of p, as the first
  // motion it reads does.
  void ReferenceAt(QOR3DAppCtlRobotBase* r, const QORMathPoint& p) const {
    unsigned int time = 0;
    QORMathPoint2Df position;
    int modifiers = 0, state = 0;
    r->RecoverVisuInfoFromNotif(MotionTo(p).Get(), time, position, modifiers, state);
    bool skip = false;
    QORV3DManipulatorParameters none(QORV3DManipulatorParameters::None, {}, {1, 0, 0});
    r->GetTransformation(MotionTo(p).Get(), none, skip);
  }

  QOR3DViewer* viewer = nullptr;
  QORSmartPtr<QOR3DAppTestClient> client;
  QORSmartPtr<QOR3DAppTestTranslatorRobot> robot;
};
