// The volatile factory: one creation per kind of parameter.
#include "QORZulVolatileFactory.h"

#include "QORZulVolatileParm.h"

#include <cmath>
#include <new>

// Creates volatile parameters of several kinds through one helper, Make, which joins a type name
// to the magnitude looked up for it. The new object is handed to the caller and the factory keeps
// no reference to it.
QOR_IMPLEMENT_CLASS(QORZulVolatileFactory, QORBaseUnknown, "QORKnowledge")

namespace {
QORIZulParm* Make(const QORString& name, const char* type, const char* magnitude, double value) {
  // The constructor stores its value unchecked, so this test keeps out the NaN and infinities that
  // SetStoredValue also refuses.
  if (name.IsEmpty() || !std::isfinite(value)) return nullptr;
  return new (std::nothrow) QORZulVolatileParm(name, type, QORIZulMagnitude::Get(magnitude), value);
}
}  // namespace

QORZulVolatileFactory::QORZulVolatileFactory() = default;
QORZulVolatileFactory::~QORZulVolatileFactory() = default;

QORIZulParm* QORZulVolatileFactory::CreateReal(const QORString& name, double value) {
  return Make(name, "Real", "", value);
}
QORIZulParm* QORZulVolatileFactory::CreateLength(const QORString& name, double value) {
  return Make(name, "LENGTH", "LENGTH", value);
}
QORIZulParm* QORZulVolatileFactory::CreateAngle(const QORString& name, double value) {
  return Make(name, "ANGLE", "ANGLE", value);
}
QORIZulParm* QORZulVolatileFactory::CreateBoolean(const QORString& name, bool value) {
  // Booleans share the numeric storage, as exactly 1.0 or 0.0.
  return Make(name, "Boolean", "", value ? 1.0 : 0.0);
}
QORIZulParm* QORZulVolatileFactory::CreateDimensionless(const QORString& name, double value) {
  return Make(name, "DIMENSIONLESS", "DIMENSIONLESS", value);
}
