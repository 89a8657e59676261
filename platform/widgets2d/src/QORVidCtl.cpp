// The control base: applying a style template, its named elements, and the control's meta-class builder.
#include "QORVidCtl.h"

#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPStyle.h"
#include "QORVidTemplateWidgets.h"

// Gives a control its look by instantiating a named template from a style sheet and placing the
// resulting widgets as its children. _styleFile, _templateName and _variation hold what is wanted,
// the _applied fields what is in place, and Applied compares them to avoid needless rebuilding.
// Template widgets are listed in _templateChildren, apart from the presenter content, so replacing
// the look leaves that content in the control. TunnelInformation passes information down to the
// controls below.
QOR_IMPLEMENT_CLASS(QORVidCtl, QORVidContainer, "QORWidgets2D")

QORVidCtl::QORVidCtl(QORCommand* father, const QORString& name) : QORVidContainer(father, name) {}

QORVidCtl::~QORVidCtl() { ReleaseTemplate(); }

bool QORVidCtl::Applied() const {
  return _templateData && _appliedFile == _styleFile && _appliedTemplate == _templateName &&
         _appliedVariation == _variation;
}

HRESULT QORVidCtl::SetCustomStyle(const QORUnicodeString& styleFile, const QORUnicodeString& templateName,
                                  const QORUnicodeString& variation) {
  _styleFile = styleFile;
  // An empty template name keeps the current one, whereas an empty sheet or variation replaces
  // what was there.
  if (!templateName.IsEmpty()) _templateName = templateName;
  _variation = variation;
  if (_styleFile.IsEmpty() || _templateName.IsEmpty() || Applied()) return S_FALSE;
  return ApplyTemplate();
}

void QORVidCtl::SetTemplateName(const QORUnicodeString& templateName) {
  if (!QOR_SYP_CHANGE_PROPERTY(this, _templateName, templateName, "TemplateName")) return;
  if (!_styleFile.IsEmpty() && !_templateName.IsEmpty() && !Applied()) ApplyTemplate();
}

void QORVidCtl::ReleaseTemplate() {
  for (QORSmartPtr<QORVidWidget>& w : _templateChildren) RemoveChild(w.Get());
  _templateChildren.clear();
  _templateData = nullptr;
}

HRESULT QORVidCtl::ApplyTemplate() {
  if (_styleFile.IsEmpty() || _templateName.IsEmpty()) return E_FAIL;
  // The new template is made before the old one is released, so a failed load or instantiation
  // leaves the current look in place.
  QORSYPStyle* loaded = nullptr;
  if (QORSYPStyle::Load(_styleFile, loaded) != S_OK) return E_FAIL;
  QORSmartPtr<QORSYPStyle> style = QORSmartPtr<QORSYPStyle>::Adopt(loaded);
  QORSYPTemplateData* made = nullptr;
  const HRESULT hr = style->Instantiate(_templateName, _variation, this, made);
  if (FAILED(hr)) return E_FAIL;
  QORSmartPtr<QORSYPTemplateData> data = QORSmartPtr<QORSYPTemplateData>::Adopt(made);

  ReleaseTemplate();
  QORVidPlaceTemplateWidgets<QORVidWidget, QORVidContainer>(data.Get(), this, &_templateChildren);
  _templateData = data;
  // These are recorded before TemplateDataUpdated, so setting the same style again from there
  // gives S_FALSE instead of applying it recursively.
  _appliedFile = _styleFile;
  _appliedTemplate = _templateName;
  _appliedVariation = _variation;
  TemplateDataUpdated();
  // The look is in place: the control takes the room of its new content.
  UpdateLayout();
  return hr;
}

QORBaseUnknown* QORVidCtl::TryRetrieveSypNamedObject(const QORUnicodeString& name) const {
  return _templateData ? _templateData->FindFromName(name) : nullptr;
}

// Unlike TryRetrieveSypNamedObject, this reports a missing name; both answer null for it, and for
// every name while no template is applied.
QORBaseUnknown* QORVidCtl::RetrieveSypNamedObject(const QORUnicodeString& name) const {
  QORBaseUnknown* found = TryRetrieveSypNamedObject(name);
  if (!found) CheckFailure__("Named object not found in the template", name.ConvertToChar(), __FILE__, __LINE__);
  return found;
}

void QORVidCtl::TemplateDataUpdated() {}

QORVidWidget* QORVidCtl::GetPresenterContent() const {
  QORVidWidget* content = _presenterContent.Peek();
  // Content that has since been removed or moved to another father no longer counts.
  return content && content->GetFather() == this ? content : nullptr;
}

HRESULT QORVidCtl::SetPresenterContent(QORVidWidget* content) {
  QORVidWidget* previous = GetPresenterContent();
  if (content && previous == content) return S_FALSE;
  if (previous) {
    // Forgotten first, so that code run by the removal finds no presenter content.
    _presenterContent.Reset();
    RemoveChild(previous);
  }
  if (!content) return S_OK;
  const HRESULT hr = AddChild(content);
  // S_FALSE passes here: a widget that is already a child simply becomes the content.
  if (FAILED(hr)) return hr;
  _presenterContent.Set(content);
  return S_OK;
}

// An object that is no widget casts to null and so clears the content, as null does.
void QORVidCtl::SetChild(const QORBaseUnknown_var& child) {
  SetPresenterContent(QORSysDynamicCast<QORVidWidget>(child.Get()));
}

QORBaseUnknown_var QORVidCtl::GetChild() { return QORBaseUnknown_var(GetPresenterContent()); }

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtl)
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORVidCtl, TemplateName)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtl), "QORVidContainer")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlSYPMetaClassBuilder", &fctCreateQORVidCtlSYPMetaClassBuilder);
  return true;
}();
}  // namespace

namespace {
// Controls inside a container that is no control (a layout, a layer) are reached through it.
void TunnelInto(QORVidContainer* container, int kind, QORBaseUnknown* information) {
  // Weak references allow for a child being destroyed while an earlier one handles the
  // information, and the father check below skips those moved elsewhere meanwhile.
  std::vector<QORSysWeakRef<QORVidWidget>> children;
  for (int i = 0; i < container->GetChildWidgetCount(); ++i)
    children.emplace_back(container->GetChildWidget(i));
  for (const QORSysWeakRef<QORVidWidget>& weak : children) {
    QORSmartPtr<QORVidWidget> child = QORSmartPtr<QORVidWidget>::Adopt(weak.Get());
    if (!child || child->GetFatherWidget() != container) continue;
    if (QORVidCtl* control = QORSysDynamicCast<QORVidCtl>(child.Get()))
      control->TunnelInformation(kind, information);
    else if (QORVidContainer* inner = QORSysDynamicCast<QORVidContainer>(child.Get()))
      TunnelInto(inner, kind, information);
  }
}
}  // namespace

// This base does not act on the information itself; it only hands it to the nearest controls
// beneath.
void QORVidCtl::TunnelInformation(int kind, QORBaseUnknown* information) { TunnelInto(this, kind, information); }
