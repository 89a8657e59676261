// Tolerant comparisons of points, vectors and transformations for the math tests.
#pragma once

#include "QORMathTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

template <class C>
std::string QORMathText(const C& c) {
  std::ostringstream s;
  s.precision(17);
  s << "(";
  for (int i = 0; i < C::Dimension; ++i) s << (i ? ", " : "") << c[i];
  s << ")";
  return s.str();
}

// Every coordinate within tol.
template <class A, class B>
::testing::AssertionResult QORMathNear(const A& actual, const B& expected, double tol = 1e-9) {
  static_assert(A::Dimension == B::Dimension, "compare coordinates of the same dimension");
  for (int i = 0; i < A::Dimension; ++i)
    if (!(std::fabs(double(actual[i]) - double(expected[i])) <= tol))
      return ::testing::AssertionFailure() << QORMathText(actual) << " is not within " << tol << " of "
                                           << QORMathText(expected);
  return ::testing::AssertionSuccess();
}

// Two transformations are the same map: matrix elements and translation within tol.
inline ::testing::AssertionResult QORMathSameMap(const QORMathTransformation& a, const QORMathTransformation& b,
                                                 double tol = 1e-9) {
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i)
    if (!(std::fabs(ca[i] - cb[i]) <= tol))
      return ::testing::AssertionFailure() << "coefficient " << i << ": " << ca[i] << " vs " << cb[i];
  return ::testing::AssertionSuccess();
}
