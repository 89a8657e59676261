// Modification and animation brackets of a viewpoint: when VIEWPOINT_MODIFIED and
// VIEWPOINT_ACTION_ENDED are dispatched, and the process-wide animation mode.
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORGetViewpointAnimationMode.h"
#include "QORMathTestHelpers.h"
#include "QORSceneGraphTestRecorder.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
class QORViewpointBrackets : public ::testing::Test {
 protected:
  void SetUp() override {
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    vp = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
    recorder.Follow(vp->GetCallbackManager(), QORViewpoint::VIEWPOINT_MODIFIED());
    recorder.Follow(vp, QORViewpoint::VIEWPOINT_ACTION_ENDED());
  }
  int Modified() const { return recorder.Count(QORViewpoint::VIEWPOINT_MODIFIED()); }
  int Ended() const { return recorder.Count(QORViewpoint::VIEWPOINT_ACTION_ENDED()); }

  QORSmartPtr<QOR3DViewpoint> vp;
  QORSceneGraphTestRecorder recorder;
};
}  // namespace

TEST_F(QORViewpointBrackets, AnnouncesOnceWhenTheOutermostBracketCloses) {
  // Each row: a sequence of B (begin), E1 and E0 (end with notify 1 or 0), and the number of
  // VIEWPOINT_MODIFIED heard after each step.
  struct Row {
    const char* steps;
    std::vector<int> counts;
  };
  const Row rows[] = {
      {"B E1", {0, 1}},
      {"B E0", {0, 0}},
      {"B E1 B E1 B E0", {0, 1, 1, 2, 2, 2}},
      {"B B E1 E1", {0, 0, 0, 1}},
      {"B B E0 E1", {0, 0, 0, 1}},
      {"B B E1 E0", {0, 0, 0, 1}},  // the inner request is not lost by a silent outer close
      {"B B E0 E0", {0, 0, 0, 0}},
      {"B B B E1 E1 E1", {0, 0, 0, 0, 0, 1}},
      {"E1 B E1", {0, 0, 1}},       // an unmatched end is ignored
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.steps);
    recorder.heard.clear();
    std::istringstream steps(row.steps);
    std::string step;
    size_t i = 0;
    while (steps >> step) {
      if (step == "B") vp->BeginModification();
      else vp->EndModification(step == "E1" ? 1 : 0);
      ASSERT_LT(i, row.counts.size());
      EXPECT_EQ(Modified(), row.counts[i]) << "after step " << i + 1 << " (" << step << ")";
      ++i;
    }
    EXPECT_EQ(vp->GetModificationDepth(), 0);
  }
  EXPECT_EQ(Ended(), 0);
}

TEST_F(QORViewpointBrackets, AnUnmatchedEndIsReported) {
  vp->EndModification(1);
  EXPECT_EQ(QORCheckLog::Count("GetModificationDepth() > 0"), 1);
  EXPECT_EQ(Modified(), 0);
  EXPECT_EQ(vp->GetModificationDepth(), 0);
}

TEST_F(QORViewpointBrackets, SubscribersSeeTheNewFrameSynchronously) {
  QORMathPoint seenTarget;
  int depthSeen = -1;
  recorder.action = [&](QORCallbackEvent, QORCallbackManager* publisher) {
    QOR3DViewpoint* v = QORSysDynamicCast<QOR3DViewpoint>(publisher);
    ASSERT_EQ(v, vp.Get());
    seenTarget = v->GetTargetPosition();
    depthSeen = v->GetModificationDepth();
  };
  vp->BeginModification();
  ASSERT_EQ(vp->Set(QORMathPoint(0, 0, 50), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0)), S_OK);
  EXPECT_EQ(Modified(), 0);  // nothing heard inside the bracket
  vp->EndModification(1);
  EXPECT_EQ(Modified(), 1);
  EXPECT_TRUE(QORMathNear(seenTarget, QORMathPoint(0, 0, -50), 1e-9));
  EXPECT_EQ(depthSeen, 0);
}

TEST_F(QORViewpointBrackets, ChangesOutsideABracketAreNotAnnounced) {
  ASSERT_EQ(vp->Set(QORMathPoint(0, 0, 50), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0)), S_OK);
  vp->SetOrigin(QORMathPoint(1, 1, 1));
  ASSERT_EQ(vp->SetZoom(3.0), S_OK);
  EXPECT_EQ(Modified(), 0);
}

TEST_F(QORViewpointBrackets, ASubscriberMayOpenABracketOfItsOwn) {
  // A follower that adjusts the viewpoint in its callback announces again, once, and does not
  // loop: its own close is heard by itself, which then leaves the viewpoint alone.
  recorder.action = [&](QORCallbackEvent event, QORCallbackManager*) {
    if (event != std::string(QORViewpoint::VIEWPOINT_MODIFIED()) || Modified() > 1) return;
    vp->BeginModification();
    vp->SetOrigin(QORMathPoint(0, 0, 0));
    vp->EndModification(1);
  };
  vp->BeginModification();
  vp->EndModification(1);
  EXPECT_EQ(Modified(), 2);
}

TEST_F(QORViewpointBrackets, AnimationBracketsNestAndTheOutermostStopEndsTheAction) {
  int animator = 0;
  EXPECT_FALSE(vp->IsAnimating());
  vp->StartAnimation(&animator);
  EXPECT_TRUE(vp->IsAnimating());
  EXPECT_EQ(vp->GetAnimator(), &animator);
  vp->StartAnimation(nullptr);
  EXPECT_EQ(vp->GetAnimator(), &animator);
  // Steps of an animation are ordinary modification brackets.
  vp->BeginModification();
  vp->EndModification(1);
  EXPECT_EQ(Modified(), 1);
  vp->StopAnimation(nullptr);
  EXPECT_TRUE(vp->IsAnimating());
  EXPECT_EQ(Ended(), 0);
  vp->StopAnimation(&animator);
  EXPECT_FALSE(vp->IsAnimating());
  EXPECT_EQ(vp->GetAnimator(), nullptr);
  EXPECT_EQ(Ended(), 1);
  EXPECT_EQ(Modified(), 1);
}

TEST_F(QORViewpointBrackets, StoppingWithoutAnAnimationDoesNothing) {
  vp->StopAnimation(nullptr);
  EXPECT_FALSE(vp->IsAnimating());
  EXPECT_EQ(Ended(), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  // And does not eat the next animation's start.
  vp->StartAnimation(nullptr);
  EXPECT_TRUE(vp->IsAnimating());
  vp->StopAnimation(nullptr);
  EXPECT_EQ(Ended(), 1);
}

TEST(QORViewpointAnimationMode, IsOnUnlessTheHostTurnsItOff) {
  EXPECT_EQ(QORGetViewpointAnimationMode(), 1);
  QORSetViewpointAnimationMode(0);
  EXPECT_EQ(QORGetViewpointAnimationMode(), 0);
  QORSetViewpointAnimationMode(1);
  EXPECT_EQ(QORGetViewpointAnimationMode(), 1);
}

TEST(QORViewpointRatio, RefusesUnusableRatios) {
  QORSmartPtr<QOR3DViewpoint> vp = QORSmartPtr<QOR3DViewpoint>::Adopt(new QOR3DViewpoint());
  EXPECT_EQ(vp->GetRatioWH(), 1.0f);
  EXPECT_EQ(vp->SetRatioWH(1.5f), S_OK);
  EXPECT_EQ(vp->SetRatioWH(0.0f), E_FAIL);
  EXPECT_EQ(vp->SetRatioWH(-2.0f), E_FAIL);
  EXPECT_EQ(vp->GetRatioWH(), 1.5f);
}
