// The layout collection: positioned children, their constraints, and its meta-class builder.
#include "QORVidLayCollection.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"

QOR_IMPLEMENT_CLASS(QORVidLayCollection, QORVidContainer, "QORWidgets2D")

QORVidLayCollection::QORVidLayCollection(QORCommand* father, const QORString& name) : QORVidContainer(father, name) {}

QORVidLayCollection::~QORVidLayCollection() = default;

HRESULT QORVidLayCollection::InsertAt(QORVidWidget* widget, int index) { return InsertChild(widget, index); }

bool QORVidLayCollection::IsChild(QORVidWidget* widget) const {
  for (int i = 0; widget && i < GetChildWidgetCount(); ++i)
    if (GetChildWidget(i) == widget) return true;
  return false;
}

bool QORVidLayCollection::AcceptsConstraints(QORVidLayConstraints*) const { return true; }

HRESULT QORVidLayCollection::SetConstraints(QORVidWidget* child, QORVidLayConstraints* constraints) {
  if (!IsChild(child)) return E_INVALIDARG;
  if (!constraints) {
    _constraints.erase(child);
    return S_OK;
  }
  if (!AcceptsConstraints(constraints)) return E_INVALIDARG;
  _constraints[child] = constraints;
  return S_OK;
}

QORVidLayConstraints* QORVidLayCollection::GetConstraints(QORVidWidget* child) const {
  auto it = _constraints.find(child);
  return it == _constraints.end() ? nullptr : it->second.Get();
}

void QORVidLayCollection::ChildRemoved(QORVidWidget* child) { _constraints.erase(child); }

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidLayCollection)
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidLayCollection), "QORVidContainer")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidLayCollectionSYPMetaClassBuilder", &fctCreateQORVidLayCollectionSYPMetaClassBuilder);
  return true;
}();
}  // namespace
