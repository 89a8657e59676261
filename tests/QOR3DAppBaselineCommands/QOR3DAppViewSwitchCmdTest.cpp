// The view-switch command started from command headers: the turns to the next default view, the
// reframes, and the animation that outlives the command.
#include "QOR3DAppViewAnimationTest.h"

#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORFrmContext.h"
#include "QORFrmEditor.h"
#include "QORPathElement.h"
#include "QORSO.h"

#include <cmath>

namespace {
const double kC10 = std::cos(10 * QORDegreeToRadian), kS10 = std::sin(10 * QORDegreeToRadian);
const double kC30 = std::cos(30 * QORDegreeToRadian), kS30 = std::sin(30 * QORDegreeToRadian);

QORSmartPtr<QORPathElement> ElementWithBox(const QORMathPoint& low, const QORMathPoint& high) {
  QORSmartPtr<QORPathElement> e = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  e->SetBoundingBox(low, high);
  return e;
}
}  // namespace

TEST_F(QOR3DAppViewAnimationTest, SwitchToViewTurnsToTheNextDefaultViewWithTheAnimation) {
  struct Row {
    const char* what;
    int slidingMode;
    QORListValQORString arguments;
    QORMathVector startSight, startUp;
    QORMathVector sight, up;  // the view at the end
  };
  const QORMathVector front(1, 0, 0), z(0, 0, 1);
  const Row rows[] = {
      {"top", 0, {"SwitchToView=NextTopView"}, front, z, {0, 0, -1}, {1, 0, 0}},
      {"bottom", 0, {"SwitchToView=NextBottomView"}, front, z, {0, 0, 1}, {-1, 0, 0}},
      {"left", 0, {"SwitchToView=NextLeftView"}, front, z, {0, -1, 0}, {0, 0, 1}},
      {"right", 0, {"SwitchToView=NextRightView"}, front, z, {0, 1, 0}, {0, 0, 1}},
      // Through the tables: view 5 of set A, then of set B.
      {"top, sliding 1", 1, {"SwitchToView=NextTopView"}, front, z, {0, 0, -1}, {-1, 0, 0}},
      {"top, sliding 2", 2, {"SwitchToView=NextTopView"}, front, z, {0, 0, -1}, {0, 1, 0}},
      // The walk goes on after "Reframe", stops after the first "SwitchToView", skips the rest.
      {"reframe then left", 0, {"Reframe", "SwitchToView=NextLeftView"}, front, z, {0, -1, 0}, {0, 0, 1}},
      {"left then right", 0, {"SwitchToView=NextLeftView", "SwitchToView=NextRightView"}, front, z, {0, -1, 0}, {0, 0, 1}},
      {"other then right", 0, {"Other=1", "SwitchToView=NextRightView"}, front, z, {0, 1, 0}, {0, 0, 1}},
      // Views that are not default views: looking 10 degrees down goes on to the top view, looking
      // 10 degrees up first comes back to the front view; a rolled view is first unrolled.
      {"tilted down, sliding 1", 1, {"SwitchToView=NextTopView"}, {kC10, 0, -kS10}, {kS10, 0, kC10}, {0, 0, -1}, {-1, 0, 0}},
      {"tilted up, sliding 1", 1, {"SwitchToView=NextTopView"}, {kC10, 0, kS10}, {-kS10, 0, kC10}, front, z},
      {"rolled, sliding 1", 1, {"SwitchToView=NextLeftView"}, front, {0, kS30, kC30}, front, z},
      {"tilted down, sliding 0", 0, {"SwitchToView=NextTopView"}, {kC10, 0, -kS10}, {kS10, 0, kC10}, {0, 0, -1}, {1, 0, 0}},
      {"rolled, sliding 0", 0, {"SwitchToView=NextTopView"}, front, {0, kS30, kC30}, front, z},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Settings::WriteInt(Settings::SlidingMode, row.slidingMode);
    ASSERT_EQ(Settings::ReadInt(Settings::SlidingMode), row.slidingMode);
    SetView(row.startSight, row.startUp, QORMathPoint(3, -1, 2), 60.0f);
    // As the viewpoint holds it: a tilted sight is rounded to float.
    const QORMathPoint centre = viewpoint->GetTargetPosition();
    QORSmartPtr<QORCommandHeader> header = ViewSwitchHeader(("ViewSwitch" + std::to_string(++n)).c_str(), row.arguments);
    const int pending = QORCleaner::GetPendingCount();

    ASSERT_EQ(header->StartCommand(), S_OK);
    // Done in its constructor: the header does not follow it, the cleaner releases it.
    EXPECT_EQ(header->GetRunningCommand(), nullptr);
    EXPECT_EQ(header->GetCmdState(), 0);
    EXPECT_EQ(QORCleaner::GetPendingCount(), pending + 1);
    // The first step ran inside the start.
    ASSERT_NE(Services::GetAnimateData(), nullptr);
    EXPECT_EQ(Services::GetAnimateData()->GetAnimationStep(), 1);
    session->EndTransaction();
    EXPECT_EQ(QORCleaner::GetPendingCount(), pending);

    // The animation outlives the command.
    EXPECT_EQ(session->AdvanceTime(19 * Delay()), 19);
    EXPECT_EQ(Services::GetAnimateData(), nullptr);
    ExpectView(row.sight, row.up);
    ExpectNear(viewpoint->GetTargetPosition(), centre, 1e-9, "view centre");
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, StartingASecondSwitchEndsTheFirstAtItsTarget) {
  SetFrontView();
  recorder.Follow(viewer, viewpoint);
  QORSmartPtr<QORCommandHeader> top = ViewSwitchHeader("NextTop", {"SwitchToView=NextTopView"});
  QORSmartPtr<QORCommandHeader> left = ViewSwitchHeader("NextLeft", {"SwitchToView=NextLeftView"});
  ASSERT_EQ(top->StartCommand(), S_OK);
  ASSERT_EQ(session->AdvanceTime(2 * Delay()), 2);

  ASSERT_EQ(left->StartCommand(), S_OK);
  // The first ended at the top view before the second began from there.
  EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"begin", "action-ended", "end", "begin"}));
  ASSERT_NE(Services::GetAnimateData(), nullptr);
  EXPECT_TRUE(Services::GetAnimateData()->GetSightDirOrigin() == QORMathVector(0, 0, -1));
  EXPECT_TRUE(Services::GetAnimateData()->GetUpDirOrigin() == QORMathVector(1, 0, 0));
  EXPECT_EQ(Services::GetAnimateData()->GetAnimationStep(), 1);
  EXPECT_EQ(PendingTimeOuts(), 1);

  EXPECT_EQ(session->AdvanceTime(19 * Delay()), 19);
  EXPECT_EQ(Services::GetAnimateData(), nullptr);
  // Left of the top view (sight -z, up +x): sight -y, the up kept.
  ExpectView(QORMathVector(0, -1, 0), QORMathVector(1, 0, 0));
  EXPECT_EQ(recorder.Events(),
            (std::vector<std::string>{"begin", "action-ended", "end", "begin", "action-ended", "end"}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, ReframeFramesTheHighlightedThenThePreselectedThenEverything) {
  struct Row {
    const char* what;
    QORListValQORString arguments;
    bool highlighted, preselected;
    const char* workbench;
    QORMathPoint centre;  // the view centre afterwards
    bool reframesAll;
  };
  const QORMathPoint hso(11, 12, 13), pso(-3, -3, -3), shown(51, 1, 1);
  const Row rows[] = {
      {"Reframe", {"Reframe"}, true, true, "", hso, false},
      {"no argument", {}, true, false, "", hso, false},
      {"unknown view", {"SwitchToView=NextFrontView"}, true, false, "", hso, false},
      {"preselected", {"Reframe"}, false, true, "", pso, false},
      {"everything", {"Reframe"}, false, false, "KUVPartWorkbench", shown, true},
      {"everything in the class-A workbench", {"Reframe"}, false, false, "KUVClassAWorkbench", shown, true},
  };
  QORFrmEditor* editor = session->GetEditor();
  QORSmartPtr<QORPathElement> hsoElement = ElementWithBox({10, 10, 10}, {12, 14, 16});
  QORSmartPtr<QORPathElement> psoElement = ElementWithBox({-4, -4, -4}, {-2, -2, -2});
  QORSmartPtr<QORPathElement> shownElement = ElementWithBox({50, 0, 0}, {52, 2, 2});
  ASSERT_EQ(viewer->AddShownElement(shownElement), S_OK);
  QORSmartPtr<QORCommandHeader> organize = QORSmartPtr<QORCommandHeader>::Adopt(
      new QORCommandHeader(QORString("OrganizeReframeHead"), QORString(""), {}, QORCommandHeader::ChecksState));
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetFrontView();
    editor->GetHSO()->Empty(0);
    editor->GetPSO()->Empty(0);
    if (row.highlighted) editor->GetHSO()->AddElement(hsoElement);
    if (row.preselected) editor->GetPSO()->AddElement(psoElement);
    session->GetContext()->SetWorkbenchName(QORString(row.workbench));
    const int reframes = viewer->GetReframeCount();
    const int organizeStarts = organize->GetStartCount();

    QORSmartPtr<QORCommandHeader> header = ViewSwitchHeader(("Reframe" + std::to_string(++n)).c_str(), row.arguments);
    ASSERT_EQ(header->StartCommand(), S_OK);
    EXPECT_EQ(Services::GetAnimateData(), nullptr);
    ExpectNear(viewpoint->GetTargetPosition(), row.centre, 1e-4, "view centre");
    ExpectView(QORMathVector(1, 0, 0), QORMathVector(0, 0, 1));
    EXPECT_EQ(viewer->GetReframeCount(), reframes + (row.reframesAll ? 1 : 0));
    const bool organizes = row.reframesAll && std::string(row.workbench) == "KUVClassAWorkbench";
    EXPECT_EQ(organize->GetStartCount(), organizeStarts + (organizes ? 1 : 0));
    // Reframing keeps the sets as they were.
    EXPECT_EQ(editor->GetHSO()->GetSize(), row.highlighted ? 1 : 0);
    session->EndTransaction();
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, WithoutViewerTheSwitchDoesNothing) {
  // The frame goes, the command still runs to its end and is released.
  session->DestroyFrame();
  for (const char* argument : {"Reframe", "SwitchToView=NextTopView"}) {
    SCOPED_TRACE(argument);
    QORSmartPtr<QORCommandHeader> header = ViewSwitchHeader(argument, {argument});
    const int pending = QORCleaner::GetPendingCount();
    EXPECT_EQ(header->StartCommand(), S_OK);
    EXPECT_EQ(Services::GetAnimateData(), nullptr);
    EXPECT_EQ(QORCleaner::GetPendingCount(), pending + 1);
    session->EndTransaction();
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
