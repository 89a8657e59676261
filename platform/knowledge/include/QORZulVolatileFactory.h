// QORZulVolatileFactory: the factory of volatile knowledge parameters.
#pragma once

#include "QORIZulParm.h"
#include "QORString.h"

// Volatile parameters belong to no document: whoever asks for one holds it (one reference).
class QORZulVolatileFactory : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORZulVolatileFactory)

 public:
  QORZulVolatileFactory();
  // Values in the storage unit (metres, radians). Null for an empty name.
  QORIZulParm* CreateReal(const QORString& name, double value);
  QORIZulParm* CreateLength(const QORString& name, double value);
  QORIZulParm* CreateAngle(const QORString& name, double value);
  QORIZulParm* CreateBoolean(const QORString& name, bool value);
  QORIZulParm* CreateDimensionless(const QORString& name, double value);

 protected:
  ~QORZulVolatileFactory() override;
};
