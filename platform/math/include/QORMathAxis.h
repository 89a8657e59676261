// QORMathAxis: a 3D frame, an origin and three unit, independent directions.
#pragma once

#include "QORMathPoint.h"
#include "QORTypes.h"

// The directions are kept unit, need not be orthogonal nor right-handed (a handle turned half
// a turn keeps a left-handed frame of negated directions), but must span space. Set answers
// E_FAIL for a zero direction or three coplanar ones (within the angular tolerance) and leaves
// the axis as it was; the four-argument constructor then keeps the canonical directions and
// reports the failure through the check log.
class QORMathAxis {
 public:
  constexpr QORMathAxis() : _first(1.0, 0.0, 0.0), _second(0.0, 1.0, 0.0), _third(0.0, 0.0, 1.0) {}
  // The canonical directions at the given origin.
  explicit constexpr QORMathAxis(const QORMathPoint& origin)
      : _origin(origin), _first(1.0, 0.0, 0.0), _second(0.0, 1.0, 0.0), _third(0.0, 0.0, 1.0) {}
  QORMathAxis(const QORMathPoint& origin, const QORMathVector& first, const QORMathVector& second,
              const QORMathVector& third);

  HRESULT Set(const QORMathPoint& origin, const QORMathVector& first, const QORMathVector& second,
              const QORMathVector& third);
  // Keeps the origin.
  HRESULT SetVectors(const QORMathVector& first, const QORMathVector& second, const QORMathVector& third);
  void SetOrigin(const QORMathPoint& origin) { _origin = origin; }

  const QORMathPoint& GetOrigin() const { return _origin; }
  const QORMathVector& GetFirstDirection() const { return _first; }
  const QORMathVector& GetSecondDirection() const { return _second; }
  const QORMathVector& GetThirdDirection() const { return _third; }
  void GetVectors(QORMathVector& first, QORMathVector& second, QORMathVector& third) const {
    first = _first; second = _second; third = _third;
  }

  friend bool operator==(const QORMathAxis&, const QORMathAxis&) = default;

 private:
  QORMathPoint _origin;
  QORMathVector _first, _second, _third;
};

// The canonical frame: origin QORMathO, directions QORMathI, QORMathJ, QORMathK.
inline constexpr QORMathAxis QORMathOIJK{};
