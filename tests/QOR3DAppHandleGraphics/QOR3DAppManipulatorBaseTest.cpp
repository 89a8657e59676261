// The manipulator base: the product-level model matrix read from the current editor and kept from construction,
// and bags placed with an axis in the edited product's space.
#include "QOR3DAppManipulatorBase.h"

#include "QOR3DAppSessionTest.h"
#include "QOR3DBagRep.h"
#include "QORCleaner.h"
#include "QORFrmEditor.h"
#include "QORMathAxis.h"
#include "QORMathConstants.h"
#include "QORMathTransformation.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

namespace {

// A manipulator as the torque handles are: it places its bags through the protected operation.
class QOR3DAppTestManipulator : public QOR3DAppManipulatorBase {
 public:
  explicit QOR3DAppTestManipulator(QORCommand* father = nullptr) : QOR3DAppManipulatorBase(father) {}
  QOR3DAppTestManipulator(QORCommand* father, const QORString& name) : QOR3DAppManipulatorBase(father, name) {}
  // Makes the protected operation callable from the tests. The result tells whether a matrix was
  // set on the bag.
  bool Place(QOR3DBagRep* bag, const QORMathAxis* axis) { return ApplyProductLevelModelMatrix(bag, axis); }
  // Shows the matrix the manipulator stored when it was built, which can differ from that of the
  // product now being edited.
  const QOR4x4Matrix& Kept() const { return _productLevelModelMatrix; }
};

QORSmartPtr<QOR3DAppTestManipulator> NewManipulator() {
  return QORSmartPtr<QOR3DAppTestManipulator>::Adopt(new QOR3DAppTestManipulator());
}
QORSmartPtr<QOR3DBagRep> NewBag() { return QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep()); }

// Gives the coordinates for failure messages, so that a wrong placement can be read from the
// test's output.
std::string Text(const QORMathPoint& p) {
  std::ostringstream s;
  s << "(" << p.GetX() << ", " << p.GetY() << ", " << p.GetZ() << ")";
  return s.str();
}

::testing::AssertionResult Near(const QORMathPoint& actual, const QORMathPoint& expected) {
  // Points are compared by distance with an absolute tolerance, which leaves room for the rounding
  // of single-precision matrix components.
  if (actual.DistanceTo(expected) <= 1e-5) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(actual) << " instead of " << Text(expected);
}

// Two matrices map a few points alike.
::testing::AssertionResult SameMap(const QOR4x4Matrix& actual, const QOR4x4Matrix& expected) {
  // The origin and the three unit points settle an affine map completely. The fifth point mixes
  // all the axes as an extra check.
  for (const QORMathPoint& p : {QORMathPoint(0, 0, 0), QORMathPoint(1, 0, 0), QORMathPoint(0, 1, 0),
                                QORMathPoint(0, 0, 1), QORMathPoint(-2, 3, 5)}) {
    ::testing::AssertionResult r = Near(actual.multiply(p), expected.multiply(p));
    // The first point mapped differently ends the comparison and is named in the message.
    if (!r) return r << " for " << Text(p);
  }
  return ::testing::AssertionSuccess();
}

const QORMathTransformation kTranslation10(QORMathVector(10, 0, 0));
// A quarter turn about z through the origin, then a move by (1, 2, 3).
QORMathTransformation QuarterTurnAndMove() {
  // The right-hand factor acts first: (1, 0, 0) turns to (0, 1, 0) and then moves to (1, 3, 3).
  // Swapping the factors would turn the move as well.
  return QORMathTransformation(QORMathVector(1, 2, 3)) *
         QORMathTransformation(QORPI / 2, QORMathLine(QORMathPoint(0, 0, 0), QORMathVector(0, 0, 1)));
}

// Tests start without an editor and choose when to get one by calling EditProductAt, so the case
// of no current editor can be tested first.
class QOR3DAppManipulatorBaseTest : public QOR3DAppSessionTest {
 protected:
  // The session's editor, current, with the product placed by model.
  void EditProductAt(const QORMathTransformation& model) {
    // A viewer is created just when the session has no editor yet. Later calls reuse that editor
    // and replace its model matrix.
    if (!session->GetEditor()) session->CreateViewer(200.0f, 100.0f);
    ASSERT_EQ(QORFrmEditor::GetCurrentEditor(), session->GetEditor());
    session->GetEditor()->SetModelMatrix(model);
  }
};

}  // namespace

TEST_F(QOR3DAppManipulatorBaseTest, IsACommandWithItsOwnMetaClass) {
  QORSmartPtr<QORCommand> father = QORSmartPtr<QORCommand>::Adopt(new QORCommand());
  QORSmartPtr<QOR3DAppTestManipulator> m =
      QORSmartPtr<QOR3DAppTestManipulator>::Adopt(new QOR3DAppTestManipulator(father.Get(), QORString("Torque")));
  // The test subclass declares no meta class of its own, so the object answers with the name of
  // the base under test.
  EXPECT_STREQ(m->IsA(), "QOR3DAppManipulatorBase");
  EXPECT_TRUE(m->IsAKindOf("QORCommand"));
  EXPECT_EQ(QOR3DAppManipulatorBase::MetaObject()->GetBaseMetaObject(), QORCommand::MetaObject());
  EXPECT_STREQ(QOR3DAppManipulatorBase::MetaObject()->GetModuleName(), "QOR3DAppImmersiveDialog");
  EXPECT_STREQ(QOR3DAppManipulatorBase::ClassName(), "QOR3DAppManipulatorBase");
  EXPECT_EQ(QOR3DAppManipulatorBase::CreateItself(), nullptr);
  EXPECT_EQ(m->GetFather(), father.Get());
  EXPECT_EQ(m->GetName(), "Torque");

  // Its delayed destruction is the command's: released at the end of the transaction.
  QORBaseUnknown_WR life(m.Get());
  // Detach gives up the smart pointer's reference without releasing it. That reference is the one
  // the delayed destruction releases, and keeping it here would release it twice.
  QOR3DAppTestManipulator* raw = m.Detach();
  raw->RequestDelayedDestruction();
  // The request merely queues the object: it is pending and still alive until the transaction
  // ends, after which raw must not be used.
  EXPECT_TRUE(QORCleaner::IsPending(raw));
  EXPECT_FALSE(life.IsNull());
  session->EndTransaction();
  EXPECT_TRUE(life.IsNull());
}

TEST_F(QOR3DAppManipulatorBaseTest, ProductLevelModelMatrixFollowsTheCurrentEditor) {
  // This has to come before the first EditProductAt, which creates an editor that stays for the
  // rest of the test. Without an editor the matrix is the identity.
  ASSERT_EQ(QORFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_TRUE(QOR3DAppManipulatorBase::GetProductLevelModelMatrix().IsIdentity());

  const struct {
    const char* name;
    QORMathTransformation model;
  } rows[] = {
      {"identity", QORMathTransformation()},
      {"translation by (10, 0, 0)", kTranslation10},
      {"quarter turn and move", QuarterTurnAndMove()},
      {"scaling about a point", QORMathTransformation(QORMathAxis(QORMathPoint(1, 1, 1)),
                                                     std::array<double, 3>{2, 3, 4}.data())},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EditProductAt(row.model);
    const QOR4x4Matrix matrix = QOR3DAppManipulatorBase::GetProductLevelModelMatrix();
    // The identity must still be recognised as such after conversion to a matrix, because an
    // identity with no axis leaves a bag untouched.
    EXPECT_EQ(matrix.IsIdentity(), row.model.IsIdentity());
    // The matrix maps the product's points as its model transformation does.
    for (const QORMathPoint& p : {QORMathPoint(0, 0, 0), QORMathPoint(1, 0, 0), QORMathPoint(2, -1, 4)})
      EXPECT_TRUE(Near(matrix.multiply(p), row.model * p));
  }

  // Three axis vectors, then the translation, from the twelve coefficients.
  EditProductAt(QuarterTurnAndMove());
  QORMathVectorf first, second, third, translation;
  // The quarter turn sends x to y and y to -x and leaves z alone, so the three vectors are (0, 1,
  // 0), (-1, 0, 0) and (0, 0, 1), followed by the move.
  QOR3DAppManipulatorBase::GetProductLevelModelMatrix().GetComponents(first, second, third, translation);
  EXPECT_NEAR(first.GetY(), 1.0, 1e-6);
  EXPECT_NEAR(second.GetX(), -1.0, 1e-6);
  EXPECT_NEAR(third.GetZ(), 1.0, 1e-6);
  EXPECT_EQ(translation, QORMathVectorf(1, 2, 3));
}

TEST_F(QOR3DAppManipulatorBaseTest, NothingToApplyLeavesTheBagUntouched) {
  const struct {
    const char* name;
    bool editor;
  } rows[] = {{"no current editor", false}, {"identity model transformation", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The row without an editor must stay first, since the other one creates an editor that would
    // remain current.
    if (row.editor) EditProductAt(QORMathTransformation());
    // The manipulator is built after the product is placed, because it takes its matrix at
    // construction.
    QORSmartPtr<QOR3DAppTestManipulator> m = NewManipulator();
    EXPECT_TRUE(m->Kept().IsIdentity());
    QORSmartPtr<QOR3DBagRep> bag = NewBag();
    EXPECT_FALSE(m->Place(bag.Get(), nullptr));
    // A count of zero shows that no matrix was set at all, not even an identity one.
    EXPECT_EQ(bag->GetMatrixChangeCount(), 0);
    EXPECT_FALSE(m->Place(nullptr, nullptr));
    const QORMathAxis axis(QORMathPoint(0, 0, 0));
    // A null bag gives false even when there is an axis to apply.
    EXPECT_FALSE(m->Place(nullptr, &axis));
  }
}

TEST_F(QOR3DAppManipulatorBaseTest, ABagIsPlacedByTheAxisThenTheProductsModelMatrix) {
  // These vectors form a quarter turn about z: the bag's (1, 0, 0) goes to (0, 1, 0), and the
  // product's move then takes it to (10, 1, 0).
  const QORMathAxis turnedAtOrigin(QORMathPoint(0, 0, 0), QORMathVector(0, 1, 0), QORMathVector(-1, 0, 0),
                                   QORMathVector(0, 0, 1));
  const QORMathAxis movedAxis(QORMathPoint(1, 2, 3));
  const struct {
    const char* name;
    QORMathTransformation model;
    const QORMathAxis* axis;
    QORMathPoint local, placed;  // a point of the bag and where it lands in the model
  } rows[] = {
      {"translation, axis at the origin", kTranslation10, &turnedAtOrigin, QORMathPoint(1, 0, 0),
       QORMathPoint(10, 1, 0)},
      {"translation, the axis' origin", kTranslation10, &turnedAtOrigin, QORMathPoint(0, 0, 0),
       QORMathPoint(10, 0, 0)},
      {"translation, no axis", kTranslation10, nullptr, QORMathPoint(1, 2, 3), QORMathPoint(11, 2, 3)},
      {"identity, axis only", QORMathTransformation(), &movedAxis, QORMathPoint(1, 1, 1), QORMathPoint(2, 3, 4)},
      {"turned product, moved axis", QuarterTurnAndMove(), &movedAxis, QORMathPoint(0, 0, 0),
       QORMathPoint(-1, 3, 6)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EditProductAt(row.model);
    QORSmartPtr<QOR3DAppTestManipulator> m = NewManipulator();
    QORSmartPtr<QOR3DBagRep> bag = NewBag();
    EXPECT_TRUE(m->Place(bag.Get(), row.axis));
    // Axis and model are combined before the bag is touched, so it sees a single change of matrix.
    EXPECT_EQ(bag->GetMatrixChangeCount(), 1);
    EXPECT_TRUE(Near(bag->GetMatrix().multiply(row.local), row.placed));
    // The axis comes first and the model second. In the last row (0, 0, 0) goes to (1, 2, 3) by
    // the axis, turns to (-2, 1, 3) and moves to (-1, 3, 6); the reverse order would give (2, 4,
    // 6). A null axis starts from the identity.
    QOR4x4Matrix expected = row.axis ? QOR4x4Matrix(*row.axis) : QOR4x4Matrix();
    expected *= QOR4x4Matrix(row.model);
    EXPECT_TRUE(SameMap(bag->GetMatrix(), expected));
  }
}

TEST_F(QOR3DAppManipulatorBaseTest, AManipulatorKeepsTheMatrixOfTheProductItWasBuiltIn) {
  EditProductAt(kTranslation10);
  QORSmartPtr<QOR3DAppTestManipulator> before = NewManipulator();
  // The user moves into another product.
  EditProductAt(QORMathTransformation(QORMathVector(0, -5, 0)));
  // Both manipulators are alive together, each built under a different model matrix, so the bags
  // below show which matrix each one applies.
  QORSmartPtr<QOR3DAppTestManipulator> after = NewManipulator();

  QORSmartPtr<QOR3DBagRep> oldBag = NewBag(), newBag = NewBag();
  EXPECT_TRUE(before->Place(oldBag.Get(), nullptr));
  EXPECT_TRUE(after->Place(newBag.Get(), nullptr));
  EXPECT_TRUE(Near(oldBag->GetMatrix().multiply(QORMathPoint(0, 0, 0)), QORMathPoint(10, 0, 0)));
  EXPECT_TRUE(Near(newBag->GetMatrix().multiply(QORMathPoint(0, 0, 0)), QORMathPoint(0, -5, 0)));

  // Back in a product that is not placed, an old manipulator still applies its own matrix.
  EditProductAt(QORMathTransformation());
  QORSmartPtr<QOR3DBagRep> bag = NewBag();
  // The current product has an identity matrix and there is no axis, a case in which a manipulator
  // built now would return false. This one returns true because it relies on its stored move by
  // 10.
  EXPECT_TRUE(before->Place(bag.Get(), nullptr));
  EXPECT_TRUE(Near(bag->GetMatrix().multiply(QORMathPoint(0, 0, 0)), QORMathPoint(10, 0, 0)));
}
