// QORVidCtl: the base of the toolkit's controls: a container whose content is built from a style template.
#pragma once

#include "QORSYPTemplateData.h"
#include "QORVidContainer.h"
#include "QORWeakRef.h"

// A control names its look with a style sheet, a template of it and optionally a variation
// (SetCustomStyle), or a template of the sheet it has (SetTemplateName). As soon as both a sheet
// and a template name are known, and whenever one of them changes, the control applies the
// template: it loads the sheet by name (QORSYPStyle::Load), instantiates the template with itself
// as templated object (its handler methods and properties serve the template's handlers and
// bindings), makes the template's top widgets its children and every nested widget a child of
// the container element above it, keeps the template data and calls TemplateDataUpdated.
// Applying a new template first lets go of the previous one. A sheet or template that cannot be
// used is reported by the styling framework and leaves the control as it was.
//
// The hook is virtual: a control that sets its style from its own constructor gets its own
// TemplateDataUpdated called, not that of a class derived from it (a further derived class sets
// its style itself, or calls ApplyTemplate).
class QORVidCtl : public QORVidContainer {
  QOR_DECLARE_CLASS(QORVidCtl)

 public:
  explicit QORVidCtl(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // styleFile: a sheet under resources/styles (e.g. "QOR3DAppColorCustomizationWidget.sypstyle");
  // templateName: the template, kept as the control's template name unless empty; variation: ""
  // for none. Returns what applying gave (ApplyTemplate), S_FALSE when nothing had to be applied.
  HRESULT SetCustomStyle(const QORUnicodeString& styleFile, const QORUnicodeString& templateName,
                         const QORUnicodeString& variation);
  const QORUnicodeString& GetCustomStyleFile() const { return _styleFile; }
  const QORUnicodeString& GetCustomStyleVariation() const { return _variation; }
  void SetTemplateName(const QORUnicodeString& templateName);
  const QORUnicodeString& GetTemplateName() const { return _templateName; }

  // Applies the current sheet, template and variation again. S_OK; S_FALSE when built with
  // reported omissions; E_FAIL when there is no sheet or template name, or they cannot be used.
  HRESULT ApplyTemplate();
  // Borrowed; null until a template was applied.
  QORSYPTemplateData* GetTemplateData() const { return _templateData.Get(); }

  // The template's element of that name, borrowed (the template keeps it); null, silently, when
  // there is no template or no such element.
  QORBaseUnknown* TryRetrieveSypNamedObject(const QORUnicodeString& name) const;
  // The same, with a check report ("Named object not found in the template") when it is missing.
  QORBaseUnknown* RetrieveSypNamedObject(const QORUnicodeString& name) const;

  // Called once the template's content is in place, before the layout pass that sizes the
  // control from it; the base does nothing.
  virtual void TemplateDataUpdated();

  // The presented content: one widget the control shows as a child of its own, besides its
  // template's. Setting another content takes the previous one out of the children; null
  // clears it. S_OK when shown, S_FALSE when it was the content already, and what AddChild
  // answers when the widget cannot become a child.
  HRESULT SetPresenterContent(QORVidWidget* content);
  // Borrowed; null when none (or once it left the control's children).
  QORVidWidget* GetPresenterContent() const;
  // The presenter side of a control, as templates set it: the base presents the object when it
  // is a widget and clears the content otherwise; controls that present something else
  // override both.
  virtual void SetChild(const QORBaseUnknown_var& child);
  // The content, with a reference for the caller.
  virtual QORBaseUnknown_var GetChild();

  // Kinds of information that the frame tunnels into a window's widgets.
  enum TunnelKind : int {
    // A widget of the window takes the pointer (a flag, a boxed int, non-zero) or lets it go (0),
    // so that the frame's viewer knows whether a widget event holds its mouse.
    TunnelPointerHeld = 4,
  };
  // Information of a kind (and a value, a boxed value or null) that travels inwards from a
  // control to every control inside it, its template's and its presented content included,
  // depth first in child order. The base hands it on; a control that reacts to a kind overrides
  // this and calls the base. Children removed by a control on the way are not visited.
  virtual void TunnelInformation(int kind, QORBaseUnknown* information);

 protected:
  ~QORVidCtl() override;

 private:
  void ReleaseTemplate();
  bool Applied() const;

  QORUnicodeString _styleFile{""}, _templateName{""}, _variation{""};
  QORUnicodeString _appliedFile{""}, _appliedTemplate{""}, _appliedVariation{""};
  QORSmartPtr<QORSYPTemplateData> _templateData;
  std::vector<QORSmartPtr<QORVidWidget>> _templateChildren;
  QORSysWeakRef<QORVidWidget> _presenterContent;
};
