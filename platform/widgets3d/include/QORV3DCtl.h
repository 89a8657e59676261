// QORV3DCtl: the base of the 3D toolkit's controls: a top widget whose content is built from a style template.
#pragma once

#include "QORMathPoint2Df.h"
#include "QORSYPLookHost.h"
#include "QORSYPStyle.h"
#include "QORSYPTemplateData.h"
#include "QORString.h"
#include "QORV3DTopWidget.h"
#include "QORVidColor.h"
#include "QORWeakRef.h"

// A control names its look with a style sheet, a template of it and optionally a variation
// (SetStyle). Applying loads the sheet by name (QORSYPStyle::Load), instantiates the template
// with the control as templated object (its handler methods and properties serve the
// template's handlers and bindings), makes every 3D widget of the template a child of the
// nearest container element above it, or of the control, keeps the template data and calls
// TemplateDataUpdated. Applying a new template first lets go of the previous one. A sheet or
// template that cannot be used is reported by the styling framework and leaves the control as
// it was.
//
// A control inside another template may take a look of its own there (QORSYPLookHost: the
// element's Template attribute): the control is then styled as by SetStyle, and keeps the
// outer templated object weakly, as the source of the look's outer bindings, also when the
// look is applied again.
//
// What a template binds on a control (introspection class "QORV3DCtl", base
// "QORV3DLayPresenter"): "Color" (QORVidColor, the default colour until set), "Opacity" (int, 0
// transparent to 255 opaque as the toolkits' alphas, 255 until set; other values are refused), "Texture" and
// "HaloTexture" (QORUnicodeString, image file names, "" until set) and "Dimension"
// (QORMathPoint2Df, width and height in the control's units, (0, 0) until set; negative or
// not finite values are refused). The headless toolkit draws nothing itself: the control keeps
// them for its template, whose primitives bind to them. A setter announces a changed value.
class QORV3DCtl : public QORV3DTopWidget, public QORSYPLookHost {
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
  // QORSYPLookHost: the look of the control as an element of another template.
  HRESULT ApplyLook(QORSYPStyle* style, const QORUnicodeString& templateName, const QORUnicodeString& variation,
                    QORBaseUnknown* outer) override;
  // The outer templated object of the control's look, null when it has none or it is gone
  // (borrowed).
  QORBaseUnknown* GetOuterTemplatedObject() const { return _outer.Peek(); }

  const QORVidColor& GetColor() const { return _color; }
  void SetColor(const QORVidColor& color);
  int GetOpacity() const { return _opacity; }
  // S_OK, or E_INVALIDARG (nothing changed) outside 0 to 255.
  HRESULT SetOpacity(int opacity);
  const QORUnicodeString& GetTexture() const { return _texture; }
  void SetTexture(const QORUnicodeString& texture);
  const QORUnicodeString& GetHaloTexture() const { return _haloTexture; }
  void SetHaloTexture(const QORUnicodeString& texture);
  const QORMathPoint2Df& GetDimension() const { return _dimension; }
  // S_OK, or E_INVALIDARG (nothing changed) for a negative or not finite width or height.
  HRESULT SetDimension(const QORMathPoint2Df& dimension);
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
  // Instantiates templateName of style for the control and puts the result in place.
  HRESULT ApplyTemplate(QORSYPStyle* style, const QORUnicodeString& templateName, const QORUnicodeString& variation);
  // The sheet "<class>.QORSYPStyle" when the installation has one holding templateName, else null.
  QORSmartPtr<QORSYPStyle> LoadOwnStyle(const QORUnicodeString& templateName) const;

  QORUnicodeString _name{""};
  QORUnicodeString _styleFile{""}, _templateName{""}, _variation{""};
  bool _applied = false;
  int _applyCount = 0;
  float _resizeFactor = 1.0f;
  QORSmartPtr<QORSYPTemplateData> _templateData;
  QORBaseUnknown_WR _outer;
  QORVidColor _color;
  int _opacity = 255;
  QORUnicodeString _texture{""}, _haloTexture{""};
  QORMathPoint2Df _dimension;
  std::vector<QORSmartPtr<QORV3DWidget>> _templateChildren;
};
