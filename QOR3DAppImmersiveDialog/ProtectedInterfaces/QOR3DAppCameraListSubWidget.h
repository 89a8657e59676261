// QOR3DAppCameraListSubWidget: the navigation bar's list of cameras: the default row, the six standard views and the client's saved cameras.
#pragma once

#include "CameraEventArgs.h"
#include "QOR3DAppCameraPropertiesHandler.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORList.h"
#include "QORMathVector.h"
#include "QORSYPEventArgs.h"
#include "QORSYPEventHandler.h"
#include "QORVidCtl.h"
#include "QORWeakRef.h"

#include <vector>

class QOR3DViewpoint;
class QORSYPObjectConnector;
class QORSysSettingRepository;
class QORVidCtlAbstractItemsView;
class QORVidMdlStandardList;
class QORViewer;
class QOR3DAppVNavBarWidget;

// Rows 0 to 6 are built in ("Default", TOP, LEFT, RIGHT, FRONT, REAR, BOTTOM); a client camera
// of index i is row i + 7. The list never stores cameras: selecting, saving, renaming,
// deleting and moving are reported as routed events carrying CameraEventArgs, which the
// navigation-bar command turns into its camera notifications; the client answers through
// UpdateCameraNames. Selecting a standard view animates the viewpoint to it, and a viewpoint
// change selects the standard view it matches.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCameraListSubWidget : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppCameraListSubWidget)

 public:
  static QOR3DAppCameraListSubWidget* Create(QORVidWidget* parent, const QORString& name,
                                             const QORListValQORUnicodeString& cameraNames, QORViewer* viewer);

  // The default construction of the meta-class's creation function: no settings repository.
  QOR3DAppCameraListSubWidget();
  QOR3DAppCameraListSubWidget(QORVidWidget* parent, const QORString& name, QORSysSettingRepository* repository);

  static QORSYPEvent* DeleteCameraClickedEvt();
  static QORSYPEvent* RenameCameraEvt();
  static QORSYPEvent* MoveCameraEvt();
  static QORSYPEvent* SelectCameraEvt();
  static QORSYPEvent* GatherCameraNamesEvt();

  QORString GetResourceFilename(int level) const override;
  void RequestDelayedDestruction() override;
  void TemplateDataUpdated() override;

  void Init(QORViewer* viewer, const QORListValQORUnicodeString& cameraNames);
  void BuildItems(const QORListValQORUnicodeString& cameraNames);
  void RefreshListModel();

  // Navigation by the bar's buttons and the command.
  void StartNewCamera();
  bool SelectNext(bool& atEnd);
  bool SelectPrevious(bool& atStart);
  void SelectRow(int row, bool centre);
  void SetPendingSelection(const int& row);
  void UpdateCameraNames(const QORListValQORUnicodeString& cameraNames);
  std::vector<QORUnicodeString> GatherCameraNames() const;

  // Bound to events.
  void HandleListEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnWidgetAction(QORBaseUnknown* sender, QORSYPEventArgs* args);
  static void SelectionTimeOutCB(QORCommand* command, int id, void* data);
  void SettingsChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void ViewpointModifiedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void ViewpointAnimationStartedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void ViewpointAnimationStoppedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);

  QOR3DViewpoint* GetViewpoint() const;
  bool GetSelectedRow(int& row) const;
  int GetLastRow() const;
  void CommitEdit();
  void ClearSelection();
  void BeginRename();
  void ApplySelection();
  void DeleteCamera(QORBaseUnknown* item);
  void AddCameraItem(const QORUnicodeString& name);
  QORUnicodeString MakeNewCameraName() const;

  // Standard views.
  void ComputeStandardViewDirections(int row, QORMathVector& sight, QORMathVector& up, bool& opposite) const;
  void AnimateToCamera(int row);
  void SyncSelectionWithView();

  // The ListModel property: read with a reference added; null clears it.
  QORVidMdlStandardList* GetListModel() const;
  void SetListModel(QORVidMdlStandardList* model);

  // Inspection.
  QORVidCtlAbstractItemsView* GetItemsView() const;
  int GetItemCount() const { return static_cast<int>(_items.size()); }
  QOR3DAppCameraPropertiesHandler* GetItem(int position) const;
  int GetSlidingMode() const { return _slidingMode; }
  int GetPendingRow() const { return _pendingRow; }
  bool IsAnimationRunning() const { return _animationRunning; }
  QOR3DAppCameraPropertiesHandler* GetEditedItem() const { return _editedItem; }
  const QORUnicodeString& GetEditText() const { return _editText; }
  int GetSelectionTimeOutId() const { return _selectionTimeOut; }

 protected:
  ~QOR3DAppCameraListSubWidget() override;

 private:
  void Dispatch(QORSYPEvent* event, const QORUnicodeString& name, int index, const char* what);
  QOR3DAppCameraPropertiesHandler* ItemOfRow(int row) const;
  void RemoveRow(int row);
  void SetNavigationFlags(int row);
  QOR3DAppVNavBarWidget* GetNavBarWidget() const;

  QORSYPEventHandler* _listHandler = nullptr;
  QORVidMdlStandardList* _model = nullptr;
  // Followed weakly: the viewer, and its viewpoint with it, can die before the list.
  QORSysWeakRef<QORViewer> _viewer;
  QORSysWeakRef<QOR3DViewpoint> _viewpoint;
  // Followed weakly: a template applied again replaces it. The view given the list's handlers is
  // remembered so that a new one gets them too, and none gets them twice.
  QORSysWeakRef<QORVidCtlAbstractItemsView> _itemsView;
  QORSysWeakRef<QORVidCtlAbstractItemsView> _handledView;
  void HandleItemsView();
  QORSYPObjectConnector* _connector = nullptr;
  std::vector<QOR3DAppCameraPropertiesHandler*> _items;
  bool _suppressSelection = false;
  bool _animationRunning = false;
  bool _pendingUsed = false;
  int _pendingRow = -1;
  QORSysSettingRepository* _repository = nullptr;
  QORCallback _settingsCookie = 0;
  int _slidingMode = 0;
  QORCallback _viewpointCookies[3] = {0, 0, 0};
  QORUnicodeString _editText{""};
  QOR3DAppCameraPropertiesHandler* _editedItem = nullptr;
  bool _renaming = false;
  int _selectionTimeOut = 0;
};
