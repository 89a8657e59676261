// The colour customisation control: rows for every colour role, the template combo and its load and save handlers, and its meta-class builder.
#include "QOR3DAppColorCustomizationWidget.h"

#include "QOR3DAppColorCustomizationPropertiesHandler.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QORCheck.h"
#include "QORList.h"
#include "QORMsgCatalog.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSysSettingRepository.h"

#include <algorithm>
#include <new>
#include <vector>

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppColorCustomizationWidget, QORVidCtl)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppColorCustomizationWidget)

namespace {
// The two lines of the combo that the style sheet supplies; custom templates follow them.
constexpr int kBuiltInLines = 2;

// Whether a colour repository ships a message catalogue of its own: its int "ResourcesFileExists" is 1.
bool HasMessageResources(const QORString& repositoryName) {
  QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(repositoryName.ConvertToChar(), 0);
  int exists = 0;
  return repository && repository->ReadAttr("ResourcesFileExists", &exists, 1) == 1 && exists == 1;
}
}  // namespace

QOR3DAppColorCustomizationWidget::QOR3DAppColorCustomizationWidget()
    : QORVidCtl(nullptr, QORString("QOR3DAppColorCustomizationWidget")),
      _pListModel(nullptr),
      _pConnector(nullptr),
      _pComboBox(nullptr) {}

QOR3DAppColorCustomizationWidget::QOR3DAppColorCustomizationWidget(QORCommand* father, const QORString& name)
    : QORVidCtl(father, name), _pListModel(nullptr), _pConnector(nullptr), _pComboBox(nullptr) {
  SetCustomStyle("QOR3DAppColorCustomizationWidget.sypstyle", "Default", "");
}

QOR3DAppColorCustomizationWidget::~QOR3DAppColorCustomizationWidget() {
  _pComboBox = nullptr;
  if (_pConnector) {
    _pConnector->Release();
    _pConnector = nullptr;
  }
  if (_pListModel) {
    _pListModel->Release();
    _pListModel = nullptr;
  }
}

QORString QOR3DAppColorCustomizationWidget::GetResourceFilename(int level) const {
  return level > 0 ? QORVidCtl::GetResourceFilename(level - 1) : QORString("QOR3DAppColorCustomizationWidget");
}

void QOR3DAppColorCustomizationWidget::ReplaceListModel(QORVidMdlStandardList* model) {
  if (model) model->AddRef();
  if (_pListModel) _pListModel->Release();
  _pListModel = model;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ListModel");
}

HRESULT QOR3DAppColorCustomizationWidget::SetListModel(const QORBaseUnknown_var& value) {
  QORVidMdlStandardList* model = nullptr;
  if (value) {
    // Looked up once it exists; a value's own meta-class chain is made before the look-up.
    static const QORMetaObject* listMeta = nullptr;
    const QORMetaObject* meta = value->GetMetaObject();
    if (!listMeta) listMeta = QORMetaObject::Find("QORVidMdlStandardList");
    if (!listMeta || !meta || !meta->IsAKindOf(listMeta)) return E_FAIL;
    model = static_cast<QORVidMdlStandardList*>(value.Get());
  }
  if (model != _pListModel) ReplaceListModel(model);
  return S_OK;
}

void QOR3DAppColorCustomizationWidget::TemplateDataUpdated() {
  if (!_pListModel) {
    QORSmartPtr<QORVidMdlStandardList> made =
        QORSmartPtr<QORVidMdlStandardList>::Adopt(new (std::nothrow) QORVidMdlStandardList());
    if (made) ReplaceListModel(made.Get());
  }
  if (_pListModel) {
    if (!_pConnector) _pConnector = new (std::nothrow) QORSYPObjectConnector(1, 0);
    if (_pConnector) _pConnector->SetModelObject(this);
  }
  BuildRows();
  // Every update brings a new template, whose combo is another object than the last one's.
  _pComboBox = QORSysDynamicCast<QORVidCtlSimpleCombo>(RetrieveSypNamedObject("SelectedTemplate"));
  UpdateTemplateList();
}

void QOR3DAppColorCustomizationWidget::BuildRows() {
  // A later update lists the roles again rather than adding a second row for each of them.
  if (_pListModel) _pListModel->RemoveAll();
  for (const QORString& repository : QOR3DAppColorRoleRegistry::GetLoadedRepositories()) {
    const QOR3DAppColorRoleRegistry::RoleRange roles = QOR3DAppColorRoleRegistry::GetRepositoryRoles(repository);
    if (roles.first == roles.second) continue;
    const bool resources = HasMessageResources(repository);
    for (auto role = roles.first; role != roles.second; ++role) {
      QORUnicodeString label("");
      if (resources) {
        const QORString key = role->GetAttributeName() + ".Title";
        label = QORMsgCatalog::BuildMessage(repository, key, nullptr, 0, QORUnicodeString(""));
      }
      if (label.IsEmpty()) label = QORUnicodeString(role->GetAttributeName());
      if (!QOR_CHECK_POINTER(_pListModel)) continue;
      QOR3DAppColorCustomizationPropertiesHandler* row =
          new (std::nothrow) QOR3DAppColorCustomizationPropertiesHandler(*role, label);
      if (!row) continue;
      _pListModel->Append(row);
      row->Release();
    }
  }
}

void QOR3DAppColorCustomizationWidget::UpdateTemplateList() {
  if (!QOR_CHECK_POINTER(_pComboBox)) return;
  std::vector<QORUnicodeString> names = _colorSettings.GetAvailableCustomTemplates();
  for (int i = _pComboBox->GetLineCount() - 1; i >= kBuiltInLines; --i) {
    QORUnicodeString text, image;
    _pComboBox->GetLine(i, text, image);
    auto found = std::find(names.begin(), names.end(), text);
    if (found != names.end()) {
      names.erase(found);
    } else {
      _pComboBox->RemoveLine(i);
    }
  }
  QORListValQORUnicodeString added;
  for (const QORUnicodeString& name : names) added.Append(name);
  if (!added.IsEmpty()) _pComboBox->AddItems(added);
}

void QOR3DAppColorCustomizationWidget::OnLoadTemplate(QORBaseUnknown*, QORSYPEventArgs*) {
  if (!QOR_CHECK_POINTER(_pComboBox)) return;
  switch (_pComboBox->GetSelectedIndex()) {
    case 0:
      _colorSettings.LoadDefaultColors();
      break;
    case 1:
      _colorSettings.LoadHighContrastColors();
      break;
    default:
      // A failed load leaves the colours as they are; the panel shows no message.
      _colorSettings.LoadCustomTemplate(_pComboBox->GetText());
      break;
  }
}

void QOR3DAppColorCustomizationWidget::OnSaveTemplate(QORBaseUnknown*, QORSYPEventArgs*) {
  if (!QOR_CHECK_POINTER(_pComboBox)) return;
  const int selected = _pComboBox->GetSelectedIndex();
  // Which names are refused is the settings' decision; the panel shows no message.
  if (selected != 0 && selected != 1) _colorSettings.SaveAsCustomTemplate(_pComboBox->GetText());
  UpdateTemplateList();
}

namespace {
// The ListModel writer of the builder: null, or a QORVidMdlStandardList.
HRESULT SetListModelRow(QORBaseUnknown* object, QORBaseUnknown* value) {
  QOR3DAppColorCustomizationWidget* widget =
      QORSYPCastTarget<QOR3DAppColorCustomizationWidget>(object, __FILE__, __LINE__);
  return widget ? widget->SetListModel(QORBaseUnknown_var(value)) : E_FAIL;
}
}  // namespace

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppColorCustomizationWidget)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_ROW("ListModel", "QORVidMdlStandardList", "", 1,
              (&QORSYPGetObject<QOR3DAppColorCustomizationWidget, &QOR3DAppColorCustomizationWidget::GetListModel>),
              &SetListModelRow)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppColorCustomizationWidget, OnLoadTemplate, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppColorCustomizationWidget, OnSaveTemplate, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppColorCustomizationWidget), "QORVidCtl")
