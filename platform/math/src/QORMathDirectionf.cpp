// QORMathDirectionf: construction and setting through normalisation in double precision.
#include "QORMathDirectionf.h"

QORMathDirectionf::QORMathDirectionf(float x, float y, float z) : QORMathDirectionf() {
  Set(QORMathVector(x, y, z));
}

QORMathDirectionf::QORMathDirectionf(const QORMathVector& v) : QORMathDirectionf() { Set(v); }

HRESULT QORMathDirectionf::Set(const QORMathVector& v) {
  QORMathVector n = v;
  HRESULT hr = n.Normalize();
  if (FAILED(hr)) return hr;
  QORMathVectorf::SetCoord(static_cast<float>(n.GetX()), static_cast<float>(n.GetY()), static_cast<float>(n.GetZ()));
  return S_OK;
}

HRESULT QORMathDirectionf::SetCoord(float x, float y, float z) { return Set(QORMathVector(x, y, z)); }

QORMathDirection QORMathDirectionf::GetValue() const { return QORMathDirection(QORMathVectorf::GetValue()); }

QORMathDirectionf QORMathDirectionf::operator-() const {
  QORMathDirectionf d;
  d.QORMathVectorf::SetCoord(-GetX(), -GetY(), -GetZ());
  return d;
}
