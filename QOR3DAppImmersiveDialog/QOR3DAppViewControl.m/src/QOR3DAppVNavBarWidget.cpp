// The navigation-bar widget as an object: construction, static creation with its camera list,
// viewer attachment, background refresh, detachment, its properties and its meta-class builder.
#include "QOR3DAppVNavBarWidget.h"

#include "QOR3DAppCameraListSubWidget.h"
#include "QOR3DAppColorManager.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppVNavBarMouseEditor.h"
#include "QOR3DAppVNavBarWidgetUtils.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORFrmContext.h"
#include "QORGetEnv.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPTemplateData.h"
#include "QORSysSettingRepository.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLineEditor.h"
#include "QORVidLayGrid.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <new>

// Builds the bar's widget and ties it to a viewer and to the command headers whose checked state
// it shows. Create makes the widget and its camera list, then AttachViewer subscribes to the
// viewer, the visualisation viewer and the headers, keeping a cookie for each subscription.
// Changes of state go through named properties, and BackgroundChangedCB recomputes those that
// depend on the background. RequestDelayedDestruction undoes the subscriptions and must come
// before the destructor, which removes no callbacks itself. If the viewer dies first,
// ViewerDestroyedCB drops what was tied to it.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavBarWidget, QORVidCtl)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppVNavBarWidget)

const char* const QOR3DAppVNavBarWidget::kHeaderNames[kHeaderCount] = {
    "KUVGlobalSelectionFilterCtxMenuVisibilityToggleHeader",
    "ManipulatorSnapSwitchHead",
    "SnapBoundaryHead",
    "SnapControlPointHead",
    "WireActivityHeader",
    "DisplayWireframeHeader",
    "DisplayIsolinesHeader",
    "DisplaySilhouettesHeader",
    "DisplayTrianglesHeader",
    "CurveColorDisplayHeader",
    "SurfaceColorDisplayHeader",
    "ShadeActivityHeader",
    "DisplayShadeHeader",
    "DisplayShadeMaterialHeader",
    "DisplayDefaultMaterialGlossyHeader",
    "DisplayDefaultMaterialChromaHeader",
    "DisplayDefaultMaterialSatinatedHeader",
    "DisplayDefaultMaterialPlasterHeader",
    "DisplayDefaultMaterialInteriorHeader",
    "DisplayDefaultMaterialExteriorHeader",
    "DisplayDefaultMaterialClayHeader",
    "DisplayHighlightAnalysisHeader",
    "PointVisibilityHeader",
    "CurveVisibilityHeader",
    "SurfaceVisibilityHeader",
    "ScanVisibilityHeader",
    "PlaneVisibilityHeader",
    "ColorRolesDisplayHeader",
};

// ---------------------------------------------------------------------------------------------
// Routed events

namespace {
// Makes an event that bubbles, with this widget's meta-object as its owner and argsMeta as the
// type of its arguments. A missing factory is reported and gives null.
QORSYPEvent* MakeWidgetEvent(const char* name, QORMetaObject* argsMeta) {
  QORSYPEventFactory* factory = QORVidWidget::GetEventFactory();
  if (!factory) {
    Check_Pointer_Failed__("pEventFactory", "", __FILE__, __LINE__);
    return nullptr;
  }
  return factory->NewEvent(name, QORSYPRoutingBubble, argsMeta, QOR3DAppVNavBarWidget::MetaObject());
}
}  // namespace

// Each accessor creates its event on the first call and returns the same pointer from then on. A
// null result is kept as well, so the event factory must exist before an accessor is first used.
// The event's name is the accessor's own name turned into a string.
#define QOR3DAPP_NAVBAR_EVENT(Name, Args)                                        \
  QORSYPEvent* QOR3DAppVNavBarWidget::Name() {                                   \
    static QORSYPEvent* const event = MakeWidgetEvent(#Name, Args::MetaObject()); \
    return event;                                                                \
  }
// SaveCameraClickedEvt is the one event here with its own argument type, CameraEventArgs; the
// others use the plain QORSYPEventArgs.
QOR3DAPP_NAVBAR_EVENT(MirrorButtonClickedEvt, QORSYPEventArgs)
QOR3DAPP_NAVBAR_EVENT(PerspectiveButtonClickedEvt, QORSYPEventArgs)
QOR3DAPP_NAVBAR_EVENT(PlaneToViewButtonClickedEvt, QORSYPEventArgs)
QOR3DAPP_NAVBAR_EVENT(ReframeButtonClickedEvt, QORSYPEventArgs)
QOR3DAPP_NAVBAR_EVENT(SaveCameraClickedEvt, CameraEventArgs)
QOR3DAPP_NAVBAR_EVENT(StretchViewButtonClickedEvt, QORSYPEventArgs)
QOR3DAPP_NAVBAR_EVENT(ViewToPlaneButtonClickedEvt, QORSYPEventArgs)
QOR3DAPP_NAVBAR_EVENT(ZDepthBufferButtonClickedEvt, QORSYPEventArgs)
QOR3DAPP_NAVBAR_EVENT(ZoomToScaleLineEditorEditingFinishedEvt, QORSYPEventArgs)
QOR3DAPP_NAVBAR_EVENT(ZoomToScaleLockButtonClickedEvt, QORSYPEventArgs)
#undef QOR3DAPP_NAVBAR_EVENT

void QOR3DAppVNavBarWidget::Raise(QORSYPEvent* event) {
  // Builds plain arguments only, so an event that needs CameraEventArgs must be dispatched another
  // way. If the allocation fails, the event is dropped silently.
  QORSYPEventArgs* args = new (std::nothrow) QORSYPEventArgs(event);
  if (!args) return;
  // A failed dispatch is reported and nothing more; the arguments are released either way.
  if (!Dispatch(args)) Check_TRUE_Failed__("Dispatch(pArgs)", "", __FILE__, __LINE__);
  args->Release();
}

// ---------------------------------------------------------------------------------------------
// Construction, creation, attachment

QOR3DAppVNavBarWidget::QOR3DAppVNavBarWidget(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {
  // The style variant is chosen once, at construction. AttachViewer reads the same environment
  // variable to decide whether the colour roles header is followed, so the two belong together.
  SetCustomStyle("QOR3DAppVNavBarWidget.sypstyle", QORIsEnvSet("PWT_COLOR_ROLE") ? "DefaultWithColorRoles" : "Default",
                 "");
}

// Releases the two objects held by reference, the camera list and the mouse editor; the parameter
// and header pointers are merely cleared. The mouse editor is usually gone by now, as
// RequestDelayedDestruction releases it and sets the pointer to null, which prevents a second
// release here.
QOR3DAppVNavBarWidget::~QOR3DAppVNavBarWidget() {
  _rotationParm = nullptr;
  _translationParm = nullptr;
  _mouseWarpParm = nullptr;
  if (_cameraList) _cameraList->Release();
  _cameraList = nullptr;
  if (_mouseEditor) _mouseEditor->Release();
  _mouseEditor = nullptr;
  _viewer.Reset();
  _viewpoint.Reset();
  _optionsHeader = nullptr;
  _mouseWarpParmWidget = _linearParmWidget = _angularParmWidget = nullptr;
}

// Returns null only when the widget itself cannot be allocated. A camera list that cannot be made
// leaves a bar without one, and a null viewer leaves the bar unattached.
QOR3DAppVNavBarWidget* QOR3DAppVNavBarWidget::Create(QORCommand* father, const QORString& name, QORViewer* viewer,
                                                     bool cameraListEnabled,
                                                     const QORListValQORUnicodeString& cameraNames) {
  QOR3DAppVNavBarWidget* widget = new (std::nothrow) QOR3DAppVNavBarWidget(father, name);
  if (!widget) return nullptr;
  // Changed through the property macro rather than by plain assignment, because
  // CameraListEnableFlag is read-only in the meta-class and has no setter in this code.
  QOR_SYP_CHANGE_PROPERTY(widget, widget->_cameraListEnable, cameraListEnabled, "CameraListEnableFlag");
  QOR3DAppCameraListSubWidget* list =
      QOR3DAppCameraListSubWidget::Create(widget, "QOR3DAppCameraListSubWidget", cameraNames, viewer);
  if (list) {
    widget->_cameraList = list;  // the creation's reference
    // The field was assigned directly, so the change of CameraList has to be announced by hand.
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(widget, "CameraList");
    widget->ShowCameraListInItsPanel();
  }
  widget->AttachViewer(viewer);
  return widget;
}

// Moves the camera list into the grid named CameraListGrid of the current look. It does nothing
// when there is no list, when the look has no such grid, or when the list is already there, so it
// can be called repeatedly.
void QOR3DAppVNavBarWidget::ShowCameraListInItsPanel() {
  QORVidLayGrid* panel = QORSysDynamicCast<QORVidLayGrid>(TryRetrieveSypNamedObject("CameraListGrid"));
  if (!_cameraList || !panel || _cameraList->GetFatherWidget() == panel) return;
  // Holds the list alive while it has no parent, between RemoveChild and AddChild.
  QORSmartPtr<QORVidWidget> list(_cameraList);
  // Out of the panel of the bar's former look first, which goes with that look.
  if (QORVidContainer* former = QORSysDynamicCast<QORVidContainer>(list->GetFatherWidget())) former->RemoveChild(list.Get());
  panel->AddChild(list.Get());
}

// Level 0 and below name this class's own resource; higher levels are passed to the base one step
// lower, so level 2 here is level 1 there.
QORString QOR3DAppVNavBarWidget::GetResourceFilename(int level) const {
  if (level <= 0) return QORString("QOR3DAppVNavBarWidget");
  return QORVidWidget::GetResourceFilename(level - 1);
}

// Returned without an added reference, so the caller must not release it. Null before the first
// attachment and after RequestDelayedDestruction.
QORBaseUnknown* QOR3DAppVNavBarWidget::GetMouseEditorObject() const { return _mouseEditor; }
bool QOR3DAppVNavBarWidget::IsMouseEditorPlugged() const { return _mouseEditor && _mouseEditor->IsPlugged(); }
bool QOR3DAppVNavBarWidget::IsMouseEditorActive() const {
  return _mouseEditor && _mouseEditor->IsPlugged() && !_mouseEditor->IsInactive();
}

// Looks the sender up among the elements of the widget's template first, since that gives the name
// used in the style. A sender not found there falls back on its command name, and a null or
// unnamed sender gives an empty string.
QORString QOR3DAppVNavBarWidget::NameOf(QORBaseUnknown* sender) const {
  if (!sender) return QORString("");
  if (QORSYPTemplateData* data = GetTemplateData()) {
    int index = data->IndexOf(sender);
    if (index >= 0) return QORString(data->GetElementName(index));
  }
  if (QORCommand* command = QORSysDynamicCast<QORCommand>(sender)) return command->GetName();
  return QORString("");
}

// Subscribes to everything the bar follows and sets its first state. The order matters: the viewer
// and viewpoint are stored first because the refresh steps below work from them. A null viewer
// changes nothing.
void QOR3DAppVNavBarWidget::AttachViewer(QORViewer* viewer) {
  if (!viewer) return;
  _viewer.Set(viewer);
  QORViewpoint* main = viewer->GetMainViewpoint();
  // The main viewpoint is used when it is a 3D one, which the kind test proves before the static
  // cast; otherwise the viewer is asked for its main 3D viewpoint, which may be null.
  QOR3DViewpoint* viewpoint = main && main->IsAKindOf("QOR3DViewpoint") ? static_cast<QOR3DViewpoint*>(main)
                                                                         : viewer->GetMain3DViewpoint();
  _viewpoint.Set(viewpoint);
  // Subscribed only when no cookie is held. DropViewerSubscriptions sets the cookie back to 0,
  // which lets a later attachment subscribe again.
  if (!_viewerDestroyedCookie)
    _viewerDestroyedCookie =
        AddCallback(viewer, QORViewer::VIEWER_DESTROYED(), &QOR3DAppVNavBarWidget::ViewerDestroyedCB);
  if (viewpoint)
    _backgroundCookie = AddCallback(viewer, QORViewer::VIEWER_BACKGROUND_CHANGED(), &QOR3DAppVNavBarWidget::BackgroundChangedCB);
  if (QORVizViewer* viz = viewer->GetVizViewer()) {
    // These events come from the visualisation viewer's own callback manager, not from the viewer.
    // Manipulations and animations share one begin and one end handler, so the bar treats both as
    // the same kind of viewpoint change.
    QORCallbackManager* manager = viz->GetCallbackManager();
    _vizCookies[0] = AddCallback(manager, QORVizViewer::VIEWER_BEGIN_VIEWPOINT_MANIPULATION(),
                                 &QOR3DAppVNavBarWidget::BeginViewpointChangeCB);
    _vizCookies[1] = AddCallback(manager, QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION(),
                                 &QOR3DAppVNavBarWidget::EndViewpointChangeCB);
    _vizCookies[2] = AddCallback(manager, QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION(),
                                 &QOR3DAppVNavBarWidget::BeginViewpointChangeCB);
    _vizCookies[3] = AddCallback(manager, QORVizViewer::VIEWER_END_VIEWPOINT_ANIMATION(),
                                 &QOR3DAppVNavBarWidget::EndViewpointChangeCB);
  }
  if (_CameraCheckState != 0) SetCameraCheckState(0);
  UpdateZoomToScaleText();
  // Read before the refresh below, which draws the mirror icon from _mirrorType. This is the value
  // that QOR3DAppVNavBar::DispatchMirrorChange stores.
  _mirrorType = static_cast<QOR3DAppMirrorType>(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::MirrorType));
  // Called directly to set the first icons and flags; the handler uses none of its arguments, so
  // nulls will do.
  BackgroundChangedCB(nullptr, nullptr, nullptr, nullptr, 0);
  SetGearCheckState(0);

  if (QORFrmContext* context = QORFrmContext::GetContext()) {
    // The options header is found by name, built from the current workbench: a workbench named
    // Part would give PartOptionsHeader.
    QORString name = context->GetWorkbenchName() + "OptionsHeader";
    _optionsHeader = QORCommandHeader::GetHeaderFromList(name, 1);
    if (_optionsHeader) {
      // Delete and Cancel lead to the same handler, so the bar reacts alike however the options
      // command ends. Both cookies are kept for RequestDelayedDestruction.
      _optionsDeleteCookie =
          AddCallback(_optionsHeader, QORCommandHeader::Delete(), &QOR3DAppVNavBarWidget::OptionsHeaderClosedCB);
      _optionsCancelCookie =
          AddCallback(_optionsHeader, QORCommandHeader::Cancel(), &QOR3DAppVNavBarWidget::OptionsHeaderClosedCB);
    } else if (QORVidCtlButton* gear = QORSysDynamicCast<QORVidCtlButton>(RetrieveSypNamedObject("Gear"))) {
      // With no options header in this workbench, the gear button is hidden.
      gear->SetVisibleFlag(0);
    }
  }

  const bool colorRoles = QORIsEnvSet("PWT_COLOR_ROLE");
  // The position in kHeaderNames decides the handler, so the table's order must not change without
  // these limits: 0 to 3 are snap headers, 4 to 10 and 27 wire, 11 to 21 shade, 22 to 26
  // visibility. DisplayHighlightAnalysisHeader at 21, for example, is the last shade header, and
  // PointVisibilityHeader at 22 the first visibility one.
  for (int i = 0; i < kHeaderCount; ++i) {
    // The last entry, ColorRolesDisplayHeader at 27, is followed only when colour roles are
    // switched on. Stopping the loop is enough because nothing comes after it, so a new header
    // must not be appended behind it.
    if (i == kHeaderCount - 1 && !colorRoles) break;
    _headers[i] = QORCommandHeader::GetHeaderFromList(kHeaderNames[i], 1);
    // A header that the list does not know is skipped; its null pointer keeps
    // RequestDelayedDestruction from trying to unsubscribe from it.
    if (!_headers[i]) continue;
    QORCallbackEvent evt = QORCommandHeader::CheckedEvt();
    if (i < 4)
      _headerCookies[i] = AddCallback(_headers[i], evt, &QOR3DAppVNavBarWidget::SnapHeaderCheckedCB);
    else if (i < 11 || i == 27)
      _headerCookies[i] = AddCallback(_headers[i], evt, &QOR3DAppVNavBarWidget::WireHeaderCheckedCB);
    else if (i < 22)
      _headerCookies[i] = AddCallback(_headers[i], evt, &QOR3DAppVNavBarWidget::ShadeHeaderCheckedCB);
    else
      _headerCookies[i] = AddCallback(_headers[i], evt, &QOR3DAppVNavBarWidget::VisibilityHeaderCheckedCB);
  }

  // Made once and reused if the bar is attached again.
  if (!_mouseEditor) _mouseEditor = new (std::nothrow) QOR3DAppVNavBarMouseEditor(this);
  if (_mouseEditor) {
    _mouseEditor->AddToViewer(viewer);
    // Plugged in but idle, so that presses in the viewer are left alone until the editor is
    // activated.
    _mouseEditor->SetInactive(true);
  }
}

// Refreshes whatever depends on the background being light or dark, and also rereads the step mode
// and three header flags. Those do not depend on the background, but AttachViewer relies on this
// call to give them their first values.
void QOR3DAppVNavBarWidget::BackgroundChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                QORCallback) {
  bool light = false;
  {
    // The inner block ends the colour manager's life before any property changes, so it is not
    // held while the updates run.
    QOR3DAppColorManager colours;
    light = colours.GetIsLightBackground(_viewer.Peek());
  }
  QOR_SYP_CHANGE_PROPERTY(this, _backgroundIsLight, light, "BackgroundIsLight");
  // The flag combines two facts: 2 stands for a dark background, and the low bit is carried over
  // from the old value. A value of 3 on a dark background becomes 1 when it turns light, and 0
  // becomes 2 the other way round.
  SetZoomToScaleLockedFlag((light ? 0 : 2) | (_ZoomToScaleLockedFlag % 2));
  UpdatePerspectiveIcon(light, _projectionMode == 0);
  UpdateZDepthBufferIcon(light, _zDepthBufferStatus);
  UpdateMirrorIcon(light, _mirrorType);
  // Action states 2 and 4 select one form of the icon, all other states the other.
  UpdateStretchViewIcon(light, _StretchViewActionState == 2 || _StretchViewActionState == 4);
  UpdateMouseWarpIcon(light, GetMouseWarp());
  SyncStepModeFlagFromSettings();
  // The first three snap entries are copied into properties here. The fourth,
  // SnapControlPointHead, is not, since GetControlPointSnapCheckState reads it on demand.
  SetSelectionFilterFlag(QOR3DAppIsHeaderChecked(kHeaderNames[0]) ? 1 : 0);
  SetManipulatorFlag(QOR3DAppIsHeaderChecked(kHeaderNames[1]) ? 1 : 0);
  SetBoundarySnapFlag(QOR3DAppIsHeaderChecked(kHeaderNames[2]) ? 1 : 0);
}

// Undoes what AttachViewer and Create set up, while the widget is still whole. Callbacks left in
// place would call into a destroyed widget, so a subscription added elsewhere in the class needs
// its removal here or in DropViewerSubscriptions.
void QOR3DAppVNavBarWidget::RequestDelayedDestruction() {
  if (_mouseEditor) {
    // Taken out of the viewer before the release, because the editor holds an uncounted pointer to
    // this widget.
    _mouseEditor->RemoveFromViewer();
    _mouseEditor->Release();
    _mouseEditor = nullptr;
  }
  if (_optionsHeader) {
    // An options command whose state is not 0 is stopped while the bar's callbacks on it are still
    // in place; only afterwards are they removed.
    if (_optionsHeader->GetCmdState() != 0) _optionsHeader->StopCommand();
    RemoveCallback(_optionsHeader, _optionsDeleteCookie);
    RemoveCallback(_optionsHeader, _optionsCancelCookie);
    _optionsDeleteCookie = _optionsCancelCookie = 0;
  }
  for (int i = 0; i < kHeaderCount; ++i) {
    // Only headers that were found and subscribed are touched. Pointer and cookie are then cleared
    // together, so no entry can be removed twice.
    if (_headers[i] && _headerCookies[i] > 0) RemoveCallback(_headers[i], _headerCookies[i]);
    _headers[i] = nullptr;
    _headerCookies[i] = 0;
  }
  DropViewerSubscriptions();
  if (QOR3DAppCameraListSubWidget* list = CameraListWidget()) {
    // Hidden at once, since its destruction is delayed too. The widget's own reference on the list
    // stays until the destructor releases it.
    list->SetVisibleFlag(0);
    list->RequestDelayedDestruction();
  }
  if (_settingsCookie) {
    // The repository may no longer be available; the cookie is forgotten in either case.
    if (QORSysSettingRepository* repository = QOR3DAppVNavSettings::GetRepository())
      RemoveCallback(repository, _settingsCookie);
    _settingsCookie = 0;
  }
}

// Shared by the normal end of the widget and by the death of the viewer. Every cookie goes back to
// 0, so a second call finds nothing to remove. The viewpoint is let go as well, but _viewer is
// left to the caller.
void QOR3DAppVNavBarWidget::DropViewerSubscriptions() {
  // By cookie alone: a publisher that died has taken its subscriptions with it already.
  for (QORCallback* cookie : {&_viewpointModifiedCookie, &_viewerDestroyedCookie, &_backgroundCookie, &_vizCookies[0],
                              &_vizCookies[1], &_vizCookies[2], &_vizCookies[3]}) {
    if (*cookie) RemoveCallback(*cookie);
    *cookie = 0;
  }
  _viewpoint.Reset();
}

void QOR3DAppVNavBarWidget::ViewerDestroyedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                              QORCallback) {
  // The subscriptions go first and the reference to the viewer last. The headers and the camera
  // list are untouched, as they do not hang on this viewer's callbacks.
  DropViewerSubscriptions();
  _viewer.Reset();
}

// ---------------------------------------------------------------------------------------------
// Properties

#define QOR3DAPP_NAVBAR_SETTER(Type, Name) \
  void QOR3DAppVNavBarWidget::Set##Name(const Type& value) { QOR_SYP_CHANGE_PROPERTY(this, _##Name, value, #Name); }
// One name serves for the method, the field and the property: StepModeFlag gives SetStepModeFlag,
// which changes _StepModeFlag and passes "StepModeFlag" as the property's name. A field spelled
// differently cannot use the macro.
#define QOR3DAPP_NAVBAR_INT_SETTER(Name) QOR3DAPP_NAVBAR_SETTER(int, Name)
// These setters change the widget's property and do nothing else themselves: they write no setting
// and call no command header.
QOR3DAPP_NAVBAR_INT_SETTER(StretchViewActionState)
QOR3DAPP_NAVBAR_INT_SETTER(GearCheckState)
QOR3DAPP_NAVBAR_INT_SETTER(CameraCheckState)
QOR3DAPP_NAVBAR_INT_SETTER(ZoomToScaleLockedFlag)
QOR3DAPP_NAVBAR_INT_SETTER(StepModeFlag)
QOR3DAPP_NAVBAR_INT_SETTER(SelectionFilterFlag)
QOR3DAPP_NAVBAR_INT_SETTER(ManipulatorFlag)
QOR3DAPP_NAVBAR_INT_SETTER(BoundarySnapFlag)
QOR3DAPP_NAVBAR_INT_SETTER(WireframeChkState)
QOR3DAPP_NAVBAR_INT_SETTER(IsolinesChkState)
QOR3DAPP_NAVBAR_INT_SETTER(SilhouettesChkState)
QOR3DAPP_NAVBAR_INT_SETTER(TrianglesChkState)
QOR3DAPP_NAVBAR_INT_SETTER(CurveColorChkState)
QOR3DAPP_NAVBAR_INT_SETTER(SurfaceColorChkState)
QOR3DAPP_NAVBAR_INT_SETTER(ColorRolesChkState)
QOR3DAPP_NAVBAR_INT_SETTER(ShadeChkState)
QOR3DAPP_NAVBAR_INT_SETTER(ShadeDefaultChkState)
QOR3DAPP_NAVBAR_INT_SETTER(ShadeMaterialChkState)
QOR3DAPP_NAVBAR_INT_SETTER(MaterialGlossyChkState)
QOR3DAPP_NAVBAR_INT_SETTER(MaterialChromaChkState)
QOR3DAPP_NAVBAR_INT_SETTER(MaterialSatinatedChkState)
QOR3DAPP_NAVBAR_INT_SETTER(MaterialPlasterChkState)
QOR3DAPP_NAVBAR_INT_SETTER(MaterialInteriorChkState)
QOR3DAPP_NAVBAR_INT_SETTER(MaterialExteriorChkState)
QOR3DAPP_NAVBAR_INT_SETTER(MaterialClayChkState)
QOR3DAPP_NAVBAR_INT_SETTER(HighlightAnalysisChkState)
QOR3DAPP_NAVBAR_INT_SETTER(PointVisibilityChkState)
QOR3DAPP_NAVBAR_INT_SETTER(CurveVisibilityChkState)
QOR3DAPP_NAVBAR_INT_SETTER(SurfaceVisibilityChkState)
QOR3DAPP_NAVBAR_INT_SETTER(ScanVisibilityChkState)
QOR3DAPP_NAVBAR_INT_SETTER(PlaneVisibilityChkState)
QOR3DAPP_NAVBAR_INT_SETTER(CustomViewModeChkState)
QOR3DAPP_NAVBAR_INT_SETTER(ViewModeChkState)
#undef QOR3DAPP_NAVBAR_INT_SETTER

#define QOR3DAPP_NAVBAR_STRING_SETTER(Name) QOR3DAPP_NAVBAR_SETTER(QORUnicodeString, Name)
QOR3DAPP_NAVBAR_STRING_SETTER(PerspectiveIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(ZDepthBufferIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(MirrorIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(StretchViewIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(ZoomToScaleLineEditorText)
QOR3DAPP_NAVBAR_STRING_SETTER(MouseWarpIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(PointVisibilityIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(CurveVisibilityIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(SurfaceVisibilityIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(ScanVisibilityIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(PlaneVisibilityIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(WireIcon)
QOR3DAPP_NAVBAR_STRING_SETTER(ShadeIcon)
#undef QOR3DAPP_NAVBAR_STRING_SETTER
#undef QOR3DAPP_NAVBAR_SETTER

void QOR3DAppVNavBarWidget::SetInstances(int value) {
  // An unchanged value ends here, so setting the same number again does not write the settings
  // file.
  if (!QOR_SYP_CHANGE_PROPERTY(this, _Instances, value, "Instances")) return;
  // While _snapSettingsWrite is clear, the property still changes but the stored setting keeps its
  // old value.
  if (_snapSettingsWrite) {
    QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::SnapInstances, value);
    QOR3DAppVNavSettings::Save();
  }
}

// Works like SetInstances, for on and off options: an unchanged value returns early, and saving
// depends on _snapSettingsWrite. The setting is written as 1 or 0, so a value of 4 is stored as 1.
// Name and Id are separate because the setting is called differently from the property:
// RelevantPointsEnabled is stored under SnapRelevantPoints.
#define QOR3DAPP_NAVBAR_SNAP_FLAG_SETTER(Name, Id)                             \
  void QOR3DAppVNavBarWidget::Set##Name(int value) {                           \
    if (!QOR_SYP_CHANGE_PROPERTY(this, _##Name, value, #Name)) return;        \
    if (_snapSettingsWrite) {                                                  \
      QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::Id, value ? 1 : 0); \
      QOR3DAppVNavSettings::Save();                                            \
    }                                                                          \
  }
QOR3DAPP_NAVBAR_SNAP_FLAG_SETTER(RelevantPointsEnabled, SnapRelevantPoints)
QOR3DAPP_NAVBAR_SNAP_FLAG_SETTER(IntersectionEnabled, SnapIntersection)
QOR3DAPP_NAVBAR_SNAP_FLAG_SETTER(ViewIntersectionEnabled, SnapViewIntersection)
#undef QOR3DAPP_NAVBAR_SNAP_FLAG_SETTER

int QOR3DAppVNavBarWidget::GetControlPointSnapCheckState() const {
  // Read from the header at each call instead of being kept in a field, so it cannot fall out of
  // step with the header. The property is read-only for the same reason.
  return QOR3DAppIsHeaderChecked("SnapControlPointHead") ? 1 : 0;
}

// Written out by hand because the field _prevCameraEnable and the property PrevCameraEnableFlag
// have different names, which the setter macro does not allow. The meta-class offers the property
// as read-only, so changes come from code.
void QOR3DAppVNavBarWidget::SetPrevCameraEnableFlag(const bool& value) {
  QOR_SYP_CHANGE_PROPERTY(this, _prevCameraEnable, value, "PrevCameraEnableFlag");
}

void QOR3DAppVNavBarWidget::SetNextCameraEnableFlag(const bool& value) {
  QOR_SYP_CHANGE_PROPERTY(this, _nextCameraEnable, value, "NextCameraEnableFlag");
}

// Returned without an added reference; null when Create could not make the list.
QORVidWidget* QOR3DAppVNavBarWidget::GetCameraList() const { return _cameraList; }

// Gives the list under its own type for calls that the general widget type lacks. Callers must
// test for null, as there may be no list.
QOR3DAppCameraListSubWidget* QOR3DAppVNavBarWidget::CameraListWidget() const {
  return QORSysDynamicCast<QOR3DAppCameraListSubWidget>(_cameraList);
}

void QOR3DAppVNavBarWidget::SetZoomToScaleLineEditorColor(const QORVidColor& colour) {
  // An unchanged colour goes no further. A changed one is also pushed into the line editor
  // directly, if the current look has one; otherwise only the property holds it.
  if (!QOR_SYP_CHANGE_PROPERTY(this, _zoomToScaleColor, colour, "ZoomToScaleLineEditorColor")) return;
  if (QORVidCtlLineEditor* editor = QOR3DAppZoomToScaleEditor(this)) editor->SetBackgroundColor(colour);
}

// ---------------------------------------------------------------------------------------------
// Meta-class builder

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppVNavBarWidget)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT_RO(QOR3DAppVNavBarWidget, CameraList, QORVidWidget)
  QOR_SYP_PROPERTY(QOR3DAppVNavBarWidget, ZoomToScaleLineEditorColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppVNavBarWidget, MouseWarp, double)
  QOR_SYP_PROPERTY(QOR3DAppVNavBarWidget, TranslationIncrement, double)
  QOR_SYP_PROPERTY(QOR3DAppVNavBarWidget, RotationIncrement, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, StretchViewActionState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, GearCheckState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, CameraCheckState)
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppVNavBarWidget, ControlPointSnapCheckState)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppVNavBarWidget, BackgroundIsLight)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppVNavBarWidget, PrevCameraEnableFlag)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppVNavBarWidget, NextCameraEnableFlag)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppVNavBarWidget, CameraListEnableFlag)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, ZoomToScaleLockedFlag)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, StepModeFlag)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, SelectionFilterFlag)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, ManipulatorFlag)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, BoundarySnapFlag)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, Instances)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppVNavBarWidget, RelevantPointsEnabled)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppVNavBarWidget, IntersectionEnabled)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppVNavBarWidget, ViewIntersectionEnabled)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, WireframeChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, IsolinesChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, SilhouettesChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, TrianglesChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, CurveColorChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, SurfaceColorChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, ColorRolesChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, ShadeChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, ShadeDefaultChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, ShadeMaterialChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, MaterialGlossyChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, MaterialChromaChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, MaterialSatinatedChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, MaterialPlasterChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, MaterialInteriorChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, MaterialExteriorChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, MaterialClayChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, HighlightAnalysisChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, PointVisibilityChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, CurveVisibilityChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, SurfaceVisibilityChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, ScanVisibilityChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, PlaneVisibilityChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, CustomViewModeChkState)
  QOR_SYP_PROPERTY_INT(QOR3DAppVNavBarWidget, ViewModeChkState)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, PerspectiveIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, ZDepthBufferIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, MirrorIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, StretchViewIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, ZoomToScaleLineEditorText)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, MouseWarpIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, PointVisibilityIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, CurveVisibilityIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, SurfaceVisibilityIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, ScanVisibilityIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, PlaneVisibilityIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, WireIcon)
  QOR_SYP_PROPERTY_STRING(QOR3DAppVNavBarWidget, ShadeIcon)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, MirrorButtonClickedEvt)
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, PerspectiveButtonClickedEvt)
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, PlaneToViewButtonClickedEvt)
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, ReframeButtonClickedEvt)
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, SaveCameraClickedEvt)
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, StretchViewButtonClickedEvt)
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, ViewToPlaneButtonClickedEvt)
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, ZDepthBufferButtonClickedEvt)
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, ZoomToScaleLineEditorEditingFinishedEvt)
  QOR_SYP_EVENT(QOR3DAppVNavBarWidget, ZoomToScaleLockButtonClickedEvt)
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, ZoomToScaleLineEditorEditingFinished, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, PerspectiveButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, ZDepthBufferButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, GearButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, ZoomToScaleLockButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, ReframeButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, MirrorButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, StretchViewButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, ViewToPlaneButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, PlaneToViewButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, HandleCameraEvents, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, HandleSnappingEvents, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, HandleSnapOptionEvents, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, HandleMouseWarpEvents, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, OnParmChange, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, HandleStepModeEvents, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, HandleMoreOptionsEvents, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, WireframeButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, ShadeButtonClicked, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppVNavBarWidget, VisibilityButtonClicked, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppVNavBarWidget), "QORVidCtl")
