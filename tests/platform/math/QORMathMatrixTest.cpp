// 3x3 and 4x4 matrices: products, inverses, components, scales and conversions.
#include "QOR4x4Matrix.h"
#include "QORCheck.h"
#include "QORMath3x3Matrix.h"
#include "QORMathConstants.h"
#include "QORMathTestHelpers.h"
#include "QORMathTransformation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Checks the 3x3 and 4x4 matrices, whose products read in opposite orders: a 3x3 product applies
// its right factor first, a 4x4 product its left one. Transformations compose like the 3x3
// matrices, so a product converted to 4x4 has to be written the other way round. Both matrix types
// take columns, the images of the axes, and the 4x4 adds a translation. Inverses report a singular
// matrix by result code. The 4x4 stores single precision, hence the wider tolerances in its tests.
QORMathTransformation Rotation(double angle, QORMathPoint through, QORMathVector along) {
  return QORMathTransformation(angle, QORMathLine(through, along));
}
}  // namespace

TEST(QORMath3x3Matrix, ColumnsProductsAndInverse) {
  QORMath3x3Matrix m(QORMathVector(1, 0, 0), QORMathVector(2, 1, 0), QORMathVector(0, 3, 2));
  // The arguments are columns, so multiplying by (1, 1, 1) adds them up: (1 + 2 + 0, 0 + 1 + 3, 0
  // + 0 + 2) = (3, 4, 2).
  EXPECT_EQ(m * QORMathVector(1, 1, 1), QORMathVector(3, 4, 2));
  EXPECT_EQ(m.GetColumn(1), QORMathVector(2, 1, 0));
  // Row first, then column: the top entry of the second column.
  EXPECT_EQ(m.GetElement(0, 1), 2.0);
  EXPECT_DOUBLE_EQ(m.GetDeterminant(), 2.0);
  EXPECT_EQ(m.GetTranspose().GetColumn(1), QORMathVector(0, 1, 3));

  QORMath3x3Matrix n(QORMathVector(0, 1, 0), QORMathVector(-1, 0, 0), QORMathVector(0, 0, 1));
  QORMathVector v(1, 2, 3);
  EXPECT_EQ((m * n) * v, m * (n * v));  // B first, then A

  QORMath3x3Matrix inv;
  ASSERT_EQ(m.ComputeInverse(inv), S_OK);
  EXPECT_TRUE((m * inv).IsIdentity());
  EXPECT_TRUE((inv * m).IsIdentity());

  // The second column is twice the first, so the determinant is zero.
  QORMath3x3Matrix singular(QORMathVector(1, 2, 3), QORMathVector(2, 4, 6), QORMathVector(0, 0, 1));
  QORMath3x3Matrix out = n;
  EXPECT_EQ(singular.ComputeInverse(out), E_FAIL);
  EXPECT_EQ(out, n);  // untouched
  HRESULT hr = S_OK;
  // GetInverse hands back the identity on failure, which looks like a valid matrix; the caller has
  // to check hr to tell.
  EXPECT_TRUE(singular.GetInverse(&hr).IsIdentity());
  EXPECT_EQ(hr, E_FAIL);
  // Columns parallel up to rounding: the determinant is noise, not zero, and must count as singular.
  QORMathVector a(0.1, 0.2, 0.3);
  QORMath3x3Matrix rounded(a, 3.0 * a, QORMathVector(0.7, 0.1, 0.5));
  // Guards the test itself: if rounding happened to give exactly zero, the next check would prove
  // nothing about noise.
  ASSERT_NE(rounded.GetDeterminant(), 0.0);
  EXPECT_EQ(rounded.ComputeInverse(out), E_FAIL);
  // Tiny but regular matrices are not mistaken for singular ones.
  QORMath3x3Matrix small(QORMathVector(1e-8, 0, 0), QORMathVector(0, 1e-8, 0), QORMathVector(0, 0, 1e-8));
  // The determinant is just 1e-24, so singularity has to be judged against the size of the columns
  // and not by a fixed small bound.
  EXPECT_EQ(small.ComputeInverse(out), S_OK);
  EXPECT_NEAR(out.GetElement(2, 2), 1e8, 1e-3);
}

TEST(QOR4x4Matrix, ComponentsAreTheAxisImagesAndTheTranslation) {
  QOR4x4Matrix identity;
  EXPECT_TRUE(identity.IsIdentity());
  // The reflection that negates y.
  QOR4x4Matrix mirror(QORMathVectorf(1, 0, 0), QORMathVectorf(0, -1, 0), QORMathVectorf(0, 0, 1),
                      QORMathVectorf(0, 0, 0));
  EXPECT_EQ(mirror.multiply(QORMathPointf(1, 2, 3)), QORMathPointf(1, -2, 3));
  EXPECT_FALSE(mirror.IsIdentity());

  QOR4x4Matrix m(QORMathVectorf(0, 1, 0), QORMathVectorf(-1, 0, 0), QORMathVectorf(0, 0, 2),
                 QORMathVectorf(5, 6, 7));
  // 1 * (0, 1, 0) + 2 * (-1, 0, 0) + 3 * (0, 0, 2) + (5, 6, 7) = (3, 7, 13).
  EXPECT_EQ(m.multiply(QORMathPoint(1, 2, 3)), QORMathPoint(5 - 2, 6 + 1, 7 + 6));
  QORMathVectorf a, b, c, t;
  m.GetComponents(a, b, c, t);
  EXPECT_EQ(a, QORMathVectorf(0, 1, 0));
  EXPECT_EQ(b, QORMathVectorf(-1, 0, 0));
  EXPECT_EQ(c, QORMathVectorf(0, 0, 2));
  EXPECT_EQ(t, QORMathVectorf(5, 6, 7));
  EXPECT_EQ(m.GetTranslation(), QORMathVectorf(5, 6, 7));

  QOR4x4Matrix fromAxis(QORMathAxis(QORMathPoint(1, 2, 3), QORMathJ, QORMathK, QORMathI));
  QOR4x4Matrix same;
  same.SetComponents(QORMathJ, QORMathK, QORMathI, QORMathPoint(1, 2, 3));
  EXPECT_EQ(fromAxis, same);
  // The matrix of an axis takes local coordinates to the model: one step along the first
  // direction, y, from (1, 2, 3).
  EXPECT_EQ(fromAxis.multiply(QORMathPointf(1, 0, 0)), QORMathPointf(1, 3, 3));
}

TEST(QOR4x4Matrix, ProductsReadLeftToRight) {
  QOR4x4Matrix shift(QORMathTransformation(QORMathVector(1, 0, 0)));
  QOR4x4Matrix quarter(Rotation(QORPI / 2, QORMathO, QORMathK));
  // shift first, then the quarter turn.
  EXPECT_TRUE(QORMathNear((shift * quarter).multiply(QORMathPoint(0, 0, 0)), QORMathPoint(0, 1, 0), 1e-7));
  // The turn leaves the origin in place, and the shift then moves it to (1, 0, 0).
  EXPECT_TRUE(QORMathNear((quarter * shift).multiply(QORMathPoint(0, 0, 0)), QORMathPoint(1, 0, 0), 1e-7));

  // An axis placed into a product's model: the translation of axis * model is the model map
  // applied to the axis' origin.
  QORMathAxis axis(QORMathPoint(2, 0, 0), QORMathJ, QORMathK, QORMathI);
  // A product of transformations applies its right factor first: the axis origin (2, 0, 0) turns
  // to (0, 2, 0) and is then lifted to (0, 2, 10).
  QORMathTransformation model =
      QORMathTransformation(QORMathVector(0, 0, 10)) * Rotation(QORPI / 2, QORMathO, QORMathK);
  QOR4x4Matrix placed = QOR4x4Matrix(axis) * QOR4x4Matrix(model);
  EXPECT_TRUE(QORMathNear(placed.GetTranslation().GetValue(), QORMathVector(model * axis.GetOrigin()), 1e-6));
  QOR4x4Matrix compound = QOR4x4Matrix(axis);
  // The compound form appends on the right, so the model is applied after the axis.
  compound *= QOR4x4Matrix(model);
  EXPECT_EQ(compound, placed);

  // Against transformations, the order is reversed.
  QORMathTransformation t1 = Rotation(0.4, {1, 0, 0}, {0, 1, 1}), t2(QORMathVector(3, -1, 2));
  // t1 * t2 applies t2 first, which puts t2 on the left in the 4x4 product.
  QOR4x4Matrix lhs(t1 * t2), rhs = QOR4x4Matrix(t2) * QOR4x4Matrix(t1);
  for (const QORMathPoint& p : {QORMathPoint(0, 0, 0), QORMathPoint(1, 2, 3)})
    EXPECT_TRUE(QORMathNear(lhs.multiply(p), rhs.multiply(p), 1e-5));
}

TEST(QOR4x4Matrix, ScalesOfTheMap) {
  QORMathTransformation zoom = Rotation(0.9, {1, 2, 3}, {1, 1, 1}) *
                               QORMathTransformation(QORMath3x3Matrix(2.5 * QORMathI, 2.5 * QORMathJ, 2.5 * QORMathK),
                                                     QORMathVector(1, 0, 0));
  QOR4x4Matrix m(zoom);
  // Rotation and shift do not change lengths, so the factor 2.5 of the inner matrix remains along
  // every axis.
  EXPECT_NEAR(m.GetScaling(), 2.5, 1e-5);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.GetScaleAlongAxis(i), 2.5, 1e-5) << i;

  QOR4x4Matrix stretch(QORMathVectorf(1, 0, 0), QORMathVectorf(0, 2, 0), QORMathVectorf(0, 0, -4),
                       QORMathVectorf(0, 0, 0));
  EXPECT_NEAR(stretch.GetScaling(), 2.0, 1e-12);  // cube root of |1 * 2 * -4|
  // The scale along an axis is the length of its image, so the sign of -4 is lost.
  EXPECT_DOUBLE_EQ(stretch.GetScaleAlongAxis(2), 4.0);

  bool quiet = QORCheckLog::SetQuiet(true);
  QORCheckLog::Clear();
  // Axis indices run from 0 to 2. Outside that range the result is 0 and one report is logged per
  // call, two in total here.
  EXPECT_EQ(stretch.GetScaleAlongAxis(3), 0.0);
  EXPECT_EQ(stretch.GetScaleAlongAxis(-1), 0.0);
  EXPECT_EQ(QORCheckLog::Count(), 2);
  QORCheckLog::SetQuiet(quiet);
}

TEST(QOR4x4Matrix, InverseAndConversionWithTransformations) {
  QORMathTransformation t = QORMathTransformation(QORMathVector(1, -2, 4)) * Rotation(1.1, {0, 1, 0}, {2, 0, 1});
  QOR4x4Matrix m(t);
  // Converted to single precision and back, the map is the same to float accuracy.
  EXPECT_TRUE(QORMathSameMap(QORMathTransformation(m), t, 1e-6));
  // Preset to the opposite of the expected code, so S_OK must have been written by GetInverse.
  HRESULT hr = E_FAIL;
  QOR4x4Matrix inv = m.GetInverse(&hr);
  EXPECT_EQ(hr, S_OK);
  EXPECT_TRUE(QORMathSameMap(QORMathTransformation(m * inv), QORMathTransformation(), 1e-6));
  QORMathPointf p(3, 1, -2);
  EXPECT_TRUE(QORMathNear(inv.multiply(m.multiply(p)), p, 1e-5));

  // The y axis is mapped to zero, which flattens space and cannot be undone.
  QOR4x4Matrix flat(QORMathVectorf(1, 0, 0), QORMathVectorf(0, 0, 0), QORMathVectorf(0, 0, 1),
                    QORMathVectorf(1, 1, 1));
  QOR4x4Matrix out = m;
  EXPECT_EQ(flat.ComputeInverse(out), E_FAIL);
  EXPECT_EQ(out, m);
  EXPECT_TRUE(flat.GetInverse(&hr).IsIdentity());
  EXPECT_EQ(hr, E_FAIL);
}
