// QORZulValue: the value instance of a knowledge parameter, read as a real or as a magnitude value.
#pragma once

#include "QORObjectMacros.h"

// The value instance of a parameter: its stored value read as a real (RealValue) and as a
// magnitude value (the same number, in the storage unit: metres, radians).
class QORZulValue : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORZulValue)

 public:
  explicit QORZulValue(double stored) : _stored(stored) {}
  double GetRealValue() const { return _stored; }
  double GetMagnitudeValue() const { return _stored; }

 protected:
  ~QORZulValue() override;

 private:
  double _stored;
};
