// QORIZulParm: a knowledge parameter: a named value of a type (real, length, angle, boolean), with its magnitude, value instance and manipulator.
#pragma once

#include "QORCallbackManager.h"
#include "QORIZulMagnitude.h"
#include "QORIZulManipulator.h"
#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORVar.h"
#include "QORZulValue.h"

// Parameters are made by the volatile factory (QORZulGlobalFunctions::GetVolatileFactory).
// Every change of the value is announced on the parameter's callback manager as
// QORIZulParm::ValueChangedEvt().
class QORIZulParm : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORIZulParm)

 public:
  static const char* ValueChangedEvt();

  virtual const QORString& GetName() const = 0;
  // "Real", "LENGTH", "ANGLE", "DIMENSIONLESS" or "Boolean".
  virtual const QORString& GetTypeName() const = 0;
  // Borrowed; null for a type without magnitude (real, boolean).
  virtual QORIZulMagnitude* GetMagnitude() const = 0;

  // The stored value (storage unit).
  virtual double GetStoredValue() const = 0;
  virtual HRESULT SetStoredValue(double stored) = 0;
  // The real value: for real and dimensionless parameters the value itself; for a length or an
  // angle the stored value (as the knowledge language sees it).
  virtual HRESULT Valuate(double value) = 0;
  // The value rounded to the nearest integer (halves away from zero); E_FAIL when the
  // parameter holds no value yet.
  virtual HRESULT GetIntegerValue(int& value) const = 0;
  virtual bool HasValue() const = 0;
  // A new value instance of the current value (one reference, the caller's).
  virtual QORZulValue* GetValueInstance() const = 0;

  // The manipulator, made on first use when create is true; borrowed.
  virtual QORIZulManipulator* GetManipulator(bool create = true) = 0;

 protected:
  QORIZulParm() = default;
  ~QORIZulParm() override;
};
typedef QORSmartPtr<QORIZulParm> QORIZulParm_var;
