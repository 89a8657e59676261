// Pick paths: identity and their representations.
#include "QORPickPath.h"

#include "QORRep.h"

QOR_IMPLEMENT_CLASS(QORPickPath, QORBaseUnknown, "QORSceneGraph")

QORPickPath::QORPickPath() = default;

QORPickPath::~QORPickPath() = default;

void QORPickPath::AddRep(QORRep* rep) {
  if (rep) _reps.emplace_back(rep);
}

QORRep* QORPickPath::GetRep(int index) const {
  return index >= 0 && index < GetSize() ? _reps[static_cast<size_t>(index)].Get() : nullptr;
}
