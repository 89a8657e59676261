// The navigation-bar command: construction, dialog placement, viewer, viewpoint and repository
// callbacks, the Z-depth buffer and stretched-view logic, forwarding, the notifications and the
// event dispatch, and the destruction.
#include "QOR3DAppVNavBar.h"

#include "CameraEventArgs.h"
#include "QOR3DAppCameraListSubWidget.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppVNavBarCameraActionNotif.h"
#include "QOR3DAppVNavBarPlaneViewNotif.h"
#include "QOR3DAppVNavBarStretchViewActionNotif.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavBarZoomToScaleLockStateChangedNotif.h"
#include "QOR3DAppVNavBarZoomToScaleValidateNotif.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORCommandHeader.h"
#include "QORGetEnv.h"
#include "QORIVizVisualizationSettingAtt.h"
#include "QORInstantiateComponent.h"
#include "QORPathElement.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORSysSettingRepository.h"
#include "QORVidFraBoxProperties.h"
#include "QORVidFraDialogBox.h"
#include "QORVidFraLayoutData.h"
#include "QORVidLaySideAttachConstraints.h"
#include "QORVidSystemServices.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <new>

// Runs the navigation bar of one viewer: it owns a widget and the dialog around it, turns the
// widget's events into callbacks, commands or setting changes, and carries changes of the viewer,
// viewpoint and visualisation settings back to the widget. Widget events arrive in
// HandleButtonClicked, and notifications leave through Publish, which also takes charge of freeing
// them. The cookies returned by AddCallback, with -1 for none, identify viewer events and are
// needed to unregister. RequestDelayedDestruction does that while the viewer is still known; the
// destructor only releases what is left.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavBar, QORCommand)

namespace {
const char* const kVisualizationRepository = "VisualizationRepository";

// The name of a callback event: the name of a notification meta-class made once.
const char* CallbackName(const char* name) {
  QORMetaObject* meta = nullptr;
  {
    // The guard covers just the retrieval and is released at the end of this block, before the
    // result is read.
    om_guard guard;
    meta = fct_RetrieveMetaObject(name, QORMetaImplementation, QORNotification::MetaObject(), QORNull,
                                  QOR3DAPP_MODULE_NAME, sizeof(QORNotification));
  }
  // Without a meta-object the given name itself serves, so the caller still gets a usable event
  // name.
  return meta ? meta->GetClassName() : name;
}

// Null when the setting component cannot be instantiated; the callers then leave the setting
// alone.
QORSmartPtr<QORIVizVisualizationSettingAtt> VisualizationSettings() {
  QORIVizVisualizationSettingAtt* settings = nullptr;
  if (FAILED(QORInstantiateComponent("QORVizVisualizationSettingCtrl", QORIVizVisualizationSettingAtt::GetIID(),
                                     reinterpret_cast<void**>(&settings))) ||
      !settings)
    return nullptr;
  QORSmartPtr<QORIVizVisualizationSettingAtt> held(settings);
  // The smart pointer has taken its own reference, so the one from the instantiation is given back
  // here.
  settings->Release();
  return held;
}
}  // namespace

// Each generated accessor keeps its name in a local static: CallbackName runs on the first call,
// and later calls return the same pointer to publishers and subscribers.
#define QOR3DAPP_NAVBAR_CALLBACK_NAME(Function, Name)       \
  const char* QOR3DAppVNavBar::Function() {                \
    static const char* const name = CallbackName(Name);    \
    return name;                                           \
  }
QOR3DAPP_NAVBAR_CALLBACK_NAME(CameraAction, "QOR3DAppVNavBarCameraActionEvt")
QOR3DAPP_NAVBAR_CALLBACK_NAME(MotionButtonPressed, "QOR3DAppVNavBarMotionButtonPressedEvt")
QOR3DAPP_NAVBAR_CALLBACK_NAME(PlaneViewAction, "QOR3DAppVNavBarPlaneViewActionEvt")
QOR3DAPP_NAVBAR_CALLBACK_NAME(StretchViewAction, "QOR3DAppVNavBarStretchViewActionEvt")
QOR3DAPP_NAVBAR_CALLBACK_NAME(ZoomToScaleLockPressed, "QOR3DAppVNavBarZoomToScaleLockPressedEvt")
QOR3DAPP_NAVBAR_CALLBACK_NAME(ZoomToScaleValidate, "QOR3DAppVNavBarZoomToScaleValidateEvt")
#undef QOR3DAPP_NAVBAR_CALLBACK_NAME

// ---------------------------------------------------------------------------------------------
// Construction

QOR3DAppVNavBar::QOR3DAppVNavBar(QORViewer* viewer, bool cameraListEnabled,
                                 const QORListValQORUnicodeString& cameraNames)
    : QORCommand(nullptr, QORString("")), _viewer(viewer) {
  // Only the presence of the variable counts, so a value of "0" turns world scale on as well. The
  // choice decides which viewpoint data CheckStretchedView reads and which viewpoint event
  // triggers it.
  _useWorldScale = QORGetEnvValue("QOR3DAPP_USE_WORLD_SCALE") != nullptr;
  _widget = QOR3DAppVNavBarWidget::Create(this, "QOR3DAppVNavBarWidget", viewer, cameraListEnabled, cameraNames);
  if (_widget) {
    // Stays hidden while handlers, dialog and position are set up, and is shown after PlaceDialog.
    _widget->SetVisibleFlag(0);
    if (_widget->IsAKindOf("QOR3DAppVNavBarWidget")) {
      QORSYPEvent* const events[] = {
          QOR3DAppVNavBarWidget::ZoomToScaleLineEditorEditingFinishedEvt(),
          QOR3DAppVNavBarWidget::ZoomToScaleLockButtonClickedEvt(),
          QOR3DAppVNavBarWidget::PerspectiveButtonClickedEvt(),
          QOR3DAppVNavBarWidget::ZDepthBufferButtonClickedEvt(),
          QOR3DAppVNavBarWidget::ReframeButtonClickedEvt(),
          QOR3DAppVNavBarWidget::MirrorButtonClickedEvt(),
          QOR3DAppVNavBarWidget::StretchViewButtonClickedEvt(),
          QOR3DAppVNavBarWidget::PlaneToViewButtonClickedEvt(),
          QOR3DAppVNavBarWidget::ViewToPlaneButtonClickedEvt(),
          QOR3DAppVNavBarWidget::SaveCameraClickedEvt(),
          QOR3DAppCameraListSubWidget::RenameCameraEvt(),
          QOR3DAppCameraListSubWidget::MoveCameraEvt(),
          QOR3DAppCameraListSubWidget::DeleteCameraClickedEvt(),
          QOR3DAppCameraListSubWidget::SelectCameraEvt(),
          QOR3DAppCameraListSubWidget::GatherCameraNamesEvt(),
      };
      for (QORSYPEvent* event : events) {
        // A missing event is reported and skipped, so the remaining ones still get their handler.
        if (!event) {
          Check_Pointer_Failed__("i_pEvent", "", __FILE__, __LINE__);
          continue;
        }
        // Every event in the table gets a handler of its own, but all of them call
        // HandleButtonClicked, which tells them apart by event pointer. An event added to the
        // table needs a branch there too, or it is ignored.
        QORSYPEventHandler* handler = QORSYPWRefMethEventHandler<QOR3DAppVNavBar, QORSYPEventArgs>::CreateHandler(
            this, &QOR3DAppVNavBar::HandleButtonClicked, __FILE__, __LINE__);
        if (!handler) continue;
        _widget->AddHandler(event, handler, 0);
        // Gives back the creation's reference once the widget has been handed the handler.
        handler->Release();
      }
    }
    QORVidFraLayoutData layout;
    QORVidFraBoxProperties properties("NavBarDialog", 32);
    properties.SetDialogType(4);
    // The headless toolkit shows a dialog in a viewer it is given; the bar's is its own viewer's.
    _dialog = QORVidCreateDialog(_widget, properties, layout, viewer ? viewer->GetVizViewer() : nullptr, 0);
    if (_dialog) {
      _dialog->SetDiscretionLevel(0);
      _dialog->SetVisibleFlag(0);
    }
  }
  // Starting offsets, 0 from the right and 9 from the bottom, used until SetPositionOnScreen works
  // them out from the viewer's usable area.
  PlaceDialog(0.0f, 9.0f);
  if (_widget) _widget->SetVisibleFlag(1);
  if (_dialog) _dialog->SetVisibleFlag(1);

  if (viewer) {
    // Both viewer events go to ViewerCB, which compares cookies to know which one arrived; each
    // cookie therefore has to be stored separately.
    _viewerUpdateCookie = AddCallback(viewer, QORViewer::VIEWER_UPDATE(), &QOR3DAppVNavBar::ViewerCB);
    _viewerDestroyedCookie = AddCallback(viewer, QORViewer::VIEWER_DESTROYED(), &QOR3DAppVNavBar::ViewerCB);
    // A viewer without a main viewpoint leaves both viewpoint cookies unset, and the perspective
    // and stretch states are then not followed.
    if (QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint()) {
      _viewpointModifiedCookie =
          AddCallback(viewpoint, QORViewpoint::VIEWPOINT_MODIFIED(), &QOR3DAppVNavBar::ViewpointModifiedCB);
      _viewpointActionEndedCookie =
          AddCallback(viewpoint, QORViewpoint::VIEWPOINT_ACTION_ENDED(), &QOR3DAppVNavBar::ViewpointModifiedCB);
    }
    if (QORVizViewer* viz = viewer->GetVizViewer())
      _usableAreaCookie = AddCallback(viz->GetCallbackManager(), QORVizViewer::VIEWER_USABLE_AREA_CHANGED(),
                                      &QOR3DAppVNavBar::UsableAreaChangedCB);
    // Shows the present stretch state at once, rather than waiting for the first viewpoint event.
    CheckStretchedView();
  }

  // Does not depend on the viewer: a bar built without one still follows the depth-buffer setting.
  if (QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(kVisualizationRepository, 0)) {
    _repositoryCookie = AddCallback(repository, QORSysSettingRepository::QORSysSettingRepository_Updated,
                                    &QOR3DAppVNavBar::VisualizationRepoModifiedCB);
    if (QORSmartPtr<QORIVizVisualizationSettingAtt> settings = VisualizationSettings()) {
      unsigned int mode = 0;
      settings->GetAllZBufferElementMode(mode);
      // Any non-zero mode counts as on.
      _zDepthBufferStatus = mode != 0;
    }
  }
  // Passed on explicitly, because VisualizationRepoModifiedCB touches the widget only when the
  // stored status changes.
  if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget))
    widget->SetZDepthBufferStatus(_zDepthBufferStatus);
}

// After RequestDelayedDestruction the map is empty and both pointers are null, so nothing is
// released twice. No callback is removed here.
QOR3DAppVNavBar::~QOR3DAppVNavBar() {
  _viewer = nullptr;
  for (auto& entry : _mirrorMap) {
    // The map holds a reference on the key as well as on the value, and both have to be given back
    // before the entries are dropped.
    if (entry.second) entry.second->Release();
    if (entry.first) entry.first->Release();
  }
  _mirrorMap.clear();
  if (_dialog) _dialog->RequestDelayedDestruction();
  _dialog = nullptr;
  if (_widget) _widget->Release();
  _widget = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Placement

void QOR3DAppVNavBar::PlaceDialog(float right, float up) {
  QORSmartPtr<QORVidLaySideAttachConstraints> constraint(new (std::nothrow) QORVidLaySideAttachConstraints());
  if (!constraint) return;
  constraint->Release();  // the smart pointer's reference is the creation's from here
  constraint->SetRightOffset(right);
  constraint->SetBottomOffset(up);
  if (_dialog) _dialog->SetFloatConstraint(constraint.Get());
}

// Side 0 measures x from the left edge, any other value from the right. A null x counts as 0 and a
// null y as 9. The offsets are used as given, without the division by density that the overload
// without arguments makes.
void QOR3DAppVNavBar::SetPositionOnScreen(Position side, const double* x, const double* y) {
  QORSmartPtr<QORVidLaySideAttachConstraints> constraint(new (std::nothrow) QORVidLaySideAttachConstraints());
  if (!constraint) return;
  constraint->Release();
  const float offset = static_cast<float>(x ? *x : 0.0);
  if (side == 0)
    constraint->SetLeftOffset(offset);
  else
    constraint->SetRightOffset(offset);
  constraint->SetBottomOffset(static_cast<float>(y ? *y : 9.0));
  if (_dialog) _dialog->SetFloatConstraint(constraint.Get());
}

// The part of the graphic height that the usable area does not cover, counted only in usable-area
// mode 1. With a graphic height of 1000 and a usable height of 900 the result is 100; a null
// viewer or another mode gives 0, and so does a usable area taller than the graphic one.
float QOR3DAppVNavBar::ComputeYCorrection(const QORVizViewer* vizViewer, float graphicHeight) {
  if (!vizViewer) return 0.0f;
  if (vizViewer->GetUsableAreaMode() != 1) return 0.0f;
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  vizViewer->GetUsableArea(x, y, w, h, 1);
  return std::max(0.0f, graphicHeight - h);
}

// Derives the right and bottom offsets from the space around the usable area. For a 1920 by 1080
// viewer with X 0, usable width 1800 and Y 60, right is 120; with a correction of 40, up is 20. At
// density 2 the dialog is placed at 60 and 10.
void QOR3DAppVNavBar::SetPositionOnScreen() {
  if (!_viewer || !_viewer->GetVizViewer()) return;
  QORVizViewer* viz = _viewer->GetVizViewer();
  float W = 0.0f, H = 0.0f, X = 0.0f, Y = 0.0f, UW = 0.0f, UH = 0.0f;
  viz->GetGraphicSize(W, H);
  viz->GetUsableArea(X, Y, UW, UH, 0);
  // Clamped at zero, so a usable area reaching past the graphic one cannot give a negative offset.
  double right = static_cast<double>(std::max(0.0f, W - X - UW));
  double up = static_cast<double>(std::max(0.0f, Y - ComputeYCorrection(viz, H)));
  const double density = QORVidSystemServices::GetDensity(viz);
  right /= density;
  up /= density;
  PlaceDialog(static_cast<float>(right), static_cast<float>(up));
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void QOR3DAppVNavBar::ViewerCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback cookie) {
  if (cookie == _viewerDestroyedCookie) {
    // The cookies are kept, but every use of the viewer tests this pointer first, so nothing
    // reaches the destroyed object later.
    _viewer = nullptr;
    return;
  }
  if (cookie != _viewerUpdateCookie || !_viewer) return;
  float w = 0.0f, h = 0.0f;
  _viewer->GetGraphicSize(w, h);
  // Updates also come without a resize, so the dialog is placed again only when width or height
  // differs from the last one seen.
  if (w != _lastWidth || h != _lastHeight) SetPositionOnScreen();
  _lastWidth = w;
  _lastHeight = h;
}

void QOR3DAppVNavBar::UsableAreaChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                          QORCallback) {
  // Not filtered by size as in ViewerCB: the usable area can change while the viewer keeps its
  // width and height.
  SetPositionOnScreen();
}

void QOR3DAppVNavBar::ViewpointModifiedCB(QORCallbackEvent event, QORCallbackManager*, QORNotification*, void*,
                                          QORCallback) {
  if (!event) return;
  // Made a string so that the comparisons below look at the characters and not at the pointers;
  // the null test above has to come first.
  const std::string name(event);
  if (name == QORViewpoint::VIEWPOINT_MODIFIED()) {
    CheckPerspectiveMode();
    // The ratio-based state is checked at every modification, the world scale only once the
    // viewpoint action has ended. Exactly one of the two events leads to the check for a given
    // bar.
    if (!_useWorldScale) CheckStretchedView();
  } else if (name == QORViewpoint::VIEWPOINT_ACTION_ENDED()) {
    if (_useWorldScale) CheckStretchedView();
  }
}

void QOR3DAppVNavBar::CheckPerspectiveMode() {
  QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget);
  if (!_viewer || !widget) return;
  QOR3DViewpoint* viewpoint = _viewer->GetMain3DViewpoint();
  if (!viewpoint) return;
  // Any non-zero projection type is passed to the widget as 1.
  widget->SetPerspectiveMode(viewpoint->GetProjectionType() != 0 ? 1 : 0);
}

void QOR3DAppVNavBar::CheckStretchedView() {
  QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget);
  if (!_viewer || !widget) return;
  QOR3DViewpoint* viewpoint = _viewer->GetMain3DViewpoint();
  if (!viewpoint) return;
  bool stretched = false;
  if (_useWorldScale) {
    const QORMathVector& scale = viewpoint->GetWorldScale();
    // Compared exactly: a scale of (1, 1, 2) is stretched, and so is one that differs from 1 by a
    // rounding error on a single axis.
    stretched = scale.GetX() != 1.0 || scale.GetY() != 1.0 || scale.GetZ() != 1.0;
  } else {
    // A width-to-height ratio of 1 means no stretching, so a flag still set on the viewpoint is
    // cleared before it is read for the widget.
    if (viewpoint->GetRatioWH() == 1.0f && viewpoint->IsStretched()) viewpoint->SetStretched(0);
    stretched = viewpoint->IsStretched() != 0;
  }
  widget->SetStretchedView(stretched);
}

// Changes the widget alone: neither _zDepthBufferStatus nor the visualisation setting is updated.
void QOR3DAppVNavBar::CheckZDepthBufferStatus(const unsigned char& status) {
  if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget))
    widget->SetZDepthBufferStatus(status != 0);
}

void QOR3DAppVNavBar::VisualizationRepoModifiedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                  QORCallback) {
  // Starts from the known status, so a missing repository or a failed read counts as no change.
  bool status = _zDepthBufferStatus;
  if (QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(kVisualizationRepository, 0)) {
    unsigned int value = 0;
    if (repository->ReadAttr("AllZBufferElementMode", &value, 1) == 1) status = value != 0;
  }
  // Also stops the echo of the bar's own write: UpdateVisuRepositoryForZDepthBuffer has stored the
  // new status by then, and the widget is not set again.
  if (status == _zDepthBufferStatus) return;
  _zDepthBufferStatus = status;
  if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget))
    widget->SetZDepthBufferStatus(status);
}

// Takes the widget's status as the truth and writes it to the visualisation setting, so the widget
// must already show the wanted state when this is called.
void QOR3DAppVNavBar::UpdateVisuRepositoryForZDepthBuffer() {
  QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget);
  if (!widget) return;
  const bool status = widget->GetZDepthBufferStatus();
  // Stored first: the repository's update arrives while the setting is written.
  _zDepthBufferStatus = status;
  if (QORSmartPtr<QORIVizVisualizationSettingAtt> settings = VisualizationSettings()) {
    settings->SetAllZBufferElementMode(status ? 1u : 0u);
    // Redrawn only after the setting was written, since without the setting component there is
    // nothing new to show.
    if (_viewer) _viewer->Draw();
  }
  // Read again because callbacks run during the write or the redraw may have changed the widget.
  _zDepthBufferStatus = widget->GetZDepthBufferStatus();
}

// ---------------------------------------------------------------------------------------------
// Forwarding

void QOR3DAppVNavBar::SetVisibility(unsigned char visible) {
  if (_widget) _widget->SetVisibleFlag(visible);
  if (_dialog) _dialog->SetVisibleFlag(visible);
}

void QOR3DAppVNavBar::SetCurrentCamera(int index, bool flag) {
  if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget))
    widget->SetCurrentCamera(index, flag);
}

void QOR3DAppVNavBar::UpdateCameraList(const QORListValQORUnicodeString& cameraNames) {
  QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget);
  if (!widget) return;
  // The cast also covers a widget without a camera list: the names are then dropped.
  if (QOR3DAppCameraListSubWidget* list = QORSysDynamicCast<QOR3DAppCameraListSubWidget>(widget->GetCameraList()))
    list->UpdateCameraNames(cameraNames);
}

void QOR3DAppVNavBar::UpdateSelectedCamera(int index, bool flag) {
  if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget))
    widget->UpdateSelectedCamera(index, flag);
}

void QOR3DAppVNavBar::UpdateZoomToScaleOnUserInput(const double& ratio, const QORUnicodeString& text) {
  if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget))
    widget->UpdateZoomToScaleOnUserInput(ratio, text);
}

void QOR3DAppVNavBar::UpdateZoomToScaleText() {
  if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget))
    widget->UpdateZoomToScaleText();
}

void QOR3DAppVNavBar::ToggleZDepthBufferStatus() {
  if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget))
    widget->ToggleZDepthBufferStatus();
  // Has to follow the toggle, because it reads the new status back from the widget.
  UpdateVisuRepositoryForZDepthBuffer();
}

// ---------------------------------------------------------------------------------------------
// Notifications and event dispatch

void QOR3DAppVNavBar::Publish(const char* event, QORNotification* notification) {
  // Null when the caller's non-throwing allocation failed; the event is then not sent.
  if (!notification) return;
  if (QORCallbackManager* manager = GetCallbackManager()) manager->DispatchCallbacks(event, notification, nullptr);
  // Done with or without a callback manager, so the caller gives up the notification in both cases
  // and must not delete it.
  QORCleaner::DeleteOnTransactionEnd(notification);
}

// Finds the branch by comparing the event pointer with the widget's own events. Branches that
// publish need a callback manager; those for commands, depth buffer and mirror run without one.
void QOR3DAppVNavBar::HandleButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget);
  if (!sender || !args || !widget) return;
  QORSYPEvent* event = args->GetEvent();
  const bool publishing = GetCallbackManager() != nullptr;
  // Null for events that carry other arguments: the name is then empty and the index -1.
  CameraEventArgs* camera = QORSysDynamicCast<CameraEventArgs>(args);
  const QORUnicodeString cameraName = camera ? camera->GetCameraName() : QORUnicodeString("");
  const int cameraIndex = camera ? camera->GetIndex() : -1;

  if (event == QOR3DAppVNavBarWidget::ZoomToScaleLineEditorEditingFinishedEvt()) {
    if (!publishing) return;
    const QORUnicodeString text = widget->GetZoomToScaleLineEditorText();
    double ratio = 1.0;
    unsigned char twoDots = 0;
    // A text that does not parse leaves the last validated scale in place and publishes nothing,
    // so the starting ratio of 1.0 is never sent for it.
    if (FAILED(widget->ParseZoomToScaleText(text, ratio, twoDots))) return;
    // Recorded before publishing, so that a subscriber asking the widget during the callback finds
    // the new scale.
    widget->SetValidatedZoomToScale(text, ratio);
    Publish(ZoomToScaleValidate(), new (std::nothrow) QOR3DAppVNavBarZoomToScaleValidateNotif(ratio, text, twoDots));
  } else if (event == QOR3DAppVNavBarWidget::ZoomToScaleLockButtonClickedEvt()) {
    // Only the lowest bit of the flag is sent: 3 gives true, 2 gives false.
    if (publishing)
      Publish(ZoomToScaleLockPressed(), new (std::nothrow) QOR3DAppVNavBarZoomToScaleLockStateChangedNotif(
                                            (widget->GetZoomToScaleLockedFlag() & 1) != 0));
  } else if (event == QOR3DAppVNavBarWidget::PerspectiveButtonClickedEvt()) {
    // The command follows the mode the widget reports at this moment: CylindricView when it is
    // parallel, ConicView otherwise. A header that is not found starts nothing.
    if (QORCommandHeader* header =
            QORCommandHeader::GetHeaderFromList(widget->IsParallelMode() ? "CylindricView" : "ConicView", 1))
      header->StartCommand();
  } else if (event == QOR3DAppVNavBarWidget::ZDepthBufferButtonClickedEvt()) {
    UpdateVisuRepositoryForZDepthBuffer();
  } else if (event == QOR3DAppVNavBarWidget::ReframeButtonClickedEvt()) {
    if (QORCommandHeader* header = QORCommandHeader::GetHeaderFromList("GeomReframe", 1)) header->StartCommand();
  } else if (event == QOR3DAppVNavBarWidget::MirrorButtonClickedEvt()) {
    int type = -1;
    widget->GetMirrorType(type);
    DispatchMirrorChange(static_cast<QOR3DAppMirrorType>(type));
  } else if (event == QOR3DAppVNavBarWidget::StretchViewButtonClickedEvt()) {
    if (publishing)
      Publish(StretchViewAction(),
              new (std::nothrow) QOR3DAppVNavBarStretchViewActionNotif(widget->GetStretchViewActionState()));
  } else if (event == QOR3DAppVNavBarWidget::PlaneToViewButtonClickedEvt()) {
    // This button and the next one share the PlaneViewAction callback; a subscriber tells them
    // apart by the value in the notification.
    if (publishing)
      Publish(PlaneViewAction(), new (std::nothrow) QOR3DAppVNavBarPlaneViewNotif(QOR3DAppVNavBarPlaneViewNotif::PlaneToView));
  } else if (event == QOR3DAppVNavBarWidget::ViewToPlaneButtonClickedEvt()) {
    if (publishing)
      Publish(PlaneViewAction(), new (std::nothrow) QOR3DAppVNavBarPlaneViewNotif(QOR3DAppVNavBarPlaneViewNotif::ViewToPlane));
  } else if (event == QOR3DAppVNavBarWidget::SaveCameraClickedEvt()) {
    if (publishing)
      Publish(CameraAction(), new (std::nothrow) QOR3DAppVNavBarCameraActionNotif(QOR3DAppVNavBarCameraActionNotif::Save, cameraName));
  } else if (event == QOR3DAppCameraListSubWidget::RenameCameraEvt()) {
    if (publishing)
      Publish(CameraAction(), new (std::nothrow) QOR3DAppVNavBarCameraActionNotif(
                                  QOR3DAppVNavBarCameraActionNotif::Rename, cameraName, cameraIndex));
  } else if (event == QOR3DAppCameraListSubWidget::MoveCameraEvt()) {
    // The target name and drop location exist only in CameraEventArgs, so a move without them is
    // not published. The other camera actions go out even then, with the empty name and, where
    // they send one, the index -1.
    if (publishing && camera)
      Publish(CameraAction(), new (std::nothrow) QOR3DAppVNavBarCameraActionNotif(
                                  QOR3DAppVNavBarCameraActionNotif::Move, cameraName, camera->GetTargetName(),
                                  camera->GetDropLocation()));
  } else if (event == QOR3DAppCameraListSubWidget::DeleteCameraClickedEvt()) {
    if (publishing)
      Publish(CameraAction(),
              new (std::nothrow) QOR3DAppVNavBarCameraActionNotif(QOR3DAppVNavBarCameraActionNotif::Delete, cameraName));
  } else if (event == QOR3DAppCameraListSubWidget::SelectCameraEvt()) {
    if (publishing)
      Publish(CameraAction(), new (std::nothrow) QOR3DAppVNavBarCameraActionNotif(
                                  QOR3DAppVNavBarCameraActionNotif::Select, cameraName, cameraIndex));
  } else if (event == QOR3DAppCameraListSubWidget::GatherCameraNamesEvt()) {
    if (publishing)
      Publish(CameraAction(), new (std::nothrow) QOR3DAppVNavBarCameraActionNotif(QOR3DAppVNavBarCameraActionNotif::GatherNames));
  }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void QOR3DAppVNavBar::RequestDelayedDestruction() {
  if (_dialog) {
    _dialog->SetVisibility(0);
    _dialog->RequestDelayedDestruction();
    _dialog = nullptr;
  }
  if (_widget) {
    _widget->SetVisibleFlag(0);
    _widget->RequestDelayedDestruction();
    // The widget's request only detaches it; the bar owns it and lets it go.
    _widget->Release();
    _widget = nullptr;
  }
  QOR3DViewpoint* viewpoint = _viewer ? _viewer->GetMain3DViewpoint() : nullptr;
  // Removal needs the viewpoint the cookies were obtained from, reached through the viewer. If
  // either is gone the calls are skipped, and the cookies are reset all the same.
  if ((_viewpointModifiedCookie != -1 || _viewpointActionEndedCookie != -1) && viewpoint) {
    if (_viewpointModifiedCookie != -1) RemoveCallback(viewpoint, _viewpointModifiedCookie);
    if (_viewpointActionEndedCookie != -1) RemoveCallback(viewpoint, _viewpointActionEndedCookie);
  }
  _viewpointModifiedCookie = _viewpointActionEndedCookie = -1;
  // Skipped after VIEWER_DESTROYED, which has cleared the pointer: there is no object left to
  // unregister from.
  if (_viewer) {
    if (_viewerUpdateCookie != -1) RemoveCallback(_viewer, _viewerUpdateCookie);
    if (_viewerDestroyedCookie != -1) RemoveCallback(_viewer, _viewerDestroyedCookie);
    if (_usableAreaCookie != -1)
      if (QORVizViewer* viz = _viewer->GetVizViewer()) RemoveCallback(viz->GetCallbackManager(), _usableAreaCookie);
  }
  _viewerUpdateCookie = _viewerDestroyedCookie = _usableAreaCookie = -1;
  // Normally RemoveMirrorInstance takes the entries out. When it fails with entries remaining, one
  // is erased by hand, so a failing call still shortens the map by one: three entries that all
  // fail are gone after three rounds.
  while (!_mirrorMap.empty()) {
    if (RemoveMirrorInstance() == E_FAIL && !_mirrorMap.empty()) {
      // Without vis manager or viewer the entries cannot be detached; their references go.
      auto it = _mirrorMap.begin();
      if (it->second) it->second->Release();
      if (it->first) it->first->Release();
      _mirrorMap.erase(it);
    }
  }
  if (_repositoryCookie != -1) {
    // Looked up again by name, as in the constructor, because the bar keeps only the cookie.
    if (QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository(kVisualizationRepository, 0))
      RemoveCallback(repository, _repositoryCookie);
    _repositoryCookie = -1;
  }
  // Cleared this late because removing the callbacks and the mirror instances above needs the
  // viewer.
  _viewer = nullptr;
  QORCommand::RequestDelayedDestruction();
}
