// The 3D control: its template from a style sheet, with its meta-class builder.
#include "QORV3DCtl.h"

#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORPath.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPStyle.h"
#include "QORV3DMathBoxing.h"
#include "QORVidTemplateWidgets.h"

#include <cmath>

// Gives a 3D control its look by instantiating a template from a style sheet and placing the
// resulting widgets below the control. SetStyle finds the sheet by name and ApplyLook is handed
// one; both record the request, clear _applied and end in ApplyTemplate, which swaps the old
// template for the new. The look properties reject out-of-range values where they have a range,
// and a meta-class registered at load time exposes them to sheets.
QOR_IMPLEMENT_CLASS(QORV3DCtl, QORV3DTopWidget, "QORWidgets3D")

QORV3DCtl::QORV3DCtl(QORCommand* father, const QORString& name) : QORV3DTopWidget(father, name) {}

// The body runs before the members are destroyed, so the child list is still there to walk.
QORV3DCtl::~QORV3DCtl() { ReleaseTemplate(); }

void QORV3DCtl::SetName(const QORUnicodeString& name) { _name = name; }

const QORUnicodeString& QORV3DCtl::GetName() const { return _name; }

QORBaseUnknown* QORV3DCtl::GetItem() const { return nullptr; }

void QORV3DCtl::TemplateDataUpdated() {}

// Harmless when no template is applied: the list is empty and the data already null.
void QORV3DCtl::ReleaseTemplate() {
  for (QORSmartPtr<QORV3DWidget>& w : _templateChildren) RemoveChild(w.Get());
  _templateChildren.clear();
  _templateData = nullptr;
}

// A control class may ship its own look: a sheet named after the class that holds the template
// asked for wins over the sheet named, so that classes sharing a sheet and its template names
// can each be drawn their way. Looked up quietly: most classes have no sheet of their own.
QORSmartPtr<QORSYPStyle> QORV3DCtl::LoadOwnStyle(const QORUnicodeString& templateName) const {
  const QORUnicodeString own(std::string(IsA()) + ".QORSYPStyle");
  const char* install = QORGetEnvValue("QORInstallPath");
  QORUnicodeString path;
  // The path found serves only as an existence test; the load below goes by sheet name.
  if (QORFindPath(QORMakePath("resources/styles", own), install ? install : "", path) != S_OK) return nullptr;
  QORSYPStyle* loaded = nullptr;
  if (QORSYPStyle::Load(own, loaded) != S_OK) return nullptr;
  QORSmartPtr<QORSYPStyle> style = QORSmartPtr<QORSYPStyle>::Adopt(loaded);
  if (!style->HasTemplate(templateName)) return nullptr;
  return style;
}

HRESULT QORV3DCtl::SetStyle(const QORUnicodeString& styleFile, const QORUnicodeString& templateName,
                            const QORUnicodeString& variation, bool reapply) {
  if (styleFile.IsEmpty() || templateName.IsEmpty()) return E_FAIL;
  // Testing _applied lets a request that failed be tried again with the same three names instead
  // of returning S_FALSE.
  if (!reapply && _applied && styleFile == _styleFile && templateName == _templateName && variation == _variation)
    return S_FALSE;
  _styleFile = styleFile;
  _templateName = templateName;
  _variation = variation;
  // From here until ApplyTemplate succeeds the names describe the request, while the widgets of
  // the previous template may still be in place.
  _applied = false;
  QORSmartPtr<QORSYPStyle> style = LoadOwnStyle(templateName);
  if (!style) {
    QORSYPStyle* loaded = nullptr;
    if (QORSYPStyle::Load(styleFile, loaded) != S_OK) return E_FAIL;
    style = QORSmartPtr<QORSYPStyle>::Adopt(loaded);
  }
  return ApplyTemplate(style.Get(), templateName, variation);
}

// Unlike SetStyle, this neither looks for the class's own sheet nor skips an unchanged request.
// The outer object stays stored, so a later SetStyle instantiates with it too.
HRESULT QORV3DCtl::ApplyLook(QORSYPStyle* style, const QORUnicodeString& templateName,
                             const QORUnicodeString& variation, QORBaseUnknown* outer) {
  if (!style || templateName.IsEmpty()) return E_FAIL;
  _styleFile = style->GetName();
  _templateName = templateName;
  _variation = variation;
  _applied = false;
  _outer.Set(outer);
  return ApplyTemplate(style, templateName, variation);
}

HRESULT QORV3DCtl::ApplyTemplate(QORSYPStyle* style, const QORUnicodeString& templateName,
                                 const QORUnicodeString& variation) {
  QORSYPTemplateData* made = nullptr;
  const HRESULT hr = style->Instantiate(templateName, variation, this, _outer.Peek(), made);
  if (FAILED(hr)) return E_FAIL;
  QORSmartPtr<QORSYPTemplateData> data = QORSmartPtr<QORSYPTemplateData>::Adopt(made);

  // Released only once the new template exists, so a failed instantiation leaves the old widgets
  // and named objects untouched.
  ReleaseTemplate();
  QORVidPlaceTemplateWidgets<QORV3DWidget, QORV3DLayContainer>(data.Get(), this, &_templateChildren);
  _templateData = data;
  _applied = true;
  ++_applyCount;
  // Called last, so that TryRetrieveSypNamedObject already answers from the new template.
  TemplateDataUpdated();
  return hr;
}

QORBaseUnknown* QORV3DCtl::TryRetrieveSypNamedObject(const QORUnicodeString& name) const {
  return _templateData ? _templateData->FindFromName(name) : nullptr;
}

void QORV3DCtl::SetColor(const QORVidColor& color) { QOR_SYP_CHANGE_PROPERTY(this, _color, color, "Color"); }

HRESULT QORV3DCtl::SetOpacity(int opacity) {
  // Both ends are accepted: 0 and 255 pass, while -1 and 256 return E_INVALIDARG and leave the
  // property as it was.
  if (opacity < 0 || opacity > 255) return E_INVALIDARG;
  QOR_SYP_CHANGE_PROPERTY(this, _opacity, opacity, "Opacity");
  return S_OK;
}

void QORV3DCtl::SetTexture(const QORUnicodeString& texture) { QOR_SYP_CHANGE_PROPERTY(this, _texture, texture, "Texture"); }

void QORV3DCtl::SetHaloTexture(const QORUnicodeString& texture) {
  QOR_SYP_CHANGE_PROPERTY(this, _haloTexture, texture, "HaloTexture");
}

HRESULT QORV3DCtl::SetDimension(const QORMathPoint2Df& dimension) {
  const float w = dimension.GetX(), h = dimension.GetY();
  // The finite test is needed besides the sign test, since NaN < 0 is false and would pass; zero
  // sizes are allowed.
  if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0) return E_INVALIDARG;
  QOR_SYP_CHANGE_PROPERTY(this, _dimension, dimension, "Dimension");
  return S_OK;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtl)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DCtl, Color, QORVidColor)
  QOR_SYP_PROPERTY(QORV3DCtl, Opacity, int)
  QOR_SYP_PROPERTY(QORV3DCtl, Dimension, QORMathPoint2Df)
QOR_SYP_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORV3DCtl, Texture)
  QOR_SYP_PROPERTY_STRING(QORV3DCtl, HaloTexture)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtl), "QORV3DLayPresenter",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
// The bool exists for its initialiser, which registers the builder function during static
// initialisation.
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DCtlSYPMetaClassBuilder", &fctCreateQORV3DCtlSYPMetaClassBuilder);
  return true;
}();
}  // namespace
