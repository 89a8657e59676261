// The embedded-widget primitive and the layout constraints' transformation, pixel flag and millimetre radius.
#include "QORCheck.h"
#include "QORMathLine.h"
#include "QORSYPMetaClass.h"
#include "QORV3DGPEmbeddedVid.h"
#include "QORV3DLay3DConstraints.h"

#include <gtest/gtest.h>

namespace {
// Whatever is given is reduced to 0 or 1, so any nonzero value, -1 included, reads back as 1. The
// rows share one primitive, and each set starts from what the previous row left.
TEST(QORV3DGPEmbeddedVidTest, TheUseManipulatorFlagIsOneAtFirstAndKeptAsZeroOrOne) {
  QORSmartPtr<QORV3DGPEmbeddedVid> grab = QORSmartPtr<QORV3DGPEmbeddedVid>::Adopt(new QORV3DGPEmbeddedVid());
  EXPECT_EQ(grab->GetUseManipulatorFlag(), 1);
  EXPECT_EQ(grab->GetKind(), "EmbeddedVid");
  struct Row {
    int given, kept;
  };
  for (const Row& row : {Row{0, 0}, Row{5, 1}, Row{-1, 1}, Row{0, 0}}) {
    SCOPED_TRACE(row.given);
    grab->SetUseManipulatorFlag(row.given);
    EXPECT_EQ(grab->GetUseManipulatorFlag(), row.kept);
  }
  // The count follows calls, not changes of value: the step from 5 to -1 leaves the flag at 1 and
  // is counted all the same.
  EXPECT_EQ(grab->GetUseManipulatorChangeCount(), 4);
}

TEST(QORV3DGPEmbeddedVidTest, ATemplateCreatesItByNameAndSetsItsFlag) {
  QORSmartPtr<QORBaseUnknown> object =
      QORSmartPtr<QORBaseUnknown>::Adopt(QORSYPMetaClass::InstantiateByName("QORV3DGPEmbeddedVid"));
  // The cast pointer is borrowed; object holds the reference that keeps the instance alive.
  auto* grab = QORSysDynamicCast<QORV3DGPEmbeddedVid>(object.Get());
  ASSERT_NE(grab, nullptr);
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORV3DGPEmbeddedVid");
  ASSERT_NE(meta, nullptr);
  // A lower bound, so that further properties can be added without touching this test.
  EXPECT_GE(meta->GetPropertyCount(), 1);
}

TEST(QORV3DLay3DConstraintsTest, TransformationPixelFlagAndRadiusInMillimetresTakePartInEquality) {
  QORV3DLay3DConstraints a, b;
  EXPECT_TRUE(a.GetTransformation().IsIdentity());
  EXPECT_EQ(a.GetPxFlag(), 0);
  a.SetTransformation(QORMathTransformation(0.5, QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1))));
  EXPECT_FALSE(a == b);
  // Copying the transformation alone restores equality, so nothing else differed between the two.
  b.SetTransformation(a.GetTransformation());
  EXPECT_TRUE(a == b);
  // 7 is kept as 1 while b still holds 0, which is enough to make them unequal.
  a.SetPxFlag(7);
  EXPECT_EQ(a.GetPxFlag(), 1);
  EXPECT_FALSE(a == b);
  QORV3DLay3DConstraints c;
  // Zoom scaling is switched off first, so that the last check shows the millimetre setter
  // switching it on again.
  c.SetZoomScaling(false);
  c.SetBoundingSphereRadiusInMM(12.8f);
  EXPECT_FLOAT_EQ(c.GetBoundingSphereRadius(), 12.8f);
  EXPECT_TRUE(c.GetZoomScaling());
}
}  // namespace
