// The interactive-set element: its bag, the wrapped representation and their weak references.
#include "QOR3DApp3DISO.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DBagRep.h"
#include "QOR3DRep.h"
#include "QORModelIdentificator.h"
#include "QORRepWeakRef.h"

// Pairs a caller's representation with a bag that the element creates and destroys, and holds a
// weak reference to each. GetBag and GetAttachedRep return a stored pointer only while its
// reference still resolves to that same pointer, so SetRep, GetRep and the destructor ask them
// first. SetRep swaps the child or, given null, takes the bag down; GetRep stamps the bag with
// this element's identity before handing it out.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DApp3DISO, QORBaseUnknown)

namespace {
QORRepWeakRef* TakeRef(QORRep* rep) { return rep ? rep->GetRepWeakRef() : nullptr; }
void Drop(QORRepWeakRef*& ref) {
  if (ref) ref->Release();
  ref = nullptr;
}
QORRep* Resolve(const QORRepWeakRef* ref) { return ref ? ref->GetRep() : nullptr; }
}  // namespace

QOR3DApp3DISO::QOR3DApp3DISO(QOR3DRep* rep) : _rep(rep) {
  if (!rep) return;
  BuildRepBag();
  _repRef = TakeRef(rep);
  if (_bag) _bag->AddChild(rep);
}

// The copy shares the source's bag and representation; no second bag is made. A pointer the source
// can no longer resolve arrives with a null reference, so it reads as null here too.
QOR3DApp3DISO::QOR3DApp3DISO(const QOR3DApp3DISO& other)
    : QORBaseUnknown(), _rep(other._rep), _bag(other._bag), _bagRef(TakeRef(other.GetBag())),
      _repRef(TakeRef(other.GetAttachedRep())) {}

QOR3DApp3DISO& QOR3DApp3DISO::operator=(const QOR3DApp3DISO& other) {
  if (this == &other) return *this;
  QORRepWeakRef* bagRef = TakeRef(other.GetBag());
  QORRepWeakRef* repRef = TakeRef(other.GetAttachedRep());
  ReleaseRefs();
  _rep = other._rep;
  _bag = other._bag;
  _bagRef = bagRef;
  _repRef = repRef;
  return *this;
}

QOR3DApp3DISO::~QOR3DApp3DISO() {
  if (QOR3DBagRep* bag = GetBag()) {
    bag->Destroy();
    _bag = nullptr;
    _rep = nullptr;
  }
  ReleaseRefs();
}

void QOR3DApp3DISO::ReleaseRefs() {
  Drop(_bagRef);
  Drop(_repRef);
}

QOR3DBagRep* QOR3DApp3DISO::GetBag() const { return _bag && Resolve(_bagRef) == _bag ? _bag : nullptr; }

QOR3DRep* QOR3DApp3DISO::GetAttachedRep() const {
  return _rep && Resolve(_repRef) == _rep ? _rep : nullptr;
}

void QOR3DApp3DISO::BuildRepBag() {
  Drop(_bagRef);
  _bag = QOR3DBagRep::CreateRep();
  _bagRef = TakeRef(_bag);
  // Until the caller takes a new reference, GetAttachedRep returns null, even if _rep is set.
  Drop(_repRef);
}

QOR3DRep* QOR3DApp3DISO::SetRep(QOR3DRep* rep) {
  QOR3DRep* previous = GetAttachedRep();
  QOR3DBagRep* bag = GetBag();
  if (rep) {
    if (bag && previous) bag->RemoveChild(previous);
    // A bag the scene graph destroyed is replaced, never used.
    if (!bag) BuildRepBag();
    _rep = rep;
    Drop(_repRef);
    _repRef = TakeRef(rep);
    if (_bag) _bag->AddChild(rep);
    return previous;
  }
  if (bag) {
    ReleaseRefs();
    // The previous representation goes back to the caller, so it leaves the bag before the bag is
    // destroyed.
    if (previous) bag->RemoveChild(previous);
    bag->Destroy();
    _bag = nullptr;
    _rep = nullptr;
  }
  return previous;
}

QOR3DRep* QOR3DApp3DISO::GetRep() {
  QOR3DBagRep* bag = GetBag();
  if (!bag) return nullptr;
  bag->SetNewId(QORModelIdentificator(this));
  return bag;
}
