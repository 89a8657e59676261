// Weak references on representations.
#include "QORRepWeakRef.h"

#include "QORRep.h"

// Hands back its representation, or null once that is gone or destroyed, even if others still hold
// it in memory.
QOR_IMPLEMENT_CLASS(QORRepWeakRef, QORBaseUnknown, "QORSceneGraph")

QORRepWeakRef::QORRepWeakRef(QORRep* rep) { _rep.Set(rep); }

QORRepWeakRef::~QORRepWeakRef() = default;

QORRep* QORRepWeakRef::GetRep() const {
  QORRep* rep = QORSysDynamicCast<QORRep>(_rep.Peek());
  return rep && !rep->IsDestroyed() ? rep : nullptr;
}
