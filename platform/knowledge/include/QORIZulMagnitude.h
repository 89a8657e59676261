// QORIZulMagnitude: a physical magnitude of knowledge values, with the unit in which they are shown and entered.
#pragma once

#include "QORIZulUnit.h"
#include "QORObjectMacros.h"
#include "QORString.h"

// A magnitude: "LENGTH", "ANGLE" or "DIMENSIONLESS", and the unit in which values are shown and
// entered (null for a dimensionless magnitude).
class QORIZulMagnitude : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORIZulMagnitude)

 public:
  // The process's magnitudes, made on first use; null for an unknown name.
  static QORIZulMagnitude* Get(const char* name);

  const QORString& GetName() const { return _name; }
  // Borrowed; null when values have no unit.
  QORIZulUnit* GetDisplayUnit() const { return _unit.Get(); }

 protected:
  QORIZulMagnitude(const QORString& name, QORIZulUnit* unit);
  ~QORIZulMagnitude() override;

 private:
  QORString _name;
  QORIZulUnit_var _unit;
};
