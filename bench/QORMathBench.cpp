// Math hot paths: composing transformations, applying one to points, and the rotation test
// that every drag step and animation step runs.
#include "QOR4x4Matrix.h"
#include "QORMathTransformation.h"

#include <benchmark/benchmark.h>

namespace {
// Shared input of the benchmarks below: the product of a transformation made from a vector and a
// turn of 0.7 about a slanted line off the origin, so the matrix is not a trivial one.
QORMathTransformation SampleRotation() {
  QORMathLine line(QORMathPoint(1, 0, 2), QORMathVector(1, 1, 1));
  return QORMathTransformation(QORMathVector(1, 2, 3)) * QORMathTransformation(0.7, line);
}
}  // namespace

static void BM_QORMathTransformationProduct(benchmark::State& state) {
  QORMathTransformation a = SampleRotation(), b(QORMathVector(0.5, 0, -1));
  for (auto _ : state) {
    // The result is the next left operand, so each product depends on the one before and cannot be
    // moved out of the loop.
    a = a * b;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_QORMathTransformationProduct);

static void BM_QORMathTransformationApplyToPoints(benchmark::State& state) {
  QORMathTransformation t = SampleRotation();
  QORMathPoint p(1, 2, 3);
  for (auto _ : state) {
    // Feeding the point back chains the calls, which times one application after another instead
    // of several overlapping.
    p = t * p;
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_QORMathTransformationApplyToPoints);

static void BM_QORMathTransformationIsRotation(benchmark::State& state) {
  QORMathTransformation t = SampleRotation();
  for (auto _ : state) {
    double angle;
    // Constructed anew in each iteration, so its default construction is part of the measured
    // time.
    QORMathLine line;
    benchmark::DoNotOptimize(t.IsRotation(angle, line));
    benchmark::DoNotOptimize(angle);
  }
}
BENCHMARK(BM_QORMathTransformationIsRotation);

static void BM_QOR4x4MatrixMultiplyPoints(benchmark::State& state) {
  // Converted from the transformation once, before the loop; only the multiplication of a
  // QORMathPointf is timed.
  QOR4x4Matrix m(SampleRotation());
  QORMathPointf p(1, 2, 3);
  for (auto _ : state) {
    p = m.multiply(p);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_QOR4x4MatrixMultiplyPoints);
