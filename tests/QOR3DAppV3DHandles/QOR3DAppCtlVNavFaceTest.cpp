// Tests of the navigation-cube face: announced properties, its grab area and the "Rotate" event it raises from drags.
#include "QOR3DAppCtlVNavFace.h"
#include "QOR3DAppVNavTest.h"
#include "QORSYPEventHandler.h"
#include "QORSYPMetaClass.h"
#include "QORV3DGraphicPrimitive.h"

#include <functional>

namespace {
// Checks a single face apart from any cube: how it is built by name, when its setters announce a
// change and how it passes a drag on. A drag comes in from the face's grab area through
// HandleDrag, is marked as handled there, and goes out again as the face's own Rotate event.
// RotateSpy stands at the receiving end and keeps what arrived, while the fixture's listener
// counts announcements by property name.
class QOR3DAppCtlVNavFaceTest : public QOR3DAppVNavTest {
 protected:
  QORSmartPtr<QOR3DAppCtlVNavFace> NewFace() {
    // Adopt takes over the reference that the creation returns, without adding one. The result is
    // null if the name yields no face, so the tests assert it before use.
    return QORSmartPtr<QOR3DAppCtlVNavFace>::Adopt(
        QORSysDynamicCast<QOR3DAppCtlVNavFace>(QORSYPMetaClass::InstantiateByName("QOR3DAppCtlVNavFace")));
  }
};

// Records the arguments of the events that reach it.
class RotateSpy : public QORSYPEventHandler {
 public:
  // Counts only manipulation events and passes over other arguments. Each event overwrites the
  // fields of the one before, so they describe the latest.
  void HandleEvent(QORBaseUnknown*, QORSYPEventArgs* args) override {
    if (auto* m = QORSysDynamicCast<QORV3DManipulationEventArgs>(args)) {
      ++count;
      transformation = m->GetTransformation();
      button = m->GetPressedButton();
      event = m->GetEvent();
    }
  }
  int count = 0;
  QORMathTransformation transformation;
  int button = 0;
  // Compared by address, which tells Rotate apart from the grab area's Drag.
  QORSYPEvent* event = nullptr;
};

// The grab area is looked up by its name in the loaded style, and it must have manipulator type 4.
// The empty check log shows that loading raised no failed check.
TEST_F(QOR3DAppCtlVNavFaceTest, CreatedByNameLoadsItsStyleAndGivesItsGrabAreaAFreeRotation) {
  QORSmartPtr<QOR3DAppCtlVNavFace> face = NewFace();
  ASSERT_TRUE(face);
  EXPECT_EQ(face->GetStyleFile(), "QOR3DAppCtlVNavFace.QORSYPStyle");
  EXPECT_EQ(face->GetStyleTemplate(), "Default");
  auto* grab = QORSysDynamicCast<QORV3DGraphicPrimitive>(face->TryRetrieveSypNamedObject(QORUnicodeString("GPManip")));
  ASSERT_NE(grab, nullptr);
  EXPECT_EQ(grab->GetManipulatorParameters().GetType(), 4);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

// Each value is set twice and must be announced once: the second call finds the value already
// stored. The values in the table must differ from the face's initial ones, or the first call
// would announce nothing either.
TEST_F(QOR3DAppCtlVNavFaceTest, EachSetterAnnouncesAChangeOnceAndNothingForTheSameValue) {
  QORSmartPtr<QOR3DAppCtlVNavFace> face = NewFace();
  ASSERT_TRUE(face);
  Listen(face.Get());
  struct Row {
    const char* property;
    std::function<void(QOR3DAppCtlVNavFace&)> set;
  };
  const Row rows[] = {
      {"IsCurrentWorkPlane", [](QOR3DAppCtlVNavFace& f) { f.SetIsCurrentWorkPlane(1); }},
      {"Texture", [](QOR3DAppCtlVNavFace& f) { f.SetTexture(QORUnicodeString("a.png")); }},
      {"HaloTexture", [](QOR3DAppCtlVNavFace& f) { f.SetHaloTexture(QORUnicodeString("b.png")); }},
      {"HaloTextureCurPlane", [](QOR3DAppCtlVNavFace& f) { f.SetHaloTextureCurPlane(QORUnicodeString("c.png")); }},
      {"BordersColor", [](QOR3DAppCtlVNavFace& f) { f.SetBordersColor(QORVidColor(QORVidRGBA(1, 2, 3, 4))); }},
      {"FaceColor", [](QOR3DAppCtlVNavFace& f) { f.SetFaceColor(QORVidColor(QORVidRGBA(5, 6, 7, 8))); }},
      {"FaceDimension", [](QOR3DAppCtlVNavFace& f) { f.SetFaceDimension(QORMathPoint2Df(10.0f, 20.0f)); }},
      {"RotationPoint", [](QOR3DAppCtlVNavFace& f) { f.SetRotationPoint(QORMathPoint(1, 2, 3)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.property);
    row.set(*face);
    row.set(*face);
    EXPECT_EQ(announced[row.property], 1);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppCtlVNavFaceTest, ADimensionOrPointWithinTheDefaultToleranceIsNoChange) {
  QORSmartPtr<QOR3DAppCtlVNavFace> face = NewFace();
  ASSERT_TRUE(face);
  face->SetFaceDimension(QORMathPoint2Df(10.0f, 20.0f));
  // Stored before Listen, so that these first changes are not counted.
  face->SetRotationPoint(QORMathPoint(1, 2, 3));
  Listen(face.Get());
  face->SetFaceDimension(QORMathPoint2Df(10.0f + 1e-9f, 20.0f));
  // A double still tells 1.0 + 1e-12 from 1.0, so it is the tolerance that makes this no change.
  face->SetRotationPoint(QORMathPoint(1.0 + 1e-12, 2, 3));
  EXPECT_EQ(announced["FaceDimension"], 0);
  EXPECT_EQ(announced["RotationPoint"], 0);
  // A real change, to show that the listener was working and that the zeros above mean something.
  face->SetFaceDimension(QORMathPoint2Df(11.0f, 20.0f));
  EXPECT_EQ(announced["FaceDimension"], 1);
}

// The receiver gets new arguments that carry the Rotate event, with the turn and the pressed
// button copied over from the grab area's event.
TEST_F(QOR3DAppCtlVNavFaceTest, ADragIsRaisedAgainAsRotateWithTheSameMoveAndButtonAndTheGrabEventIsConsumed) {
  QORSmartPtr<QOR3DAppCtlVNavFace> face = NewFace();
  ASSERT_TRUE(face);
  QORSmartPtr<RotateSpy> spy = QORSmartPtr<RotateSpy>::Adopt(new RotateSpy());
  ASSERT_EQ(face->AddHandler(QOR3DAppCtlVNavFace::Rotate(), spy.Get(), 0), 1);
  const QORMathTransformation turn(0.25, QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1)));
  QORSmartPtr<QORV3DManipulationEventArgs> args = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(
      new QORV3DManipulationEventArgs(QORV3DGraphicPrimitive::Drag(), 7, nullptr, QORMathPoint2Df(3, 4), {}, {1, 0, 0},
                                      {1, 0, 0}, nullptr, 0, turn, 2));
  face->HandleDrag(nullptr, args.Get());
  // Marked as handled so that the original drag goes no further; only Rotate does.
  EXPECT_TRUE(args->GetHandled());
  EXPECT_EQ(spy->count, 1);
  EXPECT_EQ(spy->event, QOR3DAppCtlVNavFace::Rotate());
  EXPECT_TRUE(spy->transformation == turn);
  EXPECT_EQ(spy->button, 2);
  // Null arguments raise nothing, so the count stays at 1.
  face->HandleDrag(nullptr, nullptr);
  EXPECT_EQ(spy->count, 1);
  // The spy is declared after the face and therefore released before it, so it is taken off first.
  face->RemoveHandler(QOR3DAppCtlVNavFace::Rotate(), spy.Get());
}

// With the automatic position update on, the face would follow the drag by itself. That is logged
// as a failed check, but the event still goes out, so the receiver does not miss the move.
TEST_F(QOR3DAppCtlVNavFaceTest, ADragOfAFaceThatWouldMoveItselfIsReportedAndStillRaised) {
  QORSmartPtr<QOR3DAppCtlVNavFace> face = NewFace();
  ASSERT_TRUE(face);
  face->SetAutoPositionUpdateFlag(1);
  QORSmartPtr<RotateSpy> spy = QORSmartPtr<RotateSpy>::Adopt(new RotateSpy());
  face->AddHandler(QOR3DAppCtlVNavFace::Rotate(), spy.Get(), 0);
  // An identity transformation is enough, since the event is raised even when there is no turn.
  face->HandleDrag(nullptr, Manipulation(QORMathTransformation()).Get());
  EXPECT_EQ(QORCheckLog::Count("AutoPositionUpdate FAILED"), 1);
  EXPECT_EQ(spy->count, 1);
  face->RemoveHandler(QOR3DAppCtlVNavFace::Rotate(), spy.Get());
}
}  // namespace
