// The animation data: what it reads at construction, its two transformation slots, and its
// weak hold on the viewpoint.
#include "QOR3DAppViewAnimationTest.h"

#include "QOR3DAppViewpointData.h"
#include "QORCheck.h"
#include "QORGetViewpointAnimationMode.h"

// Both objects get the same directions, centre and final flag, so the differences in focus and
// delay come from the viewpoint and the animation mode alone.
TEST_F(QOR3DAppViewAnimationTest, TheDataTakesFocusAndDelayFromTheViewpointAndTheSettings) {
  // 42.5 has an exact float form, so the focus can be compared below without a tolerance.
  SetFrontView(QORMathPoint(0, 0, 0), 42.5f);
  {
    QOR3DAppViewSwitchCmdAnimationData data(viewpoint, QORMathDirection(0, -1, 0), QORMathDirection(0, 0, 1),
                                            QORMathDirection(1, 0, 0), QORMathPoint(0, 0, 0),
                                            QORMathDirection(1, 0, 0), QORMathDirection(0, 0, -1), 1);
    EXPECT_EQ(data.GetViewpoint(), viewpoint);
    EXPECT_EQ(data.GetFocus(), 42.5);
    EXPECT_EQ(data.GetElapseTimeMilliSec(), Delay());
    EXPECT_EQ(data.GetAnimationStep(), 0);
    EXPECT_EQ(data.GetNoOfTransfo(), 0);
    EXPECT_EQ(data.AlignResultView(), 1);
    EXPECT_EQ(data.UseRotationCenter(), 0);
    EXPECT_TRUE(data.GetRotationCenter() == QORMathPoint(0, 0, 0));
    EXPECT_TRUE(data.GetRotToCenter() == QORMathPoint(0, 0, 0));
  }
  // Without viewpoint the focus is 100; with the animation mode off there is no delay.
  QORSetViewpointAnimationMode(0);
  // The mode is switched off before this object is built because the delay is read at
  // construction.
  QOR3DAppViewSwitchCmdAnimationData data(nullptr, QORMathDirection(0, -1, 0), QORMathDirection(0, 0, 1),
                                          QORMathDirection(1, 0, 0), QORMathPoint(0, 0, 0), QORMathDirection(1, 0, 0),
                                          QORMathDirection(0, 0, -1), 1);
  EXPECT_EQ(data.GetViewpoint(), nullptr);
  EXPECT_EQ(data.GetFocus(), 100.0);
  EXPECT_EQ(data.GetElapseTimeMilliSec(), 0);
}

TEST_F(QOR3DAppViewAnimationTest, TheOffsetToTheRotationCentreIsTakenAlongTheStartFrame) {
  // The first test sets neither this mode nor a rotation centre, and expects UseRotationCenter to
  // be 0.
  Settings::WriteInt(Settings::NavigationMode, 1);
  struct Row {
    QORMathPoint rotationCentre;
    QORMathPoint offset;
  };
  // Each offset is the view centre minus the rotation centre, projected on right, up and sight. In
  // the first row the difference is (-10, -20, -30), which gives 20 along right, -30 along up and
  // -10 along sight. The last two rows sit on either side of the tolerance: 1e-7 collapses to
  // zero, 2e-6 survives as -2e-6 along the sight.
  const Row rows[] = {
      // The view centre (0, 0, 0) seen from (10, 20, 30) along right (0, -1, 0), up (0, 0, 1), sight (1, 0, 0).
      {{10, 20, 30}, {20, -30, -10}},
      {{0, 0, 0}, {0, 0, 0}},
      {{1e-7, 0, 0}, {0, 0, 0}},  // within the length tolerance
      {{2e-6, 0, 0}, {0, 0, -2e-6}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "centre x " << row.rotationCentre.GetX());
    QOR3DAppViewpointData::SetRotationCenter(row.rotationCentre);
    // The row at the origin must count as defined too, so a zero centre is not the same as having
    // none.
    EXPECT_EQ(QOR3DAppViewpointData::IsRotationCenterDefined(), 1);
    QOR3DAppViewSwitchCmdAnimationData data(viewpoint, QORMathDirection(0, -1, 0), QORMathDirection(0, 0, 1),
                                            QORMathDirection(1, 0, 0), QORMathPoint(0, 0, 0),
                                            QORMathDirection(1, 0, 0), QORMathDirection(0, 0, -1), 1);
    EXPECT_EQ(data.UseRotationCenter(), 1);
    EXPECT_TRUE(data.GetRotationCenter() == row.rotationCentre);
    // The bound is far below 1e-7, so the third row passes only if its offset was really brought
    // to zero.
    ExpectNear(data.GetRotToCenter(), row.offset, 1e-15, "offset");
  }
}

TEST_F(QOR3DAppViewAnimationTest, TheDataHoldsTwoTransformationsAndIgnoresMore) {
  QOR3DAppViewSwitchCmdAnimationData data(viewpoint, QORMathDirection(0, -1, 0), QORMathDirection(0, 0, 1),
                                          QORMathDirection(1, 0, 0), QORMathPoint(0, 0, 0), QORMathDirection(1, 0, 0),
                                          QORMathDirection(0, 0, -1), 1);
  // Three different rotations, so a slot that was overwritten or swapped shows in the comparisons.
  const QORMathTransformation a = Rotation(QORMathVector(0, 1, 0), 90.0);
  const QORMathTransformation b = Rotation(QORMathVector(0, 0, 1), 30.0);
  const QORMathTransformation c = Rotation(QORMathVector(1, 0, 0), 45.0);
  EXPECT_TRUE(data.GetTransformation(0).IsIdentity());
  EXPECT_TRUE(data.GetTransformation(1).IsIdentity());
  data.AddTransformation(a);
  EXPECT_EQ(data.GetNoOfTransfo(), 1);
  EXPECT_TRUE(data.GetTransformation(0) == a);
  EXPECT_TRUE(data.GetTransformation(1).IsIdentity());
  data.AddTransformation(b);
  // Both slots are taken by now: c is dropped twice, and the count stays at 2.
  data.AddTransformation(c);
  data.AddTransformation(c);
  EXPECT_EQ(data.GetNoOfTransfo(), 2);
  EXPECT_TRUE(data.GetTransformation(0) == a);
  EXPECT_TRUE(data.GetTransformation(1) == b);
  // Dropping a surplus transformation is silent. This must be checked before the reads outside the
  // slots, which do add to the log.
  EXPECT_EQ(QORCheckLog::Count(), 0);

  // Outside the two slots: reported, and the identity rather than memory beyond them.
  EXPECT_TRUE(data.GetTransformation(2).IsIdentity());
  EXPECT_TRUE(data.GetTransformation(-1).IsIdentity());
  // One report for index 2 and one for -1, found by the text of the failed condition, so rewording
  // that check means changing this string.
  EXPECT_EQ(QORCheckLog::Count("i == 0 || i == 1"), 2);
}

TEST_F(QOR3DAppViewAnimationTest, TheDataDoesNotKeepItsViewpointAlive) {
  QOR3DViewpoint* alone = new QOR3DViewpoint();
  // Taken before the data exists, so an equal count afterwards shows that the data adds no
  // reference of its own.
  const unsigned long references = alone->GetRefCount();
  QOR3DAppViewSwitchCmdAnimationData data(alone, QORMathDirection(0, -1, 0), QORMathDirection(0, 0, 1),
                                          QORMathDirection(1, 0, 0), QORMathPoint(0, 0, 0), QORMathDirection(1, 0, 0),
                                          QORMathDirection(0, 0, -1), 1);
  EXPECT_EQ(alone->GetRefCount(), references);
  EXPECT_EQ(data.GetViewpoint(), alone);
  // Gives up the test's own reference, which ends the viewpoint while the data is still in scope;
  // the pointer must not be dereferenced after this.
  alone->Release();
  EXPECT_EQ(data.GetViewpoint(), nullptr);
}
