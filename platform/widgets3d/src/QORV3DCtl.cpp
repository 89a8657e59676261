// The 3D control: its template from a style sheet, with its meta-class builder.
#include "QORV3DCtl.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPStyle.h"

QOR_IMPLEMENT_CLASS(QORV3DCtl, QORV3DTopWidget, "QORWidgets3D")

QORV3DCtl::QORV3DCtl(QORCommand* father, const QORString& name) : QORV3DTopWidget(father, name) {}

QORV3DCtl::~QORV3DCtl() { ReleaseTemplate(); }

void QORV3DCtl::SetName(const QORUnicodeString& name) { _name = name; }

const QORUnicodeString& QORV3DCtl::GetName() const { return _name; }

QORBaseUnknown* QORV3DCtl::GetItem() const { return nullptr; }

void QORV3DCtl::TemplateDataUpdated() {}

void QORV3DCtl::ReleaseTemplate() {
  for (QORSmartPtr<QORV3DWidget>& w : _templateChildren) RemoveChild(w.Get());
  _templateChildren.clear();
  _templateData = nullptr;
}

HRESULT QORV3DCtl::SetStyle(const QORUnicodeString& styleFile, const QORUnicodeString& templateName,
                            const QORUnicodeString& variation, bool reapply) {
  if (styleFile.IsEmpty() || templateName.IsEmpty()) return E_FAIL;
  if (!reapply && _applied && styleFile == _styleFile && templateName == _templateName && variation == _variation)
    return S_FALSE;
  _styleFile = styleFile;
  _templateName = templateName;
  _variation = variation;
  _applied = false;
  QORSYPStyle* loaded = nullptr;
  if (QORSYPStyle::Load(styleFile, loaded) != S_OK) return E_FAIL;
  QORSmartPtr<QORSYPStyle> style = QORSmartPtr<QORSYPStyle>::Adopt(loaded);
  QORSYPTemplateData* made = nullptr;
  const HRESULT hr = style->Instantiate(templateName, variation, this, made);
  if (FAILED(hr)) return E_FAIL;
  QORSmartPtr<QORSYPTemplateData> data = QORSmartPtr<QORSYPTemplateData>::Adopt(made);

  ReleaseTemplate();
  for (int i = 0; i < data->GetElementCount(); ++i) {
    QORV3DWidget* widget = QORSysDynamicCast<QORV3DWidget>(data->GetElement(i));
    if (!widget) continue;
    QORV3DLayContainer* container = nullptr;
    for (int p = data->GetParentIndex(i); p >= 0 && !container; p = data->GetParentIndex(p))
      container = QORSysDynamicCast<QORV3DLayContainer>(data->GetElement(p));
    if (container) {
      container->AddChild(widget);
    } else if (AddChild(widget) == S_OK) {
      _templateChildren.emplace_back(widget);
    }
  }
  _templateData = data;
  _applied = true;
  ++_applyCount;
  TemplateDataUpdated();
  return hr;
}

QORBaseUnknown* QORV3DCtl::TryRetrieveSypNamedObject(const QORUnicodeString& name) const {
  return _templateData ? _templateData->FindFromName(name) : nullptr;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtl)
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtl), "QORV3DWidget",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DCtlSYPMetaClassBuilder", &fctCreateQORV3DCtlSYPMetaClassBuilder);
  return true;
}();
}  // namespace
