// The presenter element: the content widget a property gives it, with its meta-class builder.
#include "QORVidPresenter.h"

#include "QORFillDictionary.h"
#include "QORISYPPresenter.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

QOR_IMPLEMENT_CLASS(QORVidPresenter, QORVidCtl, "QORWidgets2D")

QORVidPresenter::QORVidPresenter(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

QORVidPresenter::~QORVidPresenter() = default;

HRESULT QORVidPresenter::SetContent(QORVidWidget* content) {
  const HRESULT hr = SetPresenterContent(content);
  if (hr == S_FALSE) return S_OK;
  // A refused widget leaves the presenter empty: announced too, the old content being gone.
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Content");
  return FAILED(hr) ? E_FAIL : S_OK;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidPresenter)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(QORVidPresenter, Content, QORVidWidget)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidPresenter), "QORVidCtl")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidPresenterSYPMetaClassBuilder", &fctCreateQORVidPresenterSYPMetaClassBuilder);
  QORFillDictionary::Register(QORVidPresenter::MetaObject(), QORISYPPresenter::MetaObject(),
                              &QORCreateTIE<TIEQORISYPPresenter<QORVidPresenter>, QORISYPPresenter, QORVidPresenter>,
                              nullptr, 1);
  return true;
}();
}  // namespace
