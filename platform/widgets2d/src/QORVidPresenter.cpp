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

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidPresenter)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(QORVidPresenter, Child, QORVidWidget)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidPresenter), "QORVidContainer")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidPresenterSYPMetaClassBuilder", &fctCreateQORVidPresenterSYPMetaClassBuilder);
  return true;
}();
}  // namespace
