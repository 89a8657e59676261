// Weak references over the object's shared block.
#include "QORWeakRef.h"

bool QORBaseUnknown_WR::Set(QORBaseUnknown* object) {
  _block.reset();
  if (!object) return true;
  if (object->GetImpl() != object) return false;
  _block = object->GetWeakBlock();
  return true;
}

QORBaseUnknown* QORBaseUnknown_WR::Get() const {
  QORBaseUnknown* p = Peek();
  if (p) p->AddRef();
  return p;
}
