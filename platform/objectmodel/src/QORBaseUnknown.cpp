// Reference counting, identity and the objects bound to an object.
#include "QORBaseUnknown.h"

#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORWeakRef.h"

// Counts references and deletes the object when the last one goes, answers identity and interface
// queries, and keeps the list of objects bound to it. A query resolves to the implementation
// first, then goes to the dictionary. Weak references share one block, so clearing its pointer
// empties them all at once.
const IID IID_QORBaseUnknown = QORIIDLiteral("{00000000-0000-0000-C000-000000000046}");

std::atomic<QORMetaObject*> QORBaseUnknown::s_metaObject_{nullptr};

QORMetaObject* QORBaseUnknown::MetaObject() {
  return QORLazyMetaObject(s_metaObject_, [] {
    return fct_RetrieveMetaObject("QORBaseUnknown", QORMetaImplementation, nullptr, QORNull, "QORObjectModel",
                                  sizeof(QORBaseUnknown));
  });
}

QORMetaObject* QORBaseUnknown::GetMetaObject() const { return MetaObject(); }
QORClassId QORBaseUnknown::ClassId() { return MetaObject()->GetClassId(); }
const char* QORBaseUnknown::IsA() const { return GetMetaObject()->GetClassName(); }
int QORBaseUnknown::IsAKindOf(const char* className) const { return GetMetaObject()->IsAKindOf(className) ? 1 : 0; }

QORBaseUnknown::QORBaseUnknown() = default;

QORBaseUnknown::~QORBaseUnknown() {
  // Covers a deletion that does not pass through Release, such as that of the bound objects below.
  if (_weak) _weak->object = nullptr;
  // Bound objects forward their references to us; they go with us, newest first.
  while (!_bound.empty()) {
    QORBaseUnknown* b = _bound.back().object;
    _bound.pop_back();
    delete b;
  }
}

unsigned long QORBaseUnknown::AddRef() { return ++_refCount; }

unsigned long QORBaseUnknown::Release() {
  // Kept in a local because no member can be read once the object is deleted.
  unsigned long n = --_refCount;
  if (n == 0) {
    // Weak references empty before any destructor runs, so none resolves to a dying object.
    if (_weak) _weak->object = nullptr;
    delete this;
  }
  return n;
}

QORBaseUnknown* QORBaseUnknown::GetImpl() { return this; }

HRESULT QORBaseUnknown::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  // Identity is answered with the implementation's pointer, so objects that share an
  // implementation compare equal through it.
  QORBaseUnknown* impl = GetImpl();
  if (iid == IID_QORBaseUnknown) {
    impl->AddRef();
    *out = impl;
    return S_OK;
  }
  return QORObjectDictionary::QueryInterface(impl, iid, out);
}

QORBaseUnknown* QORBaseUnknown::FindBound(const QORMetaObject* meta, const IID* iid) const {
  for (const Bound& b : _bound) {
    // An entry attached with an identifier is found only by that identifier, never by its
    // meta-class alone.
    if (iid) {
      if (b.hasIid && b.iid == *iid) return b.object;
    } else if (!b.hasIid && b.meta == meta) {
      return b.object;
    }
  }
  return nullptr;
}

void QORBaseUnknown::AttachBound(const QORMetaObject* meta, const IID* iid, QORBaseUnknown* bound) {
  _bound.push_back(Bound{meta, iid ? *iid : IID{}, iid != nullptr, bound});
  // The new object may serve what the memo answered for.
  _memo = Memo{nullptr, nullptr, 0, nullptr};
}

std::shared_ptr<QORWeakBlock> QORBaseUnknown::GetWeakBlock() {
  if (!_weak) {
    _weak = std::make_shared<QORWeakBlock>();
    // At a count of zero, as during deletion by Release, a new block starts empty and cannot lead
    // back to the dying object.
    _weak->object = _refCount.load() ? this : nullptr;
  }
  return _weak;
}
