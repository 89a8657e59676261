// QORMathCoords: the coordinate storage and accessors shared by every point and vector type.
#pragma once

#include <cstddef>

// Derived is the concrete type (so that comparisons stay within one type), Scalar double or
// float, N 2 or 3. Z accessors exist only in three dimensions.
template <class Derived, class Scalar, int N>
class QORMathCoords {
  static_assert(N == 2 || N == 3, "points and vectors have two or three coordinates");

 public:
  using ScalarType = Scalar;
  static constexpr int Dimension = N;

  constexpr Scalar GetX() const { return _c[0]; }
  constexpr Scalar GetY() const { return _c[1]; }
  constexpr Scalar GetZ() const requires(N == 3) { return _c[2]; }
  constexpr void SetX(Scalar x) { _c[0] = x; }
  constexpr void SetY(Scalar y) { _c[1] = y; }
  constexpr void SetZ(Scalar z) requires(N == 3) { _c[2] = z; }

  // Coordinate i: 0 for x, 1 for y, 2 for z; i must lie below the dimension.
  constexpr Scalar operator[](int i) const { return _c[i]; }

  constexpr void GetCoord(Scalar out[N]) const {
    for (int i = 0; i < N; ++i) out[i] = _c[i];
  }
  constexpr void GetCoord(Scalar& x, Scalar& y) const requires(N == 2) { x = _c[0]; y = _c[1]; }
  constexpr void GetCoord(Scalar& x, Scalar& y, Scalar& z) const requires(N == 3) {
    x = _c[0]; y = _c[1]; z = _c[2];
  }
  constexpr void SetCoord(const Scalar in[N]) {
    for (int i = 0; i < N; ++i) _c[i] = in[i];
  }
  constexpr void SetCoord(Scalar x, Scalar y) requires(N == 2) { _c[0] = x; _c[1] = y; }
  constexpr void SetCoord(Scalar x, Scalar y, Scalar z) requires(N == 3) { _c[0] = x; _c[1] = y; _c[2] = z; }

  // Exact comparison; tolerant comparisons go through QORTolerance.
  friend constexpr bool operator==(const Derived& a, const Derived& b) {
    for (int i = 0; i < N; ++i)
      if (a._c[i] != b._c[i]) return false;
    return true;
  }

 protected:
  constexpr QORMathCoords() = default;
  constexpr QORMathCoords(Scalar x, Scalar y) requires(N == 2) : _c{x, y} {}
  constexpr QORMathCoords(Scalar x, Scalar y, Scalar z) requires(N == 3) : _c{x, y, z} {}

  Scalar _c[N] = {};
};
