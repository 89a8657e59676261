// QORV3DCtl: the base of the 3D toolkit's controls: a top widget whose content is built from a style template.
#pragma once

#include "QORSYPStyle.h"
#include "QORSYPTemplateData.h"
#include "QORString.h"
#include "QORV3DTopWidget.h"

// A control names its look with a style sheet, a template of it and optionally a variation
// (SetStyle). Applying loads the sheet by name (QORSYPStyle::Load), instantiates the template
// with the control as templated object (its handler methods and properties serve the
// template's handlers and bindings), makes every 3D widget of the template a child of the
// nearest container element above it, or of the control, keeps the template data and calls
// TemplateDataUpdated. Applying a new template first lets go of the previous one. A sheet or
// template that cannot be used is reported by the styling framework and leaves the control as
// it was.
class QORV3DCtl : public QORV3DTopWidget {
  QOR_DECLARE_CLASS(QORV3DCtl)

 public:
  explicit QORV3DCtl(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // The control's own name in its template (empty until set).
  virtual void SetName(const QORUnicodeString& name);
  virtual const QORUnicodeString& GetName() const;
  // The object the control presents; none for this base.
  virtual QORBaseUnknown* GetItem() const;
  // Called once the template's content is in place; the base does nothing.
  virtual void TemplateDataUpdated();

  // Applies sheet, template and variation ("" for none) when one of them differs from what was
  // applied last, or always with reapply. S_OK, S_FALSE when built with reported omissions or
  // when nothing had to be applied, E_FAIL when the sheet or the template cannot be used or a
  // name is empty. The names asked last are kept (GetStyleFile...) whether or not they could be
  // applied; a failed attempt leaves the previous template in place.
  HRESULT SetStyle(const QORUnicodeString& styleFile, const QORUnicodeString& templateName,
                   const QORUnicodeString& variation, bool reapply);
  const QORUnicodeString& GetStyleFile() const { return _styleFile; }
  const QORUnicodeString& GetStyleTemplate() const { return _templateName; }
  const QORUnicodeString& GetStyleVariation() const { return _variation; }
  // How many times a template was applied.
  int GetStyleApplyCount() const { return _applyCount; }

  // The factor by which the control's drawing is resized on screen, 1.0 until set; the
  // headless toolkit only keeps it.
  float GetResizeFactor() const { return _resizeFactor; }
  void SetResizeFactor(float factor) { _resizeFactor = factor; }

  QORSYPTemplateData* GetTemplateData() const { return _templateData.Get(); }
  // The template's element of that name, borrowed; null when there is none.
  QORBaseUnknown* TryRetrieveSypNamedObject(const QORUnicodeString& name) const;

 protected:
  ~QORV3DCtl() override;

 private:
  void ReleaseTemplate();
  // The sheet "<class>.QORSYPStyle" when the installation has one holding templateName, else null.
  QORSmartPtr<QORSYPStyle> LoadOwnStyle(const QORUnicodeString& templateName) const;

  QORUnicodeString _name{""};
  QORUnicodeString _styleFile{""}, _templateName{""}, _variation{""};
  bool _applied = false;
  int _applyCount = 0;
  float _resizeFactor = 1.0f;
  QORSmartPtr<QORSYPTemplateData> _templateData;
  std::vector<QORSmartPtr<QORV3DWidget>> _templateChildren;
};
