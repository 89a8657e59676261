// Fixture of the baseline-command tests: a session with a loaded library and one 3D viewer,
// a recorder of the viewer's and viewpoint's events, and helpers on frames and angles.
#pragma once

#include "QOR3DAppSessionTest.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DAppViewSwitchCmdAnimationData.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCallbackManager.h"
#include "QORCommandHeader.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathTransformation.h"
#include "QORVar.h"
#include "QORViewpoint.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// What the viewer and the viewpoint announced, in order: "begin" and "end" of the viewer's
// viewpoint animation, "modified" and "action-ended" of the viewpoint; with the viewpoint's
// sight at each modification.
class QOR3DAppAnimationRecorder : public QOREventSubscriber {
 public:
  void Follow(QORViewer* viewer, QOR3DViewpoint* viewpoint) {
    _viewpoint = viewpoint;
    AddCallback(viewer->GetCallbackManager(), QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION(), &QOR3DAppAnimationRecorder::On,
                const_cast<char*>("begin"));
    AddCallback(viewer->GetCallbackManager(), QORVizViewer::VIEWER_END_VIEWPOINT_ANIMATION(), &QOR3DAppAnimationRecorder::On,
                const_cast<char*>("end"));
    AddCallback(viewpoint, QORViewpoint::VIEWPOINT_MODIFIED(), &QOR3DAppAnimationRecorder::On,
                const_cast<char*>("modified"));
    AddCallback(viewpoint, QORViewpoint::VIEWPOINT_ACTION_ENDED(), &QOR3DAppAnimationRecorder::On,
                const_cast<char*>("action-ended"));
  }
  int Count(const char* what) const {
    int n = 0;
    for (const std::string& e : log) n += e == what;
    return n;
  }
  // The log without the modifications, to read the animation events' order.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& e : log)
      if (e != "modified") events.push_back(e);
    return events;
  }
  void Clear() {
    log.clear();
    sights.clear();
  }

  std::vector<std::string> log;
  std::vector<QORMathVector> sights;

 private:
  void On(QORCallbackEvent, QORCallbackManager*, QORNotification*, void* data, QORCallback) {
    log.push_back(static_cast<const char*>(data));
    if (log.back() == "modified") sights.push_back(_viewpoint->GetSightDirection().GetValue());
  }
  QOR3DViewpoint* _viewpoint = nullptr;
};

class QOR3DAppViewAnimationTest : public QOR3DAppSessionTest {
 protected:
  typedef QOR3DAppViewAnimationServices Services;
  typedef QOR3DAppVNavSettings Settings;

  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    viewer = session->CreateViewer(800.0f, 600.0f);
    viewpoint = viewer->GetMain3DViewpoint();
  }
  void TearDown() override {
    // The installed animation is process-wide; it must not outlive the session's viewer.
    Services::FinishCurrentViewSwitchCmdAnimation();
    recorder.RemoveSubscriberCallbacks();
    QOR3DAppSessionTest::TearDown();
  }

  // The front view (sight +x, up +z) looking at centre from focus away.
  void SetFrontView(const QORMathPoint& centre = QORMathPoint(0, 0, 0), float focus = 100.0f) {
    SetView(QORMathVector(1, 0, 0), QORMathVector(0, 0, 1), centre, focus);
  }
  void SetView(const QORMathVector& sight, const QORMathVector& up, const QORMathPoint& centre, float focus) {
    ASSERT_EQ(viewpoint->SetFocusDistance(focus), S_OK);
    QORMathVector s = sight;
    s.Normalize();
    ASSERT_EQ(viewpoint->Set(centre - static_cast<double>(focus) * s, sight, up), S_OK);
  }

  // Data turning viewpoint v from its current frame onto (targetSight, targetUp), as starters make it.
  static QOR3DAppViewSwitchCmdAnimationData* MakeData(QOR3DViewpoint* v, const QORMathVector& targetSight,
                                                      const QORMathVector& targetUp) {
    return new QOR3DAppViewSwitchCmdAnimationData(
        v, v->GetRightDirection().GetValue(), v->GetUpDirection().GetValue(), v->GetSightDirection().GetValue(),
        v->GetTargetPosition(), QORMathDirection(targetUp), QORMathDirection(targetSight), 1);
  }
  // Installs data and runs its first step, in the starters' order.
  static void Start(QOR3DAppViewSwitchCmdAnimationData* data) {
    Services::FinishCurrentViewSwitchCmdAnimation();
    Services::SetAnimateData(data);
    Services::AnimateStep(nullptr, 0, nullptr);
  }
  // The rotation by degrees about the axis through the origin.
  static QORMathTransformation Rotation(const QORMathVector& axis, double degrees) {
    return QORMathTransformation(degrees * QORDegreeToRadian, QORMathLine(QORMathPoint(0, 0, 0), axis));
  }
  // The front view turned to the top view: a quarter turn about +y.
  static QORMathTransformation FrontToTop() { return Rotation(QORMathVector(0, 1, 0), 90.0); }

  static double Degrees(const QORMathVector& a, const QORMathVector& b) { return a.GetAngleTo(b) * QORRadianToDegree; }

  // Exact equality: the last step aligns its directions onto axes, which floats hold exactly.
  static void ExpectExactly(const QORMathVector& actual, const QORMathVector& expected, const char* what) {
    EXPECT_TRUE(actual == expected) << what << " (" << actual.GetX() << ", " << actual.GetY() << ", "
                                    << actual.GetZ() << ") instead of (" << expected.GetX() << ", "
                                    << expected.GetY() << ", " << expected.GetZ() << ")";
  }
  void ExpectView(const QORMathVector& sight, const QORMathVector& up) const {
    ExpectExactly(viewpoint->GetSightDirection().GetValue(), sight, "sight");
    ExpectExactly(viewpoint->GetUpDirection().GetValue(), up, "up");
  }
  static void ExpectNear(const QORMathPoint& actual, const QORMathPoint& expected, double tolerance,
                         const char* what) {
    EXPECT_LE(actual.DistanceTo(expected), tolerance)
        << what << " (" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ() << ") instead of ("
        << expected.GetX() << ", " << expected.GetY() << ", " << expected.GetZ() << ")";
  }

  int Delay() const { return Settings::ReadInt(Settings::AnimationTime); }
  int PendingTimeOuts() const { return session->GetApplication()->GetTimeOutCount(); }

  // A header that starts the view-switch command with the given arguments; held by the test.
  static QORSmartPtr<QORCommandHeader> ViewSwitchHeader(const char* name, const QORListValQORString& arguments) {
    return QORSmartPtr<QORCommandHeader>::Adopt(
        new QORCommandHeader(QORString(name), QORString("QOR3DAppViewSwitchCmd"), arguments));
  }

  QOR3DViewer* viewer = nullptr;
  QOR3DViewpoint* viewpoint = nullptr;
  QOR3DAppAnimationRecorder recorder;
};
