// The laws component: its name and laws widget properties, its element behaviours and introspection.
#include "QOR3DAppCAfrLawsComponent.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORICAfrElementBehaviors.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

// Registers the component for creation by name and for introspection, and ties it to the element
// behaviours. The framework asks GetDisplayedProperties which property to show, is told
// "LawWidget", and reads the widget through the property table at the end.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCAfrLawsComponent, QORBaseUnknown)
QOR3DAPP_REGISTER_CLASS(QOR3DAppCAfrLawsComponent)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppCAfrLawsComponent)
QOR3DAPP_REGISTER_TIE(QORICAfrElementBehaviors, QOR3DAppCAfrLawsComponent)

QOR3DAppCAfrLawsComponent::QOR3DAppCAfrLawsComponent() : _name("") {}

QOR3DAppCAfrLawsComponent::~QOR3DAppCAfrLawsComponent() { _pLawWidget.Reset(); }

void QOR3DAppCAfrLawsComponent::SetName(const QORString& name) {
  QOR_SYP_CHANGE_PROPERTY(this, _name, name, "Name");
}

// Peek gives null once the widget is gone, so setting null after that returns early and announces
// nothing.
void QOR3DAppCAfrLawsComponent::SetLawWidget(QORVidWidget* widget) {
  if (widget == _pLawWidget.Peek()) return;
  _pLawWidget.Set(widget);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "LawWidget");
}

// The list is emptied first, so names already in it are lost.
HRESULT QOR3DAppCAfrLawsComponent::GetDisplayedProperties(QORListValQORString& names) {
  names.RemoveAll();
  names.Append(QORString("LawWidget"));
  return S_OK;
}

// LawWidget is declared read-only here, so it is set from C++ through SetLawWidget.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCAfrLawsComponent)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppCAfrLawsComponent, Name, QORString)
  QOR_SYP_PROPERTY_OBJECT_RO(QOR3DAppCAfrLawsComponent, LawWidget, QORVidWidget)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCAfrLawsComponent), nullptr)
