// QORVidWidgetResourceProvider: the resources of 2D widgets as the styling framework loads them: their resource names, sheets and templates.
#include "QORCheck.h"
#include "QORSYPResourceProvider.h"
#include "QORSYPStyle.h"
#include "QORVidCtl.h"

namespace {
// Answers the styling framework by casting the object it is handed and asking the widget itself,
// so the provider holds no state. Resource names work for any QORVidWidget, while sheets and
// templates need a QORVidCtl; other objects get an empty name, false, null or E_INVALIDARG. A
// sheet is wanted only while the control has no custom style file, and applying one sets it
// through SetCustomStyle.
class QORVidWidgetResourceProvider : public QORSYPResourceProvider {
 public:
  QORString GetResourceFilename(QORBaseUnknown* object, int level) const override {
    QORVidWidget* widget = QORSysDynamicCast<QORVidWidget>(object);
    return widget ? widget->GetResourceFilename(level) : QORString("");
  }

  // A control given a sheet by its class or client keeps it.
  bool WantsStyleSheet(QORBaseUnknown* object) const override {
    QORVidCtl* control = QORSysDynamicCast<QORVidCtl>(object);
    return control && control->GetCustomStyleFile().IsEmpty();
  }

  HRESULT ApplyStyleSheet(QORBaseUnknown* object, const QORUnicodeString& styleFile) const override {
    QORVidCtl* control = QORSysDynamicCast<QORVidCtl>(object);
    if (!control) return E_INVALIDARG;
    // The control's own template name wins; the sheet is loaded only to find its first template
    // when that name is empty.
    QORUnicodeString templateName = control->GetTemplateName();
    if (templateName.IsEmpty()) {
      QORSYPStyle* style = nullptr;
      if (FAILED(QORSYPStyle::Load(styleFile, style)) || !style) return E_FAIL;
      if (style->GetTemplateCount() > 0) templateName = QORUnicodeString(style->GetTemplateName(0));
      // Load's reference is given back here, after the name has been read from the style.
      style->Release();
    }
    if (templateName.IsEmpty()) {
      QOR_CHECK_FAILURE(QORSYPStyle::kUnknownTemplate, styleFile.str().c_str());
      return E_FAIL;
    }
    return control->SetCustomStyle(styleFile, templateName, QORUnicodeString(""));
  }

  QORSYPTemplateData* GetTemplateData(QORBaseUnknown* object) const override {
    QORVidCtl* control = QORSysDynamicCast<QORVidCtl>(object);
    return control ? control->GetTemplateData() : nullptr;
  }
};

// Must stay above g_registered: objects in one source file are initialised in order, so the
// provider exists before its address is registered.
const QORVidWidgetResourceProvider g_provider;
const bool g_registered = [] {
  QORSYPResourceProvider::Register("QORVidWidget", &g_provider);
  return true;
}();
}  // namespace
