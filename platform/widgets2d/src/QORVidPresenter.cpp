// The presenter element: the one child widget a property gives it, with its meta-class builder.
#include "QORVidPresenter.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

QOR_IMPLEMENT_CLASS(QORVidPresenter, QORVidContainer, "QORWidgets2D")

QORVidPresenter::QORVidPresenter(QORCommand* father, const QORString& name) : QORVidContainer(father, name) {}

QORVidPresenter::~QORVidPresenter() = default;

HRESULT QORVidPresenter::SetChild(QORVidWidget* child) {
  if (child == _child.Get()) return S_OK;
  QORSmartPtr<QORVidWidget> previous = _child;
  _child = nullptr;
  if (previous) RemoveChild(previous.Get());
  HRESULT hr = S_OK;
  if (child) {
    hr = AddChild(child);
    if (SUCCEEDED(hr)) {
      _child = child;
      hr = S_OK;
    }
  }
  if (previous || _child) QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Child");
  return hr;
}

// The child leaving by another way (the container's own RemoveChild) is no longer shown.
void QORVidPresenter::ChildRemoved(QORVidWidget* child) {
  if (child == _child.Get()) _child = nullptr;
}

namespace {
QORBaseUnknown* GetChildProperty(QORBaseUnknown* object) {
  QORVidPresenter* p = QORSYPCastTarget<QORVidPresenter>(object, __FILE__, __LINE__);
  QORVidWidget* child = p ? p->GetChild() : nullptr;
  if (child) child->AddRef();
  return child;
}
HRESULT SetChildProperty(QORBaseUnknown* object, QORBaseUnknown* value) {
  QORVidPresenter* p = QORSYPCastTarget<QORVidPresenter>(object, __FILE__, __LINE__);
  QORVidWidget* child = QORSysDynamicCast<QORVidWidget>(value);
  if (!p || (value && !child)) return E_FAIL;
  return p->SetChild(child) == S_OK ? S_OK : E_FAIL;
}
}  // namespace

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidPresenter)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_ROW("Child", "QORVidWidget", "", 1, &GetChildProperty, &SetChildProperty)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidPresenter), "QORVidContainer")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidPresenterSYPMetaClassBuilder", &fctCreateQORVidPresenterSYPMetaClassBuilder);
  return true;
}();
}  // namespace
