// QORMathAxis: validated construction of a frame.
#include "QORMathAxis.h"

#include "QORCheck.h"
#include "QORTolerance.h"

#include <cmath>

// Builds a frame from an origin and three directions, which must span space but need not be
// orthogonal. The constructor and Set both rely on SetVectors, which works on copies and stores
// them only after every test has passed.
QORMathAxis::QORMathAxis(const QORMathPoint& origin, const QORMathVector& first, const QORMathVector& second,
                         const QORMathVector& third)
    : QORMathAxis(origin) {
  QOR_CHECK_TRUE_DETAIL(SUCCEEDED(SetVectors(first, second, third)),
                        "the three directions of an axis must be non-zero and span space");
}

HRESULT QORMathAxis::Set(const QORMathPoint& origin, const QORMathVector& first, const QORMathVector& second,
                         const QORMathVector& third) {
  HRESULT hr = SetVectors(first, second, third);
  // The origin moves only together with accepted directions, so a refused call changes nothing.
  if (SUCCEEDED(hr)) _origin = origin;
  return hr;
}

HRESULT QORMathAxis::SetVectors(const QORMathVector& first, const QORMathVector& second, const QORMathVector& third) {
  QORMathVector u = first, v = second, w = third;
  if (FAILED(u.Normalize()) || FAILED(v.Normalize()) || FAILED(w.Normalize())) return E_FAIL;
  // The volume spanned by three unit vectors: 0 when they are coplanar.
  if (std::fabs((u ^ v) * w) <= QORGetDefaultTolerance().GetAngularTolerance()) return E_FAIL;
  _first = u;
  _second = v;
  _third = w;
  return S_OK;
}
