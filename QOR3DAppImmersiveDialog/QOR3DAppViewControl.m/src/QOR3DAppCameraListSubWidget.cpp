// The camera list: its rows, selection with its delay, editing of new and renamed cameras,
// deletion, the client's name updates, the standard views and its meta-class builder.
#include "QOR3DAppCameraListSubWidget.h"

#include "QOR3DAppCameraListSubWidgetEventArgs.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DAppViewSwitchCmdAnimationData.h"
#include "QOR3DViewpoint.h"
#include "QORApplication.h"
#include "QORCheck.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathTransformation.h"
#include "QORRecord.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPObjectConnector.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORSysSettingRepository.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVidGP.h"
#include "QORVidMdlDnDDataEventArgs.h"
#include "QORVidMdlStandardList.h"
#include "QORViewer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

// Shows a list of seven fixed views in rows 0 to 6, followed by the user's cameras from row 7, and
// keeps it in step with the viewer. Init subscribes to settings and viewpoint, builds the items
// and attaches the list handler once the template has supplied a view. A selection goes through a
// short delay to ApplySelection, which either animates the viewpoint or dispatches an event to the
// client. Viewpoint callbacks lead back to SyncSelectionWithView. _suppressSelection keeps
// selections made by the code from being applied as the user's, and RequestDelayedDestruction
// undoes the subscriptions.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCameraListSubWidget, QORVidCtl)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppCameraListSubWidget)

namespace {
// The index in this table is the list row, and ComputeStandardViewDirections switches on the same
// numbers 1 to 6. Reordering the names means changing that switch, the shortcuts below and the row
// tests that use 6 and 7.
const char* const kBuiltInNames[7] = {"Default", "TOP", "LEFT", "RIGHT", "FRONT", "REAR", "BOTTOM"};
const char* const kBuiltInShortcuts[7] = {"", "Alt 1", "Alt 2", "Alt 3", "Alt 4", "Alt 5", "Alt 6"};
const QORVidColor kBlack(QORVidRGB(0, 0, 0), 255, 1.0f, 0, 0);
// The cosine of 1/72 degree: how close to an axis a direction must be to count as on it.
const double kAxisTolerance = std::cos(QORDegreeToRadian / 72.0);

// The event bubbles, so a father widget such as the navigation bar can handle it. Without an event
// factory the result is null.
QORSYPEvent* MakeCameraEvent(const char* name) {
  QORSYPEventFactory* factory = QORVidWidget::GetEventFactory();
  if (!factory) {
    Check_Pointer_Failed__("pEventFactory", "", __FILE__, __LINE__);
    return nullptr;
  }
  return factory->NewEvent(name, QORSYPRoutingBubble, CameraEventArgs::MetaObject(),
                           QOR3DAppCameraListSubWidget::MetaObject());
}

// A unit vector comes back untouched, and a null one becomes the x axis instead of being divided
// by zero. For example (0, 3, 4) has a square norm of 25 and gives (0, 0.6, 0.8).
QORMathVector Normalised(const QORMathVector& v) {
  const double n2 = v.SquareNorm();
  if (n2 == 1.0) return v;
  if (n2 == 0.0) return QORMathVector(1.0, 0.0, 0.0);
  const double n = std::sqrt(n2);
  return QORMathVector(v.GetX() / n, v.GetY() / n, v.GetZ() / n);
}

QORMathVector ToVector(const QORMathDirectionf& d) {
  return QORMathVector(static_cast<double>(d.GetX()), static_cast<double>(d.GetY()), static_cast<double>(d.GetZ()));
}
}  // namespace

// Each accessor creates its event on the first call and returns the same pointer from then on, so
// events can be compared by address. The macro argument serves both as method name and as event
// name.
#define QOR3DAPP_CAMERA_EVENT(Name)                                 \
  QORSYPEvent* QOR3DAppCameraListSubWidget::Name() {                \
    static QORSYPEvent* const event = MakeCameraEvent(#Name);       \
    return event;                                                   \
  }
QOR3DAPP_CAMERA_EVENT(DeleteCameraClickedEvt)
QOR3DAPP_CAMERA_EVENT(RenameCameraEvt)
QOR3DAPP_CAMERA_EVENT(MoveCameraEvt)
QOR3DAPP_CAMERA_EVENT(SelectCameraEvt)
QOR3DAPP_CAMERA_EVENT(GatherCameraNamesEvt)
#undef QOR3DAPP_CAMERA_EVENT

// ---------------------------------------------------------------------------------------------
// Creation and set-up

QOR3DAppCameraListSubWidget::QOR3DAppCameraListSubWidget() : QORVidCtl() { SetTemplateName("Default"); }

QOR3DAppCameraListSubWidget::QOR3DAppCameraListSubWidget(QORVidWidget* parent, const QORString& name,
                                                         QORSysSettingRepository* repository)
    : QORVidCtl(parent, name), _repository(repository) {
  SetTemplateName("Default");
}

// Releases what is still held. RequestDelayedDestruction nulls the pointers and empties _items
// after its own releases, so running it first does not release anything twice.
QOR3DAppCameraListSubWidget::~QOR3DAppCameraListSubWidget() {
  if (_listHandler) _listHandler->Release();
  if (_model) _model->Release();
  if (_connector) _connector->Release();
  for (QOR3DAppCameraPropertiesHandler* item : _items) item->Release();
}

QOR3DAppCameraListSubWidget* QOR3DAppCameraListSubWidget::Create(QORVidWidget* parent, const QORString& name,
                                                                 const QORListValQORUnicodeString& cameraNames,
                                                                 QORViewer* viewer) {
  QOR3DAppCameraListSubWidget* list =
      new (std::nothrow) QOR3DAppCameraListSubWidget(parent, name, QOR3DAppVNavSettings::GetRepository());
  // A failed allocation is reported to the caller as null, before any style or subscription is set
  // up.
  if (!list) return nullptr;
  list->SetCustomStyle("QOR3DAppCameraListSubWidget.sypstyle", "Default", "");
  list->Init(viewer, cameraNames);
  return list;
}

// Level 0 names this class's own resources; each higher level is passed on with one taken off, so
// level 1 here is level 0 of the base widget.
QORString QOR3DAppCameraListSubWidget::GetResourceFilename(int level) const {
  if (level <= 0) return QORString("QOR3DAppCameraListSubWidget");
  return QORVidWidget::GetResourceFilename(level - 1);
}

void QOR3DAppCameraListSubWidget::Init(QORViewer* viewer, const QORListValQORUnicodeString& cameraNames) {
  _slidingMode = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SlidingMode);
  // The cookie test keeps a second call from subscribing to the repository twice.
  if (_repository && !_settingsCookie)
    _settingsCookie = AddCallback(_repository, QORSysSettingRepository::QORSysSettingRepository_Updated,
                                  &QOR3DAppCameraListSubWidget::SettingsChangedCB);
  // A null viewer is accepted: the list is still built, but it follows no viewpoint.
  if (viewer) {
    _viewer.Set(viewer);
    QOR3DViewpoint* viewpoint = GetViewpoint();
    _viewpoint.Set(viewpoint);
    if (viewpoint) {
      _viewpointCookies[0] = AddCallback(viewpoint, QORViewpoint::VIEWPOINT_MODIFIED(),
                                         &QOR3DAppCameraListSubWidget::ViewpointModifiedCB);
      _viewpointCookies[1] = AddCallback(viewpoint, QORViewpoint::VIEWPOINT_ANIMATION_STARTED(),
                                         &QOR3DAppCameraListSubWidget::ViewpointAnimationStartedCB);
      _viewpointCookies[2] = AddCallback(viewpoint, QORViewpoint::VIEWPOINT_ANIMATION_STOPED(),
                                         &QOR3DAppCameraListSubWidget::ViewpointAnimationStoppedCB);
    }
  }
  // The connector must exist before BuildItems, because RefreshListModel leaves the model unfilled
  // without it.
  if (!_connector) _connector = new (std::nothrow) QORSYPObjectConnector(1, 0);
  if (_connector) _connector->SetModelObject(this);
  BuildItems(cameraNames);
  if (!_listHandler)
    _listHandler = QORSYPWRefMethEventHandler<QOR3DAppCameraListSubWidget, QORSYPEventArgs>::CreateHandler(
        this, &QOR3DAppCameraListSubWidget::HandleListEvents, __FILE__, __LINE__);
  // The template may have delivered its view before the handler existed, in which case
  // TemplateDataUpdated could not attach it; this call catches up.
  HandleItemsView();
}

// Called from both Init and TemplateDataUpdated, since either the handler or the view can come
// first. It does nothing until both exist, and _handledView stops the same view from getting the
// handlers twice.
void QOR3DAppCameraListSubWidget::HandleItemsView() {
  QORVidCtlAbstractItemsView* view = _itemsView.Peek();
  if (!view || !_listHandler || _handledView.Peek() == view) return;
  for (QORSYPEvent* event : {QORVidCtlAbstractItemsView::SelectionChanged(), QORVidGP::Entry(), QORVidGP::Leave(),
                             QORVidCtlAbstractItemsView::DoubleClick(), QORVidCtlAbstractItemsView::ItemsDropped(),
                             QORVidCtlAbstractItemsView::CanImportItems()})
    view->AddHandler(event, _listHandler, 0);
  _handledView.Set(view);
}

// Prefers the main viewpoint when it is a 3D one; the kind test is what makes the static cast
// valid. Otherwise the viewer's main 3D viewpoint is used. The result is null without a viewer.
QOR3DViewpoint* QOR3DAppCameraListSubWidget::GetViewpoint() const {
  QORViewer* viewer = _viewer.Peek();
  if (!viewer) return nullptr;
  QORViewpoint* main = viewer->GetMainViewpoint();
  if (main && main->IsAKindOf("QOR3DViewpoint")) return static_cast<QOR3DViewpoint*>(main);
  return viewer->GetMain3DViewpoint();
}

void QOR3DAppCameraListSubWidget::TemplateDataUpdated() {
  // The cast gives null when the template has no element called CameraList or when that element is
  // not an items view; the list then runs without a view, and the methods that need one return
  // early.
  QORVidCtlAbstractItemsView* view =
      QORSysDynamicCast<QORVidCtlAbstractItemsView>(TryRetrieveSypNamedObject("CameraList"));
  _itemsView.Set(view);
  if (!view) return;
  // The view takes the user's pointer from here on; the list's own choices follow the defaults.
  view->Setup();
  view->SetPossibleDnDEffects(2);
  view->SetSelectOnReleaseFlag(false);
  view->SetDragMode(3);
  view->SetDropMode(3);
  view->SetDropLocations(6);
  HandleItemsView();
}

void QOR3DAppCameraListSubWidget::BuildItems(const QORListValQORUnicodeString& cameraNames) {
  for (int i = 0; i < 7; ++i)
    if (QOR3DAppCameraPropertiesHandler* item = new (std::nothrow)
            QOR3DAppCameraPropertiesHandler(kBuiltInNames[i], kBuiltInShortcuts[i], kBlack, false))
      _items.push_back(item);
  // The toolkit list counts from 1, so cameraNames[1] lands in row 7, directly after the built-in
  // rows.
  for (int i = 1; i <= cameraNames.Size(); ++i)
    if (QOR3DAppCameraPropertiesHandler* item =
            new (std::nothrow) QOR3DAppCameraPropertiesHandler(cameraNames[i], "", kBlack, true))
      _items.push_back(item);
  RefreshListModel();
}

// Rebuilds the model from _items, which holds the creation reference of each handler. The model is
// made on first use, and the property change is announced so that a template bound to ListModel
// picks it up.
void QOR3DAppCameraListSubWidget::RefreshListModel() {
  if (_items.empty()) return;
  if (!_model) {
    _model = new (std::nothrow) QORVidMdlStandardList();
    if (!_model) return;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ListModel");
  }
  if (!_connector) return;
  _model->RemoveAll();
  for (QOR3DAppCameraPropertiesHandler* item : _items) {
    _model->Append(item);
    // The handler is found by its name, so this string must match the OnWidgetAction entry in the
    // meta-class builder at the end.
    _connector->RegisterEventListening("WidgetAction", item, "OnWidgetAction", nullptr);
  }
}

// Appends one user camera to both _items and the model and listens to its actions. Nothing is
// added when the model or the connector is absent, so the two stay in step.
void QOR3DAppCameraListSubWidget::AddCameraItem(const QORUnicodeString& name) {
  if (!_model || !_connector) return;
  QOR3DAppCameraPropertiesHandler* item = new (std::nothrow) QOR3DAppCameraPropertiesHandler(name, "", kBlack, true);
  if (!item) return;
  _items.push_back(item);
  _model->Append(item);
  _connector->RegisterEventListening("WidgetAction", item, "OnWidgetAction", nullptr);
}

QORVidMdlStandardList* QOR3DAppCameraListSubWidget::GetListModel() const { return _model; }

QORVidCtlAbstractItemsView* QOR3DAppCameraListSubWidget::GetItemsView() const { return _itemsView.Peek(); }

// Swaps the reference held on the model and announces the change. Returning early for the same
// model matters: releasing it before AddRef could otherwise destroy it. The new model is not
// filled here.
void QOR3DAppCameraListSubWidget::SetListModel(QORVidMdlStandardList* model) {
  if (model == _model) return;
  if (_model) _model->Release();
  _model = model;
  if (_model) _model->AddRef();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ListModel");
}

// Positions count from 1 over _items, whereas ItemOfRow counts from 0 over the model. Position 1
// is therefore the Default entry, and a position out of range gives null.
QOR3DAppCameraPropertiesHandler* QOR3DAppCameraListSubWidget::GetItem(int position) const {
  return position >= 1 && position <= static_cast<int>(_items.size()) ? _items[position - 1] : nullptr;
}

QOR3DAppCameraPropertiesHandler* QOR3DAppCameraListSubWidget::ItemOfRow(int row) const {
  return _model ? QORSysDynamicCast<QOR3DAppCameraPropertiesHandler>(_model->GetItem(row)) : nullptr;
}

// Collects the built-in names as well as the user's, in row order, and skips rows that hold no
// camera handler. The uniqueness test in OnWidgetAction relies on the built-in names being
// present.
std::vector<QORUnicodeString> QOR3DAppCameraListSubWidget::GatherCameraNames() const {
  std::vector<QORUnicodeString> names;
  if (!_model) return names;
  for (int r = 0; r < _model->GetRowCount(); ++r)
    if (QOR3DAppCameraPropertiesHandler* item = ItemOfRow(r)) names.push_back(item->GetCameraName());
  return names;
}

// ---------------------------------------------------------------------------------------------
// Selection

bool QOR3DAppCameraListSubWidget::GetSelectedRow(int& row) const {
  row = -1;
  if (!_itemsView.Peek()) return false;
  // Only a single selected row counts. With none or several, the method returns false and leaves
  // row at -1.
  std::vector<int> rows = _itemsView.Peek()->GetSelectedRows();
  if (rows.size() != 1) return false;
  row = rows.front();
  return true;
}

// Gives -1 without a view or a model, and also for an empty model.
int QOR3DAppCameraListSubWidget::GetLastRow() const {
  if (!_itemsView.Peek() || !_model) return -1;
  return _model->GetRowCount() - 1;
}

void QOR3DAppCameraListSubWidget::SelectRow(int row, bool centre) {
  // An open edit is committed while its row is still selected, because CommitEdit reads the
  // selection to tell the client which camera was renamed.
  CommitEdit();
  if (!_itemsView.Peek() || !_model) return;
  // A negative row is taken as the first and one past the end as the last: with ten rows, 12
  // becomes 9.
  const int target = row < 0 ? 0 : std::min(row, GetLastRow());
  int selected = -1;
  if (GetSelectedRow(selected) && selected == row) return;
  _itemsView.Peek()->ClearSelection();
  _itemsView.Peek()->SelectRow(target);
  if (centre) _itemsView.Peek()->CenterItem(target);
}

// Returns whether the selection moved, while atEnd tells whether the last row has been reached.
// With ten rows, row 7 moves to 8 with atEnd false, row 8 moves to 9 with atEnd true, and row 9
// stays with atEnd true and a false result. Without a single selected row both are false.
bool QOR3DAppCameraListSubWidget::SelectNext(bool& atEnd) {
  atEnd = false;
  int s = -1;
  if (!GetSelectedRow(s)) return false;
  const int last = GetLastRow();
  if (s + 1 < last) {
    SelectRow(s + 1, true);
    return true;
  }
  if (s + 1 == last) {
    SelectRow(s + 1, true);
    atEnd = true;
    return true;
  }
  atEnd = true;
  return false;
}

// The mirror of SelectNext: from row 2 it moves to 1, from row 1 to 0 with atStart true, and from
// row 0 it returns false with atStart true.
bool QOR3DAppCameraListSubWidget::SelectPrevious(bool& atStart) {
  atStart = false;
  int s = -1;
  if (!GetSelectedRow(s)) return false;
  if (s - 1 > 0) {
    SelectRow(s - 1, true);
    return true;
  }
  if (s - 1 == 0) {
    SelectRow(0, true);
    atStart = true;
    return true;
  }
  atStart = true;
  return false;
}

void QOR3DAppCameraListSubWidget::ClearSelection() {
  // Must come before the clearing, since CommitEdit needs the selected row to number a renamed
  // camera.
  CommitEdit();
  if (_itemsView.Peek()) _itemsView.Peek()->ClearSelection();
}

// Stores a row to be selected later. Suppression stays on after the return, and
// SyncSelectionWithView lifts it when it selects the row.
void QOR3DAppCameraListSubWidget::SetPendingSelection(const int& row) {
  ClearSelection();
  _suppressSelection = true;
  _pendingRow = row;
  _pendingUsed = true;
}

QOR3DAppVNavBarWidget* QOR3DAppCameraListSubWidget::GetNavBarWidget() const {
  // The bar shows the list inside its camera panel: the bar is the nearest father of its kind.
  for (QORVidWidget* w = GetFatherWidget(); w; w = w->GetFatherWidget())
    if (QOR3DAppVNavBarWidget* bar = QORSysDynamicCast<QOR3DAppVNavBarWidget>(w)) return bar;
  return nullptr;
}

// Disables the previous button on row 0 and the next button on the last row. Outside a navigation
// bar it does nothing.
void QOR3DAppCameraListSubWidget::SetNavigationFlags(int row) {
  if (QOR3DAppVNavBarWidget* bar = GetNavBarWidget()) {
    bar->SetPrevCameraEnableFlag(row != 0);
    bar->SetNextCameraEnableFlag(row != GetLastRow());
  }
}

void QOR3DAppCameraListSubWidget::ApplySelection() {
  // While a name is being typed, a selection must not move the camera or close the edit.
  if (_suppressSelection || (_editedItem && _editedItem->GetCameraNameEditMode())) return;
  CommitEdit();
  if (!_itemsView.Peek()) return;
  int row = -1;
  if (!GetSelectedRow(row)) return;
  QOR3DAppCameraPropertiesHandler* item = ItemOfRow(row);
  const QORUnicodeString name = item ? item->GetCameraName() : QORUnicodeString("");
  // Remembered because the start of a viewpoint animation clears the selection;
  // SyncSelectionWithView uses this row to put it back.
  _pendingRow = row;
  // Rows 1 to 6 are animated here. Row 0 and the user's cameras are left to the client through the
  // event, whose index is the list row itself, not the position among the user's cameras.
  if (row >= 1 && row <= 6)
    AnimateToCamera(row);
  else
    Dispatch(SelectCameraEvt(), name, row, "Dispatch(pArgs)");
  SetNavigationFlags(row);
}

// Static, so the list comes back through the command argument. The identifier is zeroed before the
// selection is applied, so that later code does not try to remove a time-out that has already
// fired.
void QOR3DAppCameraListSubWidget::SelectionTimeOutCB(QORCommand* command, int, void*) {
  QOR3DAppCameraListSubWidget* list = QORSysDynamicCast<QOR3DAppCameraListSubWidget>(command);
  if (!list) return;
  list->_selectionTimeOut = 0;
  list->ApplySelection();
}

void QOR3DAppCameraListSubWidget::HandleListEvents(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args) return;
  QORSYPEvent* event = args->GetEvent();
  if (event == QORVidCtlAbstractItemsView::SelectionChanged()) {
    if (_suppressSelection) return;
    QORRecord* record = QORRecord::GetMain();
    // During capture or replay the selection is applied at once, so that the recorded sequence
    // does not depend on a timer.
    if (record && (record->IsCapture() || record->IsReplay())) {
      ApplySelection();
      return;
    }
    // A second selection within the delay replaces the first.
    if (_selectionTimeOut) QORApplication::RemoveTimeOut(100, _selectionTimeOut, 0);
    _selectionTimeOut = 0;
    QORApplication::AddTimeOut(100, this, nullptr, &QOR3DAppCameraListSubWidget::SelectionTimeOutCB,
                               &_selectionTimeOut);
  } else if (event == QORVidCtlAbstractItemsView::DoubleClick()) {
    // Cancels the selection still waiting from the first click, so that a double click on a user
    // camera opens the rename without also selecting the camera for the client.
    if (_selectionTimeOut) {
      QORApplication::RemoveTimeOut(100, _selectionTimeOut, 0);
      _selectionTimeOut = 0;
    }
    BeginRename();
  } else if (event == QORVidCtlAbstractItemsView::ItemsDropped()) {
    QORVidMdlDnDDataEventArgs* drop = QORSysDynamicCast<QORVidMdlDnDDataEventArgs>(args);
    if (!drop || !_itemsView.Peek()) return;
    // When several rows are dropped, only the last one is reported and selected.
    const int last = drop->GetDroppedCount() - 1;
    QOR3DAppCameraPropertiesHandler* source =
        QORSysDynamicCast<QOR3DAppCameraPropertiesHandler>(drop->GetDroppedElement(last));
    if (!source) return;
    QOR3DAppCameraPropertiesHandler* target =
        QORSysDynamicCast<QOR3DAppCameraPropertiesHandler>(drop->GetTargetElement());
    const int s = drop->GetSourceRow(last), t = drop->GetTargetIndex();
    const QORVidDnD::DropLocation location = drop->GetDropLocation();
    CameraEventArgs* move = new (std::nothrow) CameraEventArgs(MoveCameraEvt(), source->GetCameraName(), -1);
    if (move) {
      move->SetTargetName(target ? target->GetCameraName() : QORUnicodeString(""));
      move->SetDropLocation(location);
      if (!QORVidWidget::Dispatch(move)) Check_TRUE_Failed__("Dispatch(pArgs)", "", __FILE__, __LINE__);
      move->Release();
    }
    int row = -1;
    // Works out where the moved row ends up. Moving up, row 10 dropped after row 7 lands in 8, and
    // before it in 7. Moving down, taking the source out shifts the rows in between up by one, so
    // row 8 dropped after row 10 lands in 10, and before it in 9.
    if (s > t)
      row = location == QORVidDnD::AfterItem ? t + 1 : (location == QORVidDnD::BeforeItem ? t : -1);
    else if (s < t)
      row = location == QORVidDnD::AfterItem ? t : (location == QORVidDnD::BeforeItem ? t - 1 : -1);
    SelectRow(row, true);
  } else if (event == QORVidCtlAbstractItemsView::CanImportItems()) {
    QORVidMdlDnDDataEventArgs* drop = QORSysDynamicCast<QORVidMdlDnDDataEventArgs>(args);
    // Nothing can be dropped among the built-in rows.
    if (drop && drop->GetTargetIndex() >= 0 && drop->GetTargetIndex() < 7) drop->Consume();
  }
}

// ---------------------------------------------------------------------------------------------
// Editing

QORUnicodeString QOR3DAppCameraListSubWidget::MakeNewCameraName() const {
  // Proposes one more than the largest number in use and does not fill gaps: with Camera1 and
  // Camera5 present the result is Camera6, and with no numbered camera it is Camera1.
  std::vector<int> numbers;
  for (const QORUnicodeString& name : GatherCameraNames()) {
    const std::string& s = name.str();
    // The length test demands at least one character after the six of the prefix, so a plain
    // Camera is not counted. The digit test below drops names such as Camera1b or Camera-5, the
    // second of which from_chars would read as a number.
    if (s.size() <= 6 || s.compare(0, 6, "Camera") != 0) continue;
    if (!std::all_of(s.begin() + 6, s.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    // Digits beyond the int range number no camera of ours.
    int value = 0;
    const auto [end, error] = std::from_chars(s.data() + 6, s.data() + s.size(), value);
    if (error == std::errc() && end == s.data() + s.size()) numbers.push_back(value);
  }
  const int largest = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
  if (largest < std::numeric_limits<int>::max()) return QORUnicodeString("Camera" + std::to_string(largest + 1));
  // The largest number has no successor: the smallest number no camera uses is taken instead.
  std::sort(numbers.begin(), numbers.end());
  // Walks the sorted numbers and stops at the first gap: 1, 2, 4 and the maximum give 3. Zeros and
  // repeated numbers, such as those from Camera1 and Camera01, are below free and are passed over.
  int free = 1;
  for (int number : numbers)
    if (number == free)
      ++free;
    else if (number > free)
      break;
  return QORUnicodeString("Camera" + std::to_string(free));
}

// Adds a row with a proposed name and opens it for typing. _renaming stays false here, which is
// how CommitEdit knows to dispatch a save and not a rename. _editText holds the proposal as the
// fallback name.
void QOR3DAppCameraListSubWidget::StartNewCamera() {
  _editText = MakeNewCameraName();
  AddCameraItem(_editText);
  if (!_itemsView.Peek() || !_model) return;
  QOR3DAppCameraPropertiesHandler* item = ItemOfRow(GetLastRow());
  if (!item) return;
  _editedItem = item;
  item->SetCameraNameEditMode(true);
  item->SetCameraNameIncorrect(false);
  _itemsView.Peek()->CenterItem(GetLastRow());
}

void QOR3DAppCameraListSubWidget::BeginRename() {
  if (_renaming || !_itemsView.Peek()) return;
  int row = -1;
  if (!GetSelectedRow(row)) return;
  // Only the user's cameras can be renamed.
  if (row >= 7) {
    QOR3DAppCameraPropertiesHandler* item = ItemOfRow(row);
    if (!item) return;
    _editText = item->GetCameraName();
    _editedItem = item;
    item->SetCameraNameEditMode(true);
    item->SetCameraNameIncorrect(false);
    _renaming = true;
  } else {
    // The double click has cancelled the delayed selection, so a built-in row has to be applied
    // here or it would not take effect.
    ApplySelection();
  }
}

// Builds the arguments, dispatches them and then gives up its own reference. The last parameter is
// only the text reported when the dispatch fails.
void QOR3DAppCameraListSubWidget::Dispatch(QORSYPEvent* event, const QORUnicodeString& name, int index,
                                           const char* what) {
  CameraEventArgs* args = new (std::nothrow) CameraEventArgs(event, name, index);
  if (!args) return;
  if (!QORVidWidget::Dispatch(args)) Check_TRUE_Failed__(what, "", __FILE__, __LINE__);
  args->Release();
}

// Closes the open edit with _editText, not with what the item shows, so a rejected entry is
// replaced by the last accepted name. Without an edited item or a text it does nothing, which lets
// the selection methods call it freely.
void QOR3DAppCameraListSubWidget::CommitEdit() {
  if (!_editedItem || _editText.IsEmpty()) return;
  QORSmartPtr<QOR3DAppCameraPropertiesHandler> item(_editedItem);
  item->SetCameraNameEditMode(false);
  item->SetCameraNameIncorrect(false);
  if (item->GetCameraName() != _editText) item->SetCameraName(_editText);
  // The edit state is copied and cleared before the event goes out. A client that changes the
  // selection in response comes back into CommitEdit, which must then find nothing left to commit.
  const QORUnicodeString text = _editText;
  const bool renaming = _renaming;
  _renaming = false;
  _editedItem = nullptr;
  _editText = QORUnicodeString("");
  if (renaming) {
    int row = -1;
    if (!GetSelectedRow(row)) return;
    // The index is the zero-based position among the user's cameras, so row 9 is sent as 2.
    // Without a single selected row the event is not sent.
    Dispatch(RenameCameraEvt(), text, row - 7, "Dispatch(pArgs)");
  } else {
    Dispatch(QOR3DAppVNavBarWidget::SaveCameraClickedEvt(), text, -1, "Dispatch(pCamEvtArgs)");
  }
}

void QOR3DAppCameraListSubWidget::OnWidgetAction(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  QOR3DAppCameraListSubWidgetEventArgs* action = QORSysDynamicCast<QOR3DAppCameraListSubWidgetEventArgs>(args);
  QOR3DAppCameraPropertiesHandler* item = QORSysDynamicCast<QOR3DAppCameraPropertiesHandler>(sender);
  if (!action || !item) return;
  const int code = action->GetAction();
  // Code 1 deletes the camera and code 2 refreshes its tooltip title. Codes 3 and 4 both end an
  // edit: 4 refuses a bad name and keeps the edit open, while 3 falls back to the last accepted
  // name.
  if (code == 1) {
    DeleteCamera(item);
    return;
  }
  if (code == 2) {
    item->SetCameraTooltipTitle(QORUnicodeString("Delete ") + item->GetCameraName());
    return;
  }
  if (code != 3 && code != 4) return;
  // Committing and selecting below would raise selection events that count as the user's, so they
  // are held back until the edit is settled. Each return after this point has to lift the flag
  // again.
  _suppressSelection = true;
  if (item != _editedItem) {
    _suppressSelection = false;
    return;
  }
  const QORUnicodeString text = item->GetCameraName();
  const bool changed = text != _editText;
  const std::vector<QORUnicodeString> names = GatherCameraNames();
  // The item's own name is among those gathered, so a unique name is counted exactly once. An
  // empty name is treated as not unique.
  const bool unique = !text.IsEmpty() && std::count(names.begin(), names.end(), text) == 1;
  // A new camera proposed as Camera3 and retyped as TOP clashes with a built-in name: code 4 marks
  // it incorrect and waits, while code 3 saves it as Camera3. The new row is selected afterwards.
  if (!_renaming) {
    if (code == 4 && !unique) {
      item->SetCameraNameIncorrect(true);
      _suppressSelection = false;
      return;
    }
    if (changed && (unique || code == 4)) _editText = text;
    CommitEdit();
    SelectRow(GetLastRow(), true);
  } else {
    // An unchanged name passes even if another camera shares it, and its rename event is still
    // sent. A changed name that is empty or taken is marked with code 4, or dropped for the old
    // name with code 3.
    if (code == 4 && changed && !unique) {
      item->SetCameraNameIncorrect(true);
      _suppressSelection = false;
      return;
    }
    if (code == 4 || (changed && unique)) _editText = text;
    CommitEdit();
  }
  _suppressSelection = false;
}

void QOR3DAppCameraListSubWidget::RemoveRow(int row) {
  if (!_model) return;
  QOR3DAppCameraPropertiesHandler* item = ItemOfRow(row);
  // The earlier value is restored instead of false, so that a removal made while a caller has
  // suppression on does not switch it off.
  const bool suppress = _suppressSelection;
  _suppressSelection = true;
  _model->RemoveItem(row);
  _suppressSelection = suppress;
  if (!item) return;
  // The listening ends while _items still holds its reference, so the item is alive when it is
  // unregistered; the release comes last.
  if (_connector) _connector->UnregisterEventListening("WidgetAction", item);
  auto it = std::find(_items.begin(), _items.end(), item);
  if (it != _items.end()) {
    _items.erase(it);
    item->Release();
  }
}

void QOR3DAppCameraListSubWidget::DeleteCamera(QORBaseUnknown* object) {
  QOR3DAppCameraPropertiesHandler* item = QORSysDynamicCast<QOR3DAppCameraPropertiesHandler>(object);
  if (!item) return;
  // The request can come from the item itself, so it is kept alive until the method ends, even
  // after _items releases it.
  QORSmartPtr<QOR3DAppCameraPropertiesHandler> keep(item);
  // The selection and the last row are read before the removal changes them; the button test below
  // needs the old numbers.
  int selected = -1;
  const bool single = GetSelectedRow(selected);
  const int lastBefore = GetLastRow();
  int row = _model ? _model->IndexOf(item) : -1;
  QORUnicodeString name("");
  if (row >= 0) {
    name = item->GetCameraName();
    const bool suppress = _suppressSelection;
    _suppressSelection = true;
    _model->RemoveItem(row);
    _suppressSelection = suppress;
  }
  if (_connector) _connector->UnregisterEventListening("WidgetAction", item);
  // Deleting the selected row leaves nothing to step from, so both buttons go off. Deleting the
  // last row while the one above is selected makes that one the last: with ten rows, removing 9
  // while 8 is selected turns off only the next button.
  if (single && row >= 0 && (row == selected || (row == lastBefore && selected == row - 1)))
    if (QOR3DAppVNavBarWidget* bar = GetNavBarWidget()) {
      bar->SetNextCameraEnableFlag(false);
      if (row == selected) bar->SetPrevCameraEnableFlag(false);
    }
  // Drops the edit without committing, or a later CommitEdit would save or rename a camera that
  // has just been deleted.
  if (_editedItem == item) {
    _editedItem = nullptr;
    _editText = QORUnicodeString("");
    _renaming = false;
  }
  // The client is told which camera went by name; the index is -1.
  Dispatch(DeleteCameraClickedEvt(), name, -1, "Dispatch(pArgs)");
  auto it = std::find(_items.begin(), _items.end(), item);
  if (it != _items.end()) {
    _items.erase(it);
    item->Release();
  }
}

void QOR3DAppCameraListSubWidget::UpdateCameraNames(const QORListValQORUnicodeString& names) {
  if (!_model) return;
  // Matches the user rows to the client's names by position. With three user cameras and two
  // names, rows 7 and 8 take the names and row 9 is removed; with five names, rows 10 and 11 are
  // added. Rows whose name already agrees are left alone.
  const int u = std::max(0, _model->GetRowCount() - 7);
  const int n = names.Size();
  const int m = std::min(n, u);
  for (int i = 1; i <= m; ++i)
    if (QOR3DAppCameraPropertiesHandler* item = ItemOfRow(6 + i))
      if (item->GetCameraName() != names[i]) item->SetCameraName(names[i]);
  for (int i = m + 1; i <= n; ++i) AddCameraItem(names[i]);
  // Only rows beyond the names go: the ones just added are the client's too.
  for (int row = GetLastRow(); row >= 7 + n; --row) RemoveRow(row);
}

// ---------------------------------------------------------------------------------------------
// Callbacks and destruction

void QOR3DAppCameraListSubWidget::SettingsChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                    QORCallback) {
  // The mode is cached because the standard view directions, the animation and the view matching
  // all depend on it.
  _slidingMode = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SlidingMode);
}

void QOR3DAppCameraListSubWidget::ViewpointModifiedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*,
                                                      void*, QORCallback) {
  SyncSelectionWithView();
}

void QOR3DAppCameraListSubWidget::ViewpointAnimationStartedCB(QORCallbackEvent, QORCallbackManager*,
                                                              QORNotification*, void*, QORCallback) {
  // Clearing also commits an open edit. The row to restore is in _pendingRow, not in the view.
  ClearSelection();
  _animationRunning = true;
}

void QOR3DAppCameraListSubWidget::ViewpointAnimationStoppedCB(QORCallbackEvent, QORCallbackManager*,
                                                              QORNotification*, void*, QORCallback) {
  // The flag has to be lowered first, since SyncSelectionWithView returns at once while it is set.
  _animationRunning = false;
  if (_pendingUsed) SyncSelectionWithView();
}

// Takes the list out of everything that could call it back, then releases what it owns. The
// handler is removed from the view before its release, and pointers and cookies are reset so that
// a second call or the destructor finds nothing left to do.
void QOR3DAppCameraListSubWidget::RequestDelayedDestruction() {
  if (_listHandler) {
    if (_itemsView.Peek()) {
      _itemsView.Peek()->RemoveHandler(QORVidCtlAbstractItemsView::SelectionChanged(), _listHandler);
      _itemsView.Peek()->RemoveHandler(QORVidCtlAbstractItemsView::DoubleClick(), _listHandler);
      _itemsView.Peek()->RemoveHandler(QORVidCtlAbstractItemsView::ItemsDropped(), _listHandler);
      _itemsView.Peek()->RemoveHandler(QORVidCtlAbstractItemsView::CanImportItems(), _listHandler);
    }
    _listHandler->Release();
    _listHandler = nullptr;
  }
  // A time-out still armed would call back with this list as its command.
  if (_selectionTimeOut) {
    QORApplication::RemoveTimeOut(100, _selectionTimeOut, 0);
    _selectionTimeOut = 0;
  }
  if (_model) {
    _model->Release();
    _model = nullptr;
  }
  if (_connector) {
    _connector->DetachViewFromItsModelObject();
    _connector->Release();
    _connector = nullptr;
  }
  for (QOR3DAppCameraPropertiesHandler* item : _items) item->Release();
  _items.clear();
  _editedItem = nullptr;
  if (_repository && _settingsCookie) RemoveCallback(_repository, _settingsCookie);
  _settingsCookie = 0;
  // By cookie alone: a viewpoint that died has taken its subscriptions with it already.
  for (QORCallback& cookie : _viewpointCookies) {
    if (cookie) RemoveCallback(cookie);
    cookie = 0;
  }
  _viewpoint.Reset();
}

// ---------------------------------------------------------------------------------------------
// Standard views

void QOR3DAppCameraListSubWidget::ComputeStandardViewDirections(int row, QORMathVector& sight, QORMathVector& up,
                                                                bool& opposite) const {
  opposite = false;
  // In mode 2 the top and bottom views take their up direction along y, otherwise along x.
  // SyncSelectionWithView tests for the same pairs, so the two must be changed together.
  const bool sliding2 = _slidingMode == 2;
  switch (row) {
    case 1: sight = QORMathVector(0, 0, -1); up = sliding2 ? QORMathVector(0, 1, 0) : QORMathVector(-1, 0, 0); break;
    case 2: sight = QORMathVector(0, 1, 0); up = QORMathVector(0, 0, 1); break;
    case 3: sight = QORMathVector(0, -1, 0); up = QORMathVector(0, 0, 1); break;
    case 4: sight = QORMathVector(1, 0, 0); up = QORMathVector(0, 0, 1); break;
    case 5: sight = QORMathVector(-1, 0, 0); up = QORMathVector(0, 0, 1); break;
    case 6: sight = QORMathVector(0, 0, 1); up = sliding2 ? QORMathVector(0, -1, 0) : QORMathVector(1, 0, 0); break;
    // For a row outside 1 to 6 the caller's sight and up are left as they were.
    default: return;
  }
  if (row == 1 || row == 6) {
    QOR3DViewpoint* viewpoint = _viewpoint.Peek();
    double z = viewpoint ? static_cast<double>(viewpoint->GetSightDirection().GetZ()) : 0.0;
    if (row == 6) z = -z;
    opposite = std::fabs(z - 1.0) <= kAxisTolerance;
  }
}

void QOR3DAppCameraListSubWidget::AnimateToCamera(int row) {
  // A switch still under way is finished before the directions are read, since they are the
  // starting point of the new one.
  QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
  QOR3DViewpoint* viewpoint = GetViewpoint();
  if (!viewpoint) return;
  const QORMathVector u0 = ToVector(viewpoint->GetUpDirection());
  const QORMathVector r0 = ToVector(viewpoint->GetRightDirection());
  const QORMathVector s0 = ToVector(viewpoint->GetSightDirection());
  QORMathVector st(1, 0, 0), ut(1, 0, 0);
  bool opposite = false;
  ComputeStandardViewDirections(row, st, ut, opposite);

  QORMathVector a1;
  // Parallel sights have a null cross product, so an axis must be chosen. Going from the right
  // view to the left one, the sight turns from (0, -1, 0) to (0, 1, 0) about the current up
  // direction, which keeps the horizon level.
  if (s0.IsParallel(st))
    a1 = opposite ? r0 : u0;
  else
    a1 = Normalised(s0 ^ st);
  const double angle1 = s0.GetAngleTo(st, a1);
  const QORMathTransformation t1(angle1, QORMathLine(QORMathPoint(0, 0, 0), a1));
  // The first turn brings the sight onto its target and carries the up direction along. From the
  // front view to the top one the axis is (0, 1, 0), the angle 90 degrees, and the up direction
  // goes from (0, 0, 1) to (1, 0, 0).
  const QORMathVector u1 = t1.IsIdentity() ? u0 : t1 * u0;

  QORMathVector w = ut;
  // Mode 0 sets no fixed up direction: it takes the signed world axis nearest to the carried one,
  // which keeps the second turn small. For example (0.6, -0.8, 0) gives (0, -1, 0).
  if (_slidingMode == 0) {
    const double ax = std::fabs(u1.GetX()), ay = std::fabs(u1.GetY()), az = std::fabs(u1.GetZ());
    if (ax >= ay && ax >= az)
      w = QORMathVector(u1.GetX() < 0 ? -1 : 1, 0, 0);
    else if (ay > ax && ay >= az)
      w = QORMathVector(0, u1.GetY() < 0 ? -1 : 1, 0);
    else
      w = QORMathVector(0, 0, u1.GetZ() < 0 ? -1 : 1);
    ut = w;
  }
  QORMathVector a2;
  // An up direction exactly reversed has no cross product with its target, so the axis is built
  // from the sight. In the front to top case in mode 1, (1, 0, 0) must become (-1, 0, 0), and the
  // axis comes out as (0, 0, 1), a half turn about the line of sight.
  if (_slidingMode != 0 && u1.IsParallel(w))
    a2 = Normalised(u1 ^ Normalised(st ^ w));
  else
    a2 = Normalised(u1 ^ w);
  const double angle2 = u1.GetAngleTo(w);
  const QORMathTransformation t2(angle2, QORMathLine(QORMathPoint(0, 0, 0), a2));

  const QORMathPoint centre = viewpoint->GetTargetPosition();
  QOR3DAppViewSwitchCmdAnimationData* data = new (std::nothrow) QOR3DAppViewSwitchCmdAnimationData(
      viewpoint, QORMathDirection(r0), QORMathDirection(u0), QORMathDirection(s0), centre, QORMathDirection(ut),
      QORMathDirection(st), 1);
  if (!data) return;
  const bool first = !t1.IsIdentity(), second = !t2.IsIdentity();
  // The sight turn goes in before the up turn, because the second was computed from the result of
  // the first. Each is stored as a rotation with a null translation.
  if (first) data->AddTransformation(QORMathTransformation(t1.GetMatrix(), QORMathVector(0, 0, 0)));
  if (second) data->AddTransformation(QORMathTransformation(t2.GetMatrix(), QORMathVector(0, 0, 0)));
  // The view already has the wanted directions, so there is nothing to animate, and the data, not
  // yet handed on, is freed here.
  if (!first && !second) {
    delete data;
    return;
  }
  QOR3DAppViewAnimationServices::SetAnimateData(data);
  // The first step is run directly, with no command or data passed to it; the data was registered
  // by the line above and is not freed here.
  QOR3DAppViewAnimationServices::AnimateStep(nullptr, 0, nullptr);
}

void QOR3DAppCameraListSubWidget::SyncSelectionWithView() {
  QOR3DViewpoint* viewpoint = _viewpoint.Peek();
  // In mid-animation the directions pass through values that could match the wrong row, so nothing
  // is selected until it ends.
  if (_animationRunning || !viewpoint) return;
  _suppressSelection = true;
  // A remembered row wins over matching by direction, and is used once. It is the only way back to
  // row 0 or a user camera, since the directions identify rows 1 to 6 only.
  if (_pendingRow >= 0) {
    SelectRow(_pendingRow, false);
    _pendingRow = -1;
    _suppressSelection = false;
    return;
  }
  const QORMathVector u = ToVector(viewpoint->GetUpDirection());
  const QORMathVector s = ToVector(viewpoint->GetSightDirection());
  const double c = kAxisTolerance;
  int match = -1;
  // With the up direction off the vertical, only the top and bottom views remain, and both sight
  // and up must agree. In mode 2 a sight of (0, 0, -1) with an up of (0, 1, 0) is row 1. In mode 0
  // these two rows are not matched, as their up direction is not fixed.
  if (u.GetZ() < c) {
    if (s.GetZ() >= c) {
      if ((_slidingMode == 1 && u.GetX() >= c) || (_slidingMode == 2 && u.GetY() <= -c)) match = 6;
    } else if (s.GetZ() <= -c) {
      if ((_slidingMode == 1 && u.GetX() <= -c) || (_slidingMode == 2 && u.GetY() >= c)) match = 1;
    }
  } else if (std::fabs(s.GetY()) >= c) {
    match = s.GetY() > 0 ? 2 : 3;
  } else if (std::fabs(s.GetX()) >= c) {
    match = s.GetX() > 0 ? 4 : 5;
  }
  // When no standard view matches, the current selection is left as it is.
  if (match >= 0) SelectRow(match, true);
  _suppressSelection = false;
}

// ---------------------------------------------------------------------------------------------
// Meta-class builder

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCameraListSubWidget)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(QOR3DAppCameraListSubWidget, ListModel, QORVidMdlStandardList)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppCameraListSubWidget, OnWidgetAction, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCameraListSubWidget), "QORVidCtl")
