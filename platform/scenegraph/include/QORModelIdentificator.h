// QORModelIdentificator: what a representation carries so that a pick on it leads back to a model object.
#pragma once

#include "QORBaseUnknown.h"
#include "QORWeakRef.h"

// Made on the object a pick should find (held weakly: a dead object is found as null). Each
// identificator made gets a serial number of its own, so that a representation given a new
// identificator can be told from one that kept the old.
class QORModelIdentificator {
 public:
  QORModelIdentificator() = default;
  explicit QORModelIdentificator(QORBaseUnknown* object);

  // The object, without a reference added; null when none or gone.
  QORBaseUnknown* GetObject() const { return _object.Peek(); }
  // 0 for an identificator made without object.
  unsigned long GetSerial() const { return _serial; }

 private:
  QORBaseUnknown_WR _object;
  unsigned long _serial = 0;
};
