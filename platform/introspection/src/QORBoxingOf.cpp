// QORBoxing: the box lent, per thread, to the next box of its type.
#include "QORBoxingOf.h"

namespace {
thread_local QORBoxing* t_lent = nullptr;
}  // namespace

// The lending holds the box, so that it lives while lent whatever its holder does meanwhile.
QORBoxing::Reuse::Reuse(QORBaseUnknown* box) : _lent(dynamic_cast<QORBoxing*>(box)), _previous(t_lent) {
  if (_lent) _lent->AddRef();
  t_lent = _lent;
}

QORBoxing::Reuse::~Reuse() {
  t_lent = _previous;
  if (_lent) _lent->Release();
}

QORBoxing* QORBoxing::TakeLent(const QORMetaObject* meta) {
  QORBoxing* lent = t_lent;
  if (!lent || lent->GetMetaObject() != meta || !lent->IsHeldOnlyBy(2)) return nullptr;
  t_lent = nullptr;
  return lent;
}
