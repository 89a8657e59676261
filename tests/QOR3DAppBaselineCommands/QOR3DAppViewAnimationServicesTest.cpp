// The view animation: its steps on time-outs, the short way, the jump to the end, the viewer's
// events, the early finish, the rotation centre, and animations that lose their viewpoint.
#include "QOR3DAppViewAnimationTest.h"

#include "QOR3DAppViewpointData.h"
#include "QORCheck.h"
#include "QORGetViewpointAnimationMode.h"
#include "QORMouseDevice.h"
#include "QORRecord.h"

namespace {
const QORMathVector kFrontSight(1, 0, 0), kFrontUp(0, 0, 1);
const QORMathVector kTopSight(0, 0, -1), kTopUp(1, 0, 0);
}  // namespace

TEST_F(QOR3DAppViewAnimationTest, TwentyStepsOneEveryAnimationTimeEndAtTheTargetAroundTheViewCentre) {
  // The shipped delay, and one the user wrote.
  for (int written : {0, 7}) {
    SCOPED_TRACE(written ? "AnimationTime written 7" : "shipped AnimationTime");
    if (written) Settings::WriteInt(Settings::AnimationTime, written);
    const int delay = Delay();
    ASSERT_GT(delay, 1);
    const QORMathPoint centre(5, -3, 2);
    SetFrontView(centre, 40.0f);
    recorder.Clear();
    recorder.Follow(viewer, viewpoint);
    const long long startTime = session->GetCurrentTime();
    const int picks = viewer->GetPickNextTimeCount();
    const int elections = viewer->GetMouseDevice()->GetElectionCount();

    QOR3DAppViewSwitchCmdAnimationData* data = MakeData(viewpoint, kTopSight, kTopUp);
    EXPECT_EQ(data->GetElapseTimeMilliSec(), delay);
    data->AddTransformation(FrontToTop());
    Start(data);

    // The first step runs in the starter's call; each later one after exactly one delay.
    double previousToTarget = 90.0;
    for (int step = 1; step <= 20; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      if (step > 1) {
        const QORMathVector before = viewpoint->GetSightDirection().GetValue();
        EXPECT_EQ(session->AdvanceTime(delay - 1), 0);
        EXPECT_TRUE(viewpoint->GetSightDirection().GetValue() == before);
        EXPECT_EQ(session->AdvanceTime(1), 1);
      }
      const QORMathVector sight = viewpoint->GetSightDirection().GetValue();
      // The short way, a twentieth of the quarter turn per step, in the plane of the turn.
      EXPECT_NEAR(Degrees(sight, kFrontSight), 4.5 * step, 1e-4);
      EXPECT_NEAR(sight.GetY(), 0.0, 1e-7);
      EXPECT_GE(sight.GetX(), -1e-7);
      EXPECT_LE(sight.GetZ(), 1e-7);
      const double toTarget = Degrees(sight, kTopSight);
      EXPECT_LT(toTarget, previousToTarget);
      previousToTarget = toTarget;
      ExpectNear(viewpoint->GetTargetPosition(), centre, 1e-4, "view centre");
      if (step < 20) {
        EXPECT_EQ(Services::GetAnimateData(), data);
        EXPECT_EQ(Services::GetAnimateData()->GetAnimationStep(), step);
        EXPECT_EQ(viewpoint->IsAnimating(), 1);
        EXPECT_EQ(PendingTimeOuts(), 1);
      }
    }
    EXPECT_EQ(session->GetCurrentTime() - startTime, 19LL * delay);
    EXPECT_EQ(Services::GetAnimateData(), nullptr);
    EXPECT_EQ(PendingTimeOuts(), 0);
    ExpectView(kTopSight, kTopUp);
    ExpectNear(viewpoint->GetTargetPosition(), centre, 1e-9, "view centre");
    EXPECT_EQ(viewpoint->GetFocusDistance(), 40.0f);
    EXPECT_EQ(viewpoint->IsAnimating(), 0);
    // One modification per step and one more after the end; begin and end once each.
    EXPECT_EQ(recorder.Count("modified"), 21);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"begin", "action-ended", "end"}));
    EXPECT_EQ(recorder.log.front(), "begin");
    EXPECT_EQ(recorder.log.back(), "modified");
    EXPECT_EQ(viewer->GetPickNextTimeCount(), picks + 1);
    EXPECT_EQ(viewer->GetMouseDevice()->GetElectionCount(), elections + 1);

    EXPECT_EQ(session->AdvanceTime(1000), 0);
    EXPECT_EQ(recorder.Count("modified"), 21);
    recorder.RemoveSubscriberCallbacks();
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, EachRotationTurnsTheShortWayAndTheSightApproachesItsTargetSteadily) {
  const double c30 = std::cos(QORPI / 6), s30 = std::sin(QORPI / 6);
  struct Row {
    const char* what;
    std::vector<QORMathTransformation> rotations;
    QORMathVector sight;      // the target sight
    double sightTurn;         // degrees the sight turns in all
    QORMathVector endSight, endUp;  // the view after the last step, aligned onto axes
  };
  const Row rows[] = {
      {"a quarter turn", {FrontToTop()}, kTopSight, 90.0, kTopSight, kTopUp},
      // Given as three quarters of a turn about +y: the animation takes the quarter about -y.
      {"three quarters given", {Rotation(QORMathVector(0, 1, 0), 270.0)}, QORMathVector(0, 0, 1), 90.0,
       QORMathVector(0, 0, 1), QORMathVector(-1, 0, 0)},
      // A quarter turn onto the top, then a half turn about the new sight.
      {"two rotations", {FrontToTop(), Rotation(QORMathVector(0, 0, 1), 180.0)}, kTopSight, 90.0, kTopSight,
       QORMathVector(-1, 0, 0)},
      // Onto a sight tilted 30 degrees down, then a roll of 40 degrees about it; the alignment of
      // the last step brings the tilted view back onto the nearest axes.
      {"tilted then rolled",
       {Rotation(QORMathVector(0, 1, 0), 30.0), Rotation(QORMathVector(c30, 0, -s30), 40.0)},
       QORMathVector(c30, 0, -s30), 30.0, kFrontSight, kFrontUp},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetFrontView();
    QOR3DAppViewSwitchCmdAnimationData* data = MakeData(viewpoint, row.sight, kFrontUp);
    for (const QORMathTransformation& t : row.rotations) data->AddTransformation(t);
    Start(data);
    for (int step = 1; step < 20; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      if (step > 1) {
        ASSERT_EQ(session->AdvanceTime(Delay()), 1);
      }
      const QORMathVector sight = viewpoint->GetSightDirection().GetValue();
      // A roll about the target sight keeps the angle to it: only the first rotation moves it.
      EXPECT_NEAR(Degrees(sight, row.sight), row.sightTurn * (20 - step) / 20.0, 2e-4);
      if (row.rotations.size() == 1) {
        EXPECT_NEAR(Degrees(sight, kFrontSight), row.sightTurn * step / 20.0, 2e-4);
      }
    }
    ASSERT_EQ(session->AdvanceTime(Delay()), 1);
    EXPECT_EQ(Services::GetAnimateData(), nullptr);
    ExpectView(row.endSight, row.endUp);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

// The three ways an animation is shown in one step: the final, aligned view at once, no time-out,
// no animation bracket and no begin or end event, the manipulator refreshed.
struct QOR3DAppOneStepCase {
  const char* name;
  int viewpointAnimationMode;
  int replay;
  bool emptyInstallation;  // no administrator values: AnimationTime reads -1
  bool shippedDelay;       // the data's delay is the shipped AnimationTime
  int expectedDelay;       // otherwise
};

class QOR3DAppOneStepTest : public QOR3DAppViewAnimationTest,
                            public ::testing::WithParamInterface<QOR3DAppOneStepCase> {};

TEST_P(QOR3DAppOneStepTest, TheWholeAnimationIsOneStep) {
  const QOR3DAppOneStepCase& c = GetParam();
  QORSetViewpointAnimationMode(c.viewpointAnimationMode);
  QORRecord::GetMain()->SetReplay(c.replay);
  if (c.emptyInstallation) UseEmptyInstallation();
  SetFrontView(QORMathPoint(1, 2, 3), 50.0f);
  recorder.Follow(viewer, viewpoint);
  QOR3DAppViewSwitchCmdAnimationData* data = MakeData(viewpoint, kTopSight, kTopUp);
  EXPECT_EQ(data->GetElapseTimeMilliSec(), c.shippedDelay ? Delay() : c.expectedDelay);
  data->AddTransformation(FrontToTop());
  Start(data);

  EXPECT_EQ(Services::GetAnimateData(), nullptr);
  EXPECT_EQ(PendingTimeOuts(), 0);
  ExpectView(kTopSight, kTopUp);
  ExpectNear(viewpoint->GetTargetPosition(), QORMathPoint(1, 2, 3), 1e-9, "view centre");
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"modified"}));
  EXPECT_EQ(viewpoint->IsAnimating(), 0);
  EXPECT_EQ(viewer->GetPickNextTimeCount(), 1);
  EXPECT_EQ(viewer->GetMouseDevice()->GetElectionCount(), 1);
  EXPECT_EQ(session->AdvanceTime(1000), 0);
  EXPECT_EQ(recorder.log.size(), 1u);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Jumps, QOR3DAppOneStepTest,
                         ::testing::Values(QOR3DAppOneStepCase{"AnimationModeOff", 0, 0, false, false, 0},
                                           QOR3DAppOneStepCase{"Replay", 1, 1, false, true, 0},
                                           QOR3DAppOneStepCase{"AnimationTimeUnreadable", 1, 0, true, false, -1}),
                         [](const ::testing::TestParamInfo<QOR3DAppOneStepCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(QOR3DAppViewAnimationTest, TheLastStepAlignsSightAndUpOntoTheirLargestComponent) {
  struct Row {
    QORMathVector sight, up;
    unsigned char align;
    QORMathVector expectedSight, expectedUp;
  };
  const Row rows[] = {
      // Ties go to x before y, then to y before z; the sign is the component's.
      {{0.5, -0.5, 0.2}, {0, 0.2, 1}, 1, {1, 0, 0}, {0, 0, 1}},
      {{0.2, -0.5, 0.5}, {1, 0.1, 0.1}, 1, {0, -1, 0}, {1, 0, 0}},
      {{-0.3, 0.3, -0.3}, {0.1, 0.2, 0.9}, 1, {-1, 0, 0}, {0, 0, 1}},
      {{0.1, 0.2, -0.9}, {0, -1, 0.2}, 1, {0, 0, -1}, {0, -1, 0}},
      {{0.0, 0.6, 0.6}, {1, 0, 0}, 1, {0, 1, 0}, {1, 0, 0}},
  };
  QORSetViewpointAnimationMode(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "sight (" << row.sight.GetX() << ", " << row.sight.GetY() << ", "
                                      << row.sight.GetZ() << ")");
    SetFrontView();
    // No rotation: the last step shows the given directions, aligned.
    QOR3DAppViewSwitchCmdAnimationData* data =
        new QOR3DAppViewSwitchCmdAnimationData(viewpoint, QORMathDirection(0, -1, 0), QORMathDirection(row.up),
                                               QORMathDirection(row.sight), QORMathPoint(0, 0, 0),
                                               QORMathDirection(row.up), QORMathDirection(row.sight), row.align);
    Start(data);
    ExpectView(row.expectedSight, row.expectedUp);
  }

  // Without the flag the directions stay as the rotations leave them.
  SetFrontView();
  const QORMathVector sight(0.5, -0.5, 0.2), up(0, 0.2, 1);
  Start(new QOR3DAppViewSwitchCmdAnimationData(viewpoint, QORMathDirection(0, -1, 0), QORMathDirection(up),
                                               QORMathDirection(sight), QORMathPoint(0, 0, 0), QORMathDirection(up),
                                               QORMathDirection(sight), 0));
  EXPECT_NEAR(Degrees(viewpoint->GetSightDirection().GetValue(), sight), 0.0, 1e-5);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, FinishingARunningAnimationPutsTheTargetViewAndSendsTheEndEvent) {
  const QORMathPoint centre(10, 0, -4);
  SetFrontView(centre, 30.0f);
  recorder.Follow(viewer, viewpoint);
  QOR3DAppViewSwitchCmdAnimationData* data = MakeData(viewpoint, kTopSight, kTopUp);
  data->AddTransformation(FrontToTop());
  Start(data);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(session->AdvanceTime(Delay()), 1);
  ASSERT_EQ(Services::GetAnimateData()->GetAnimationStep(), 5);
  ASSERT_EQ(PendingTimeOuts(), 1);

  Services::FinishCurrentViewSwitchCmdAnimation();
  EXPECT_EQ(Services::GetAnimateData(), nullptr);
  EXPECT_EQ(PendingTimeOuts(), 0);
  ExpectView(kTopSight, kTopUp);
  ExpectNear(viewpoint->GetTargetPosition(), centre, 1e-9, "view centre");
  EXPECT_EQ(viewpoint->IsAnimating(), 0);
  // The begin event of the first step is balanced by an end event.
  EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"begin", "action-ended", "end"}));
  EXPECT_EQ(recorder.Count("modified"), 6);

  // Nothing runs afterwards, and finishing again does nothing.
  EXPECT_EQ(session->AdvanceTime(1000), 0);
  Services::FinishCurrentViewSwitchCmdAnimation();
  EXPECT_EQ(recorder.Count("modified"), 6);
  EXPECT_EQ(recorder.Count("end"), 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, FinishingAnAnimationNotYetShownSendsNoEndEvent) {
  SetFrontView();
  recorder.Follow(viewer, viewpoint);
  QOR3DAppViewSwitchCmdAnimationData* data = MakeData(viewpoint, kTopSight, kTopUp);
  data->AddTransformation(FrontToTop());
  Services::SetAnimateData(data);
  EXPECT_EQ(data, nullptr);  // the services own it now
  Services::FinishCurrentViewSwitchCmdAnimation();
  EXPECT_EQ(Services::GetAnimateData(), nullptr);
  ExpectView(kTopSight, kTopUp);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"modified"}));
}

TEST_F(QOR3DAppViewAnimationTest, AStepWithoutAnimationIsReported) {
  Services::AnimateStep(nullptr, 0, nullptr);
  ASSERT_EQ(QORCheckLog::Count("_pAnimateData"), 1);
  const QORCheckReport report = QORCheckLog::Reports().back();
  EXPECT_EQ(report.kind, QORCheckKind::Pointer);
  EXPECT_NE(report.file.find("QOR3DAppViewAnimationServices"), std::string::npos);
  EXPECT_EQ(PendingTimeOuts(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, WithARotationCentreTheViewCentreTurnsRigidlyAboutIt) {
  struct Row {
    const char* what;
    int navigationMode;
    bool defined;
    QORMathPoint rotationCentre;
    QORMathPoint expectedCentre;  // the view centre at the end
  };
  const QORMathPoint start(0, 0, 0);
  const Row rows[] = {
      // (-10, -20, -30) from the centre, turned a quarter about +y, is (-30, -20, 10).
      {"about the centre", 1, true, {10, 20, 30}, {-20, 0, 40}},
      // Closer than the length tolerance: no offset, the view centre becomes the rotation centre.
      {"within the tolerance", 1, true, {1e-7, 0, 0}, {1e-7, 0, 0}},
      {"centre not defined", 1, false, {10, 20, 30}, start},
      {"navigation mode 0", 0, true, {10, 20, 30}, start},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Settings::WriteInt(Settings::NavigationMode, row.navigationMode);
    QOR3DAppViewpointData::SetRotationCenter(row.rotationCentre);
    QOR3DAppViewpointData::SetRotationCenterDefined(row.defined ? 1 : 0);
    SetFrontView(start, 100.0f);
    QOR3DAppViewSwitchCmdAnimationData* data = MakeData(viewpoint, kTopSight, kTopUp);
    data->AddTransformation(FrontToTop());
    const bool turnsAbout = row.navigationMode == 1 && row.defined;
    EXPECT_EQ(data->UseRotationCenter(), turnsAbout ? 1 : 0);
    const double radius = start.DistanceTo(row.rotationCentre);
    Start(data);
    for (int step = 1; step <= 20; ++step) {
      if (step > 1) {
        ASSERT_EQ(session->AdvanceTime(Delay()), 1);
      }
      // On the way the centre keeps its distance to the rotation centre.
      if (turnsAbout && radius > 1e-3) {
        EXPECT_NEAR(viewpoint->GetTargetPosition().DistanceTo(row.rotationCentre), radius, 1e-4) << "step " << step;
      }
    }
    ExpectView(kTopSight, kTopUp);
    ExpectNear(viewpoint->GetTargetPosition(), row.expectedCentre, 1e-12, "view centre");
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, AnAnimationWhoseViewpointIsDestroyedEndsAtItsNextStep) {
  // A viewpoint that only the viewer holds, drawn beside the main one.
  QOR3DViewpoint* side = new QOR3DViewpoint();
  ASSERT_EQ(viewer->AddViewpoint(side, 1), S_OK);
  side->Release();
  recorder.Follow(viewer, viewpoint);
  QOR3DAppViewSwitchCmdAnimationData* data = MakeData(side, kTopSight, kTopUp);
  data->AddTransformation(FrontToTop());
  Start(data);
  ASSERT_EQ(session->AdvanceTime(Delay()), 1);
  ASSERT_EQ(Services::GetAnimateData()->GetAnimationStep(), 2);

  ASSERT_EQ(viewer->RemoveViewpoint(side), S_OK);  // its last reference
  EXPECT_EQ(Services::GetAnimateData()->GetViewpoint(), nullptr);
  EXPECT_EQ(session->AdvanceTime(Delay()), 1);
  EXPECT_EQ(Services::GetAnimateData(), nullptr);
  EXPECT_EQ(PendingTimeOuts(), 0);
  // The viewer still lives: its subscribers hear the end of what began.
  EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"begin", "end"}));
  EXPECT_EQ(session->AdvanceTime(1000), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, AnAnimationWhoseViewerIsDestroyedEndsWithoutTouchingIt) {
  for (bool keepViewpoint : {false, true}) {
    SCOPED_TRACE(keepViewpoint ? "viewpoint kept by another holder" : "viewpoint gone with the viewer");
    QOR3DViewer* v = session->CreateViewer(400.0f, 300.0f);
    QORSmartPtr<QOR3DViewpoint> kept;
    if (keepViewpoint) kept = v->GetMain3DViewpoint();
    QOR3DAppViewSwitchCmdAnimationData* data = MakeData(v->GetMain3DViewpoint(), kTopSight, kTopUp);
    data->AddTransformation(FrontToTop());
    Start(data);
    ASSERT_EQ(session->AdvanceTime(Delay()), 1);

    ASSERT_EQ(session->GetLayout()->RemoveWindow(session->GetCurrentWindow()), S_OK);  // the viewer dies
    for (int i = 0; i < 20 && Services::GetAnimateData(); ++i) session->AdvanceTime(Delay());
    EXPECT_EQ(Services::GetAnimateData(), nullptr);
    EXPECT_EQ(PendingTimeOuts(), 0);
    if (keepViewpoint) {
      // Nothing stopped the animation of a viewpoint that still exists; it simply has no viewer.
      EXPECT_EQ(kept->GetViewer(), nullptr);
      EXPECT_TRUE(kept->GetSightDirection().GetValue() == kTopSight);
      EXPECT_EQ(kept->IsAnimating(), 0);
    }
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, AnAnimationWithoutViewpointEndsInsteadOfReschedulingItself) {
  recorder.Follow(viewer, viewpoint);
  QOR3DAppViewSwitchCmdAnimationData* data =
      new QOR3DAppViewSwitchCmdAnimationData(nullptr, QORMathDirection(0, -1, 0), QORMathDirection(0, 0, 1),
                                             QORMathDirection(1, 0, 0), QORMathPoint(0, 0, 0),
                                             QORMathDirection(kTopUp), QORMathDirection(kTopSight), 1);
  EXPECT_EQ(data->GetFocus(), 100.0);
  data->AddTransformation(FrontToTop());
  Start(data);
  EXPECT_EQ(Services::GetAnimateData(), nullptr);
  EXPECT_EQ(PendingTimeOuts(), 0);
  EXPECT_TRUE(recorder.log.empty());

  // Finishing one only releases it.
  QOR3DAppViewSwitchCmdAnimationData* other =
      new QOR3DAppViewSwitchCmdAnimationData(nullptr, QORMathDirection(0, -1, 0), QORMathDirection(0, 0, 1),
                                             QORMathDirection(1, 0, 0), QORMathPoint(0, 0, 0),
                                             QORMathDirection(kTopUp), QORMathDirection(kTopSight), 1);
  Services::SetAnimateData(other);
  Services::FinishCurrentViewSwitchCmdAnimation();
  EXPECT_EQ(Services::GetAnimateData(), nullptr);
  EXPECT_TRUE(recorder.log.empty());
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

namespace {
// Reacts to the viewpoint's change by finishing the running animation, or by starting another
// one as every starter does (finish first, then install and run the first step).
class QOR3DAppAnimationInterrupter : public QOREventSubscriber {
 public:
  void OnModified(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) {
    if (fired || !QOR3DAppViewAnimationServices::GetAnimateData()) return;
    fired = true;
    if (!replacement) {
      QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
      return;
    }
    QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
    QOR3DAppViewAnimationServices::SetAnimateData(replacement);
    QOR3DAppViewAnimationServices::AnimateStep(nullptr, 0, nullptr);
  }
  bool fired = false;
  QOR3DAppViewSwitchCmdAnimationData* replacement = nullptr;
};
}  // namespace

TEST_F(QOR3DAppViewAnimationTest, ASubscriberEndingOrReplacingTheAnimationDuringAStepIsHonoured) {
  for (bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replaced" : "finished");
    SetFrontView();
    QOR3DAppViewSwitchCmdAnimationData* data = MakeData(viewpoint, QORMathVector(0, 0, -1), QORMathVector(1, 0, 0));
    data->AddTransformation(FrontToTop());
    QOR3DAppAnimationInterrupter interrupter;
    if (replace) {
      // The second animation turns back to the front view.
      interrupter.replacement = new QOR3DAppViewSwitchCmdAnimationData(
          viewpoint, QORMathDirection(QORMathVector(0, -1, 0)), QORMathDirection(QORMathVector(0, 0, 1)),
          QORMathDirection(QORMathVector(1, 0, 0)), QORMathPoint(0, 0, 0), QORMathDirection(QORMathVector(1, 0, 0)),
          QORMathDirection(QORMathVector(0, 0, -1)), 1);
      interrupter.replacement->AddTransformation(Rotation(QORMathVector(0, 1, 0), 90.0));
    }
    interrupter.AddCallback(viewpoint, QORViewpoint::VIEWPOINT_MODIFIED(), &QOR3DAppAnimationInterrupter::OnModified);
    Start(data);  // the first step's change reaches the interrupter
    ASSERT_TRUE(interrupter.fired);
    if (!replace) {
      // Finished at the target; the step that was running touches nothing afterwards.
      EXPECT_EQ(Services::GetAnimateData(), nullptr);
      EXPECT_EQ(PendingTimeOuts(), 0);
      ExpectView(QORMathVector(0, 0, -1), QORMathVector(1, 0, 0));
    } else {
      // The replacement stays installed and runs to its own end.
      ASSERT_NE(Services::GetAnimateData(), nullptr);
      EXPECT_EQ(PendingTimeOuts(), 1);
      for (int i = 0; i < 25 && Services::GetAnimateData(); ++i) session->AdvanceTime(Delay());
      EXPECT_EQ(Services::GetAnimateData(), nullptr);
    }
    interrupter.RemoveSubscriberCallbacks();
  }
}
