// QORMathDirection: construction and setting through normalisation.
#include "QORMathDirection.h"

QORMathDirection::QORMathDirection(double x, double y, double z) : QORMathDirection() {
  Set(QORMathVector(x, y, z));
}

QORMathDirection::QORMathDirection(const QORMathVector& v) : QORMathDirection() { Set(v); }

HRESULT QORMathDirection::Set(const QORMathVector& v) {
  QORMathVector n = v;
  HRESULT hr = n.Normalize();
  if (FAILED(hr)) return hr;
  QORMathVector::SetCoord(n.GetX(), n.GetY(), n.GetZ());
  return S_OK;
}

HRESULT QORMathDirection::SetCoord(double x, double y, double z) { return Set(QORMathVector(x, y, z)); }

QORMathDirection QORMathDirection::operator-() const {
  QORMathDirection d;
  d.QORMathVector::SetCoord(-GetX(), -GetY(), -GetZ());
  return d;
}
