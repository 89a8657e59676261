// 3D manipulators: attached to their representation, they send their father one notification per event, named after
// it, and constrain each drag step by their style.
#include "QOR3DBagRep.h"
#include "QOR3DManipulator.h"
#include "QORCleaner.h"
#include "QORCommand.h"
#include "QORTransaction.h"
#include "QORTransformationNotification.h"
#include "QORVar.h"
#include "QORVueNotification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Drives manipulators by hand, without a viewer, and checks what reaches their father. The father
// below records each notification's name, step and sender in three parallel lists, so one index
// describes one event across all of them. The first test covers attachment and the event order,
// the other two the step that a style lets through and the position it leads to. Each test that
// sends notifications ends the transaction, since they stay pending until then.
class QORTestManipulatorFather : public QORCommand {
 public:
  bool AnalyseNotification(QORCommand* sender, QORNotification* n) override {
    names.push_back(n->GetNotificationName());
    auto* vue = QORSysDynamicCast<QORVueNotification>(n);
    auto* t = vue ? QORSysDynamicCast<QORTransformationNotification>(vue->GetDataNotification()) : nullptr;
    // A notification without a transformation still pushes a default vector; skipping it would
    // shift the later steps away from their names and senders.
    steps.push_back(t ? t->GetTransformation().GetVector() : QORMathVector());
    senders.push_back(sender);
    return true;
  }
  std::vector<std::string> names;
  std::vector<QORMathVector> steps;
  std::vector<QORCommand*> senders;
};

TEST(QOR3DManipulatorTest, AttachesToItsRepresentationAndSendsItsEventsToItsFather) {
  QORSmartPtr<QORTestManipulatorFather> father = QORSmartPtr<QORTestManipulatorFather>::Adopt(new QORTestManipulatorFather());
  QOR3DBagRep* bag = QOR3DBagRep::CreateRep();
  QORSmartPtr<QOR3DManipulator> m = QORSmartPtr<QOR3DManipulator>::Adopt(
      new QOR3DManipulator(father.Get(), QORString("M"), bag, QOR3DManipulator::TranslationAlongDirection, 0));
  EXPECT_EQ(bag->GetManipulator(), m.Get());
  EXPECT_EQ(m->GetRep(), bag);
  EXPECT_EQ(m->GetFather(), father.Get());
  m->Activate();
  m->Preactivate();
  m->EndPreactivate();
  m->BeginManipulate();
  m->Manipulate(QORMathTransformation(QORMathVector(1, 2, 3)));
  m->EndManipulate();
  EXPECT_EQ(father->names, (std::vector<std::string>{QORManipulator::GetQORActivate(), QORManipulator::GetQORPreactivate(),
                                                    QORManipulator::GetQOREndPreactivate(), QORManipulator::GetQORBeginManipulate(),
                                                    QORManipulator::GetQORManipulate(), QORManipulator::GetQOREndManipulate()}));
  // Index 4 is the fifth event sent, the Manipulate call, the one event here given a
  // transformation.
  EXPECT_EQ(father->steps[4], QORMathVector(1, 2, 3));
  EXPECT_EQ(father->senders[0], m.Get());
  // Each notification waits for the end of the transaction.
  EXPECT_EQ(QORCleaner::GetPendingCount(), 6);
  QORTransaction::End();
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
  // The bag is held by a raw pointer and destroyed explicitly while the manipulator lives on, so
  // the manipulator must drop its pointer to it.
  bag->Destroy();
  EXPECT_EQ(m->GetRep(), nullptr);
}

TEST(QOR3DManipulatorTest, ConstrainsPointerMotionsByItsStyleAndMovesWithEachStep) {
  struct Row {
    const char* name;
    int style;
    QORMathVector expected;
  } rows[] = {{"along the direction", QOR3DManipulator::TranslationAlongDirection, QORMathVector(3, 0, 0)},
              {"in the plane", QOR3DManipulator::TranslationInPlane, QORMathVector(3, 4, 0)},
              {"free", QOR3DManipulator::FreeTranslation, QORMathVector(3, 4, 5)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORTestManipulatorFather> father = QORSmartPtr<QORTestManipulatorFather>::Adopt(new QORTestManipulatorFather());
    QORSmartPtr<QOR3DManipulator> m =
        QORSmartPtr<QOR3DManipulator>::Adopt(new QOR3DManipulator(father.Get(), QORString("M"), nullptr, row.style, 0));
    // The length 2 is deliberate: only the direction may count. The drag (3, 4, 5) projected on
    // the unit vector gives (3, 0, 0), while using the raw vector twice would give (12, 0, 0).
    m->SetTranslationDirection(QORMathVector(2, 0, 0));
    m->SetTranslationPlane(QORMathPlane(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1)));
    m->SetPosition(QORMathAxis(QORMathPoint(1, 1, 1)));
    m->Translate(QORMathVector(3, 4, 5));
    ASSERT_EQ(father->steps.size(), 1u);
    EXPECT_EQ(father->steps[0], row.expected);
    // The position moves by the constrained step, not by the raw drag: along the direction, (1, 1,
    // 1) becomes (4, 1, 1).
    EXPECT_EQ(m->GetPosition().GetOrigin(), QORMathPoint(1, 1, 1) + row.expected);
    QORTransaction::End();
  }
}

TEST(QOR3DManipulatorTest, RotatesAboutItsRotationLine) {
  QORSmartPtr<QORTestManipulatorFather> father = QORSmartPtr<QORTestManipulatorFather>::Adopt(new QORTestManipulatorFather());
  QORSmartPtr<QOR3DManipulator> m = QORSmartPtr<QOR3DManipulator>::Adopt(
      new QOR3DManipulator(father.Get(), QORString("M"), nullptr, QOR3DManipulator::RotationAboutLine, 0));
  m->SetRotationLine(QORMathLine(QORMathPoint(1, 0, 0), QORMathVector(0, 0, 1)));
  m->SetPosition(QORMathAxis(QORMathPoint(2, 0, 0)));
  // This is a quarter turn, pi / 2. The origin (2, 0, 0) lies at (1, 0, 0) from the line through
  // (1, 0, 0); turned about z that offset becomes (0, 1, 0), which puts the origin at (1, 1, 0).
  m->Rotate(std::acos(-1.0) / 2.0);
  const QORMathPoint p = m->GetPosition().GetOrigin();
  EXPECT_NEAR(p.GetX(), 1.0, 1e-12);
  EXPECT_NEAR(p.GetY(), 1.0, 1e-12);
  QORTransaction::End();
}

}  // namespace
