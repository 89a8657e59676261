// The volatile parameter: its stored value, announced when it changes, its integer reading and its manipulator.
#include "QORZulVolatileParm.h"

#include <cmath>
#include <new>

// Holds one number in the storage unit with its type name, magnitude and an optional manipulator.
// Later writes, Valuate included, pass through SetStoredValue, which checks the number and
// announces real changes.
QORZulVolatileParm::QORZulVolatileParm(const QORString& name, const char* typeName, QORIZulMagnitude* magnitude,
                                       double stored)
    : _name(name), _type(typeName), _magnitude(magnitude), _stored(stored) {}

QORZulVolatileParm::~QORZulVolatileParm() = default;

HRESULT QORZulVolatileParm::SetStoredValue(double stored) {
  if (!std::isfinite(stored)) return E_INVALIDARG;
  // Normalised before the comparison, so setting 5 on a boolean that already holds 1 announces
  // nothing.
  if (_type == "Boolean") stored = stored != 0.0 ? 1.0 : 0.0;
  const bool changed = !_hasValue || stored != _stored;
  _stored = stored;
  _hasValue = true;
  // Dispatched after both fields are set, so a callback that reads the parameter sees the new
  // value.
  if (changed) DispatchCallbacks(ValueChangedEvt());
  return S_OK;
}

HRESULT QORZulVolatileParm::GetIntegerValue(int& value) const {
  if (!_hasValue) return E_FAIL;
  // Rounds the stored number, not the shown one: a length of 0.6 metres gives 1.
  value = static_cast<int>(std::lround(_stored));
  return S_OK;
}

QORZulValue* QORZulVolatileParm::GetValueInstance() const { return new (std::nothrow) QORZulValue(_stored); }

QORIZulManipulator* QORZulVolatileParm::GetManipulator(bool create) {
  if (!_manipulator && create) _manipulator = QORSmartPtr<QORIZulManipulator>::Adopt(new QORIZulManipulator());
  return _manipulator.Get();
}
