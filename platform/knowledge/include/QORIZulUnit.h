// QORIZulUnit: a unit of a physical magnitude, as a factor to the magnitude's storage unit.
#pragma once

#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORVar.h"

// A unit is a factor to the magnitude's storage unit: a value v in the unit is v * factor once
// stored ("mm" for a length stored in metres: 0.001; "deg" for an angle stored in radians).
class QORIZulUnit : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORIZulUnit)

 public:
  QORIZulUnit(const QORString& name, double factor);

  const QORString& GetName() const { return _name; }
  double GetFactor() const { return _factor; }
  // The value given in this unit, in the storage unit, and back.
  double ConvertToStorage(double value) const { return value * _factor; }
  double ConvertFromStorage(double stored) const { return _factor != 0.0 ? stored / _factor : stored; }

 protected:
  ~QORIZulUnit() override;

 private:
  QORString _name;
  double _factor;
};
typedef QORSmartPtr<QORIZulUnit> QORIZulUnit_var;
