// Model identificators: made on an object, numbered.
#include "QORModelIdentificator.h"

namespace {
unsigned long s_lastSerial = 0;
}

QORModelIdentificator::QORModelIdentificator(QORBaseUnknown* object) {
  if (!object) return;
  _object.Set(object->GetImpl());
  _serial = ++s_lastSerial;
}
