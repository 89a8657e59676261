// QOR3DAppColorCustomizationWidget: the control of the colour customisation panel: the colour template combo with its load and save actions, and one row per colour role.
#pragma once

#include "QOR3DAppColorSettings.h"
#include "QORSYPEventArgs.h"
#include "QORSYPObjectConnector.h"
#include "QORVar.h"
#include "QORVidCtl.h"
#include "QORVidCtlSimpleCombo.h"
#include "QORVidMdlStandardList.h"

// Its look is the template "Default" of "QOR3DAppColorCustomizationWidget.sypstyle". The widget
// knows the template only by names: the combo "SelectedTemplate" (lines 0 and 1 are the built-in
// templates Default and HighContrast that the sheet supplies, the lines after them the custom
// templates on disk), the handlers "OnLoadTemplate" and "OnSaveTemplate", and the property
// ListModel, the list of row models (QOR3DAppColorCustomizationPropertiesHandler) that the
// template's list shows.
//
// Each template update builds the rows again, one per role of every colour repository that the
// role registry has loaded (repositories in byte order of their names, roles in registry order),
// labelled from the repository's message catalogue when its settings say "ResourcesFileExists",
// else with the role's attribute name; the model itself is made once.
class QOR3DAppColorCustomizationWidget : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppColorCustomizationWidget)

 public:
  // The meta-class creator's widget: no style until one is set.
  QOR3DAppColorCustomizationWidget();
  // The widget with its style sheet applied.
  QOR3DAppColorCustomizationWidget(QORCommand* father, const QORString& name);

  QORString GetResourceFilename(int level) const override;
  void TemplateDataUpdated() override;

  // The handlers: load the selected (or typed) template, save under the typed or selected custom name.
  void OnLoadTemplate(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnSaveTemplate(QORBaseUnknown* sender, QORSYPEventArgs* args);
  // Brings the custom lines of the combo in step with the custom templates on disk.
  void UpdateTemplateList();

  // Borrowed (the property's reader adds the caller's reference); null before the first update.
  QORVidMdlStandardList* GetListModel() const { return _pListModel; }
  // Null clears the model; an object that is not a QORVidMdlStandardList is refused (E_FAIL);
  // S_OK otherwise.
  HRESULT SetListModel(const QORBaseUnknown_var& value);

 protected:
  ~QOR3DAppColorCustomizationWidget() override;

 private:
  void ReplaceListModel(QORVidMdlStandardList* model);
  void BuildRows();

  QORVidMdlStandardList* _pListModel;
  QORSYPObjectConnector* _pConnector;
  QORVidCtlSimpleCombo* _pComboBox;
  QOR3DAppColorSettings _colorSettings;
};
