// The 3D bag: a representation with a meta-class, created with one reference, placing its content with its matrix.
#include "QOR3DBagRep.h"
#include "QORMathVectorf.h"
#include "QORVar.h"

#include <gtest/gtest.h>

namespace {
QOR4x4Matrix Translation(float x, float y, float z) {
  return QOR4x4Matrix(QORMathVectorf(1, 0, 0), QORMathVectorf(0, 1, 0), QORMathVectorf(0, 0, 1),
                      QORMathVectorf(x, y, z));
}
}  // namespace

TEST(QOR3DBagRepTest, IsARepresentationCreatedWithOneReference) {
  QORSmartPtr<QOR3DBagRep> bag = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
  ASSERT_NE(bag.Get(), nullptr);
  EXPECT_EQ(bag->GetRefCount(), 1u);
  EXPECT_STREQ(bag->IsA(), "QOR3DBagRep");
  EXPECT_TRUE(bag->IsAKindOf("QORRep"));
  // A bag is a 3D representation, itself a representation.
  EXPECT_EQ(QOR3DBagRep::MetaObject()->GetBaseMetaObject(), QOR3DRep::MetaObject());
  EXPECT_EQ(QOR3DRep::MetaObject()->GetBaseMetaObject(), QORRep::MetaObject());
  EXPECT_EQ(QORSysDynamicCast<QORRep>(static_cast<QORBaseUnknown*>(bag.Get())), bag.Get());
}

TEST(QOR3DBagRepTest, StartsAtTheIdentityAndKeepsEachMatrixGiven) {
  QORSmartPtr<QOR3DBagRep> bag = QORSmartPtr<QOR3DBagRep>::Adopt(QOR3DBagRep::CreateRep());
  EXPECT_TRUE(bag->GetMatrix().IsIdentity());
  EXPECT_EQ(bag->GetMatrixChangeCount(), 0);

  const struct {
    const char* name;
    QOR4x4Matrix matrix;
  } rows[] = {
      {"translation", Translation(10, -2, 3.5f)},
      {"reflection of y",
       QOR4x4Matrix(QORMathVectorf(1, 0, 0), QORMathVectorf(0, -1, 0), QORMathVectorf(0, 0, 1),
                    QORMathVectorf(0, 0, 0))},
      {"identity again", QOR4x4Matrix()},
  };
  int sets = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    bag->SetMatrix(row.matrix);
    EXPECT_EQ(bag->GetMatrix(), row.matrix);
    // Setting the same matrix still counts: the scene graph is told every time.
    EXPECT_EQ(bag->GetMatrixChangeCount(), ++sets);
  }
  // The colour is the representation's own business, untouched by the matrix.
  EXPECT_FALSE(bag->HasColor());
}
