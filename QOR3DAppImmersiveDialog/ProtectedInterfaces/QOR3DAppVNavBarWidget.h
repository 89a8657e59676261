// QOR3DAppVNavBarWidget: the 2D panel of the navigation bar: its buttons, option panels, display-mode menus, parameter fields and zoom-to-scale field.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppMirrorType.h"
#include "QORCommandHeader.h"
#include "QORIZulParm.h"
#include "QORList.h"
#include "QORSYPEventArgs.h"
#include "QORVar.h"
#include "QORVidColor.h"
#include "QORVidCtl.h"
#include "QORWeakRef.h"

class QOR3DAppCameraListSubWidget;
class QOR3DAppVNavBarMouseEditor;
class QOR3DViewpoint;
class QORViewer;

// The look comes from the style "QOR3DAppVNavBarWidget.sypstyle" (template "Default", or
// "DefaultWithColorRoles" while PWT_COLOR_ROLE is set); the style reaches the widget only through
// the properties, handler methods and routed events of its meta-class builder. Handlers change
// the widget's own state and raise routed events that the navigation-bar command turns into
// notifications; the display-mode menus drive the application's command headers and follow them
// back through their CheckedEvt.
//
// Made by Create (with its camera list, attached to its viewer) or, without either, by the
// meta-class's creation function. RequestDelayedDestruction detaches everything but does not
// destroy: the owner (the navigation-bar command) releases the widget.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavBarWidget : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppVNavBarWidget)

 public:
  static QOR3DAppVNavBarWidget* Create(QORCommand* father, const QORString& name, QORViewer* viewer,
                                       bool cameraListEnabled, const QORListValQORUnicodeString& cameraNames);

  explicit QOR3DAppVNavBarWidget(QORCommand* father = nullptr, const QORString& name = QORString(""));

  void RequestDelayedDestruction() override;
  QORString GetResourceFilename(int level) const override;
  void TemplateDataUpdated() override;

  void AttachViewer(QORViewer* viewer);
  // Null once the viewer died.
  QORViewer* GetAttachedViewer() const { return _viewer.Peek(); }
  QOR3DAppVNavBarMouseEditor* GetMouseEditor() const { return _mouseEditor; }
  // The mouse editor as an object (null when none), whether it is plugged and whether it is active.
  QORBaseUnknown* GetMouseEditorObject() const;
  bool IsMouseEditorPlugged() const;
  bool IsMouseEditorActive() const;

  // Routed events of the widget, made once each on first use.
  static QORSYPEvent* MirrorButtonClickedEvt();
  static QORSYPEvent* PerspectiveButtonClickedEvt();
  static QORSYPEvent* PlaneToViewButtonClickedEvt();
  static QORSYPEvent* ReframeButtonClickedEvt();
  static QORSYPEvent* SaveCameraClickedEvt();
  static QORSYPEvent* StretchViewButtonClickedEvt();
  static QORSYPEvent* ViewToPlaneButtonClickedEvt();
  static QORSYPEvent* ZDepthBufferButtonClickedEvt();
  static QORSYPEvent* ZoomToScaleLineEditorEditingFinishedEvt();
  static QORSYPEvent* ZoomToScaleLockButtonClickedEvt();

  // Properties. Integer setters store a changed value and announce it.
#define QOR3DAPP_NAVBAR_PROPERTY(Type, Name)          \
  const Type& Get##Name() const { return _##Name; } \
  void Set##Name(const Type& value);
#define QOR3DAPP_NAVBAR_INT(Name) QOR3DAPP_NAVBAR_PROPERTY(int, Name)
  QOR3DAPP_NAVBAR_INT(StretchViewActionState)
  QOR3DAPP_NAVBAR_INT(GearCheckState)
  QOR3DAPP_NAVBAR_INT(CameraCheckState)
  QOR3DAPP_NAVBAR_INT(ZoomToScaleLockedFlag)
  QOR3DAPP_NAVBAR_INT(StepModeFlag)
  QOR3DAPP_NAVBAR_INT(SelectionFilterFlag)
  QOR3DAPP_NAVBAR_INT(ManipulatorFlag)
  QOR3DAPP_NAVBAR_INT(BoundarySnapFlag)
  QOR3DAPP_NAVBAR_INT(WireframeChkState)
  QOR3DAPP_NAVBAR_INT(IsolinesChkState)
  QOR3DAPP_NAVBAR_INT(SilhouettesChkState)
  QOR3DAPP_NAVBAR_INT(TrianglesChkState)
  QOR3DAPP_NAVBAR_INT(CurveColorChkState)
  QOR3DAPP_NAVBAR_INT(SurfaceColorChkState)
  QOR3DAPP_NAVBAR_INT(ColorRolesChkState)
  QOR3DAPP_NAVBAR_INT(ShadeChkState)
  QOR3DAPP_NAVBAR_INT(ShadeDefaultChkState)
  QOR3DAPP_NAVBAR_INT(ShadeMaterialChkState)
  QOR3DAPP_NAVBAR_INT(MaterialGlossyChkState)
  QOR3DAPP_NAVBAR_INT(MaterialChromaChkState)
  QOR3DAPP_NAVBAR_INT(MaterialSatinatedChkState)
  QOR3DAPP_NAVBAR_INT(MaterialPlasterChkState)
  QOR3DAPP_NAVBAR_INT(MaterialInteriorChkState)
  QOR3DAPP_NAVBAR_INT(MaterialExteriorChkState)
  QOR3DAPP_NAVBAR_INT(MaterialClayChkState)
  QOR3DAPP_NAVBAR_INT(HighlightAnalysisChkState)
  QOR3DAPP_NAVBAR_INT(PointVisibilityChkState)
  QOR3DAPP_NAVBAR_INT(CurveVisibilityChkState)
  QOR3DAPP_NAVBAR_INT(SurfaceVisibilityChkState)
  QOR3DAPP_NAVBAR_INT(ScanVisibilityChkState)
  QOR3DAPP_NAVBAR_INT(PlaneVisibilityChkState)
  QOR3DAPP_NAVBAR_INT(CustomViewModeChkState)
  QOR3DAPP_NAVBAR_INT(ViewModeChkState)
#undef QOR3DAPP_NAVBAR_INT

  // The snap settings: while the snap-settings write flag is set, a change is also written to
  // the navigation settings and saved.
  const int& GetInstances() const { return _Instances; }
  void SetInstances(int value);
  const int& GetRelevantPointsEnabled() const { return _RelevantPointsEnabled; }
  void SetRelevantPointsEnabled(int value);
  const int& GetIntersectionEnabled() const { return _IntersectionEnabled; }
  void SetIntersectionEnabled(int value);
  const int& GetViewIntersectionEnabled() const { return _ViewIntersectionEnabled; }
  void SetViewIntersectionEnabled(int value);

  // Read-only for styles.
  int GetControlPointSnapCheckState() const;
  bool GetBackgroundIsLight() const { return _backgroundIsLight; }
  bool GetPrevCameraEnableFlag() const { return _prevCameraEnable; }
  bool GetNextCameraEnableFlag() const { return _nextCameraEnable; }
  bool GetCameraListEnableFlag() const { return _cameraListEnable; }
  void SetPrevCameraEnableFlag(const bool& value);
  void SetNextCameraEnableFlag(const bool& value);
  // Borrowed; null until Create made the list.
  QORVidWidget* GetCameraList() const;

#define QOR3DAPP_NAVBAR_STRING(Name) QOR3DAPP_NAVBAR_PROPERTY(QORUnicodeString, Name)
  QOR3DAPP_NAVBAR_STRING(PerspectiveIcon)
  QOR3DAPP_NAVBAR_STRING(ZDepthBufferIcon)
  QOR3DAPP_NAVBAR_STRING(MirrorIcon)
  QOR3DAPP_NAVBAR_STRING(StretchViewIcon)
  QOR3DAPP_NAVBAR_STRING(ZoomToScaleLineEditorText)
  QOR3DAPP_NAVBAR_STRING(MouseWarpIcon)
  QOR3DAPP_NAVBAR_STRING(PointVisibilityIcon)
  QOR3DAPP_NAVBAR_STRING(CurveVisibilityIcon)
  QOR3DAPP_NAVBAR_STRING(SurfaceVisibilityIcon)
  QOR3DAPP_NAVBAR_STRING(ScanVisibilityIcon)
  QOR3DAPP_NAVBAR_STRING(PlaneVisibilityIcon)
  QOR3DAPP_NAVBAR_STRING(WireIcon)
  QOR3DAPP_NAVBAR_STRING(ShadeIcon)
#undef QOR3DAPP_NAVBAR_STRING
#undef QOR3DAPP_NAVBAR_PROPERTY

  QORVidColor GetZoomToScaleLineEditorColor() const { return _zoomToScaleColor; }
  void SetZoomToScaleLineEditorColor(const QORVidColor& colour);

  // The values of the three knowledge parameters; 0.0 while a parameter is missing.
  double GetMouseWarp() const;
  double GetTranslationIncrement() const;
  double GetRotationIncrement() const;
  // Clamped to [1, 10000], then valuated, written to MouseWarp, saved and announced.
  void SetMouseWarp(const double& value);
  // In the settings' units (degrees for the rotation).
  void SetTranslationIncrement(double value);
  void SetRotationIncrement(double value);

  // Parameter routines. SetParmValue takes the value in the unit the settings hold it in.
  HRESULT SetParmValue(const QORIZulParm_var& parm, double value);
  double GetParmWidgetValue(QORVidCtl* parmWidget);
  const QORIZulParm_var& GetMouseWarpParm() const { return _mouseWarpParm; }
  const QORIZulParm_var& GetTranslationParm() const { return _translationParm; }
  const QORIZulParm_var& GetRotationParm() const { return _rotationParm; }

  // Handler methods (bound by name in the style).
  void ZoomToScaleLineEditorEditingFinished(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void PerspectiveButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void ZDepthBufferButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void GearButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void ZoomToScaleLockButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void ReframeButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void MirrorButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void StretchViewButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void ViewToPlaneButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void PlaneToViewButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void HandleCameraEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void HandleSnappingEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);
  // The snap options panel's controls, as the user changes them: the control's value becomes
  // the property (and so the setting). One-way bindings show the property, so that a value set
  // from code is kept as given rather than as a control would show it.
  void HandleSnapOptionEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void HandleMouseWarpEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnParmChange(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void HandleStepModeEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void HandleMoreOptionsEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void WireframeButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void ShadeButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void VisibilityButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);

  // Option panels: hides the six panels and unchecks their buttons (the mouse editor's press).
  void CloseAllOptionPanels();

  // Shading rules.
  void UncheckOtherShadeModes(const QORString& modeName);
  void ApplyShadeSwitch(const bool& on);
  void ReconcileShadeWithTriangles(int unused);

  // View state, read and pushed by the navigation-bar command.
  void GetMirrorType(int& type) const { type = static_cast<int>(_mirrorType); }
  bool IsParallelMode() const { return _projectionMode == 0; }
  bool GetZDepthBufferStatus() const { return _zDepthBufferStatus; }
  void ToggleZDepthBufferStatus();
  void UpdateSelectedCamera(const int& index, bool flag);
  void SetMirrorType(QOR3DAppMirrorType type);
  void SetPerspectiveMode(int mode);
  int GetPerspectiveMode() const { return _projectionMode; }
  void SetStretchedView(bool stretched);
  void SetZDepthBufferStatus(bool on);
  void SetCurrentCamera(int index, bool flag);
  bool GetWireActivityFlag() const { return _wireActivity; }

  // Icon choosers.
  void UpdateMirrorIcon(bool light, QOR3DAppMirrorType type);
  void UpdatePerspectiveIcon(bool light, bool parallel);
  void UpdateStretchViewIcon(bool light, bool different);
  void UpdateZDepthBufferIcon(bool light, bool on);
  void UpdateMouseWarpIcon(bool light, double mouseWarp);
  void UpdateShadeIcon(const QORString& modeName);
  void UpdateVisibilityIcon(const QORString& kindName, const int& state);

  // Synchronisation with the command headers and the settings.
  void SyncShadeStatesFromHeaders();
  void SyncWireframeStatesFromHeaders();
  void SyncVisibilityIconsFromHeaders();
  void SyncStepModeFlagFromSettings();

  // Zoom-to-scale.
  double ComputeZoomToScaleRatio();
  void UpdateZoomToScaleText();
  void UpdateZoomToScaleOnUserInput(double ratio, QORUnicodeString text);
  HRESULT ParseZoomToScaleText(const QORUnicodeString& text, double& ratio, unsigned char& colonForm) const;
  void SetValidatedZoomToScale(const QORUnicodeString& text, const double& ratio);
  const QORUnicodeString& GetValidatedZoomToScaleText() const { return _validatedText; }
  double GetValidatedZoomToScaleRatio() const { return _validatedRatio; }
  double GetLastDisplayedRatio() const { return _lastDisplayedRatio; }

  // Callbacks.
  void BackgroundChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void BeginViewpointChangeCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void EndViewpointChangeCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void ViewpointModifiedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void SettingsChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OptionsHeaderClosedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void SnapHeaderCheckedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void ShadeHeaderCheckedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void WireHeaderCheckedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void VisibilityHeaderCheckedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void ViewerDestroyedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);

  static constexpr int kHeaderCount = 28;
  // The header names in table order; the 28th is followed only while PWT_COLOR_ROLE is set.
  static const char* const kHeaderNames[kHeaderCount];
  QORCommandHeader* GetTableHeader(int index) const {
    return index >= 0 && index < kHeaderCount ? _headers[index] : nullptr;
  }

 protected:
  ~QOR3DAppVNavBarWidget() override;

 private:
  // The camera list stands in the camera panel, under the panel's buttons, in whichever look the
  // bar has now.
  void ShowCameraListInItsPanel();
  // The template child of that name, down-cast; null when missing.
  template <class T>
  T* Child(const char* name) const;
  // The template name of sender (its element name), else its command name.
  QORString NameOf(QORBaseUnknown* sender) const;
  // Raises a new QORSYPEventArgs on event from this widget ("Dispatch(pArgs)" when refused).
  void Raise(QORSYPEvent* event);
  QOR3DAppCameraListSubWidget* CameraListWidget() const;
  void ApplyTrianglesRule();
  void BindParm(const QORIZulParm_var& parm, const char* widgetName, QORVidCtl*& widget);
  void SetRangeAndStep(const QORIZulParm_var& parm, double lower, int lowerFlag, double upper, int upperFlag,
                       double step);
  int HeaderIndex(QORCallbackManager* publisher, int first, int last) const;
  // Drops the subscriptions on the viewer, its viz viewer and its viewpoint, and the viewpoint.
  void DropViewerSubscriptions();

  // Property members.
  int _StretchViewActionState = 1;
  int _GearCheckState = 0, _CameraCheckState = 0, _ZoomToScaleLockedFlag = 0, _StepModeFlag = 0;
  int _SelectionFilterFlag = 0, _ManipulatorFlag = 0, _BoundarySnapFlag = 0;
  int _Instances = 0, _RelevantPointsEnabled = 0, _IntersectionEnabled = 0, _ViewIntersectionEnabled = 0;
  int _WireframeChkState = 0, _IsolinesChkState = 0, _SilhouettesChkState = 0, _TrianglesChkState = 0;
  int _CurveColorChkState = 0, _SurfaceColorChkState = 0, _ColorRolesChkState = 0, _ShadeChkState = 0;
  int _ShadeDefaultChkState = 0, _ShadeMaterialChkState = 0, _MaterialGlossyChkState = 0;
  int _MaterialChromaChkState = 0, _MaterialSatinatedChkState = 0, _MaterialPlasterChkState = 0;
  int _MaterialInteriorChkState = 0, _MaterialExteriorChkState = 0, _MaterialClayChkState = 0;
  int _HighlightAnalysisChkState = 0, _PointVisibilityChkState = 0, _CurveVisibilityChkState = 0;
  int _SurfaceVisibilityChkState = 0, _ScanVisibilityChkState = 0, _PlaneVisibilityChkState = 0;
  int _CustomViewModeChkState = 0, _ViewModeChkState = 0;
  bool _backgroundIsLight = false, _prevCameraEnable = false, _nextCameraEnable = false, _cameraListEnable = false;
  QORUnicodeString _PerspectiveIcon{""}, _ZDepthBufferIcon{""}, _MirrorIcon{""}, _StretchViewIcon{""};
  QORUnicodeString _ZoomToScaleLineEditorText{"1.0"}, _MouseWarpIcon{""};
  QORUnicodeString _PointVisibilityIcon{""}, _CurveVisibilityIcon{""}, _SurfaceVisibilityIcon{""};
  QORUnicodeString _ScanVisibilityIcon{""}, _PlaneVisibilityIcon{""}, _WireIcon{""}, _ShadeIcon{""};
  QORVidColor _zoomToScaleColor;
  QOR3DAppCameraListSubWidget* _cameraList = nullptr;  // one reference, the widget's

  // View state.
  QOR3DAppMirrorType _mirrorType = QOR3DAppMirrorOriginal;
  int _projectionMode = 0;
  bool _zDepthBufferStatus = false;
  bool _wireActivity = false;

  // Attachment. The viewer and its viewpoint can die before the widget, which its owner keeps
  // until it ends the bar: both are followed weakly, and the viewer's subscriptions are dropped
  // when it announces its end.
  QORSysWeakRef<QORViewer> _viewer;
  QORSysWeakRef<QOR3DViewpoint> _viewpoint;
  QORCallback _viewerDestroyedCookie = 0;
  QORCallback _backgroundCookie = 0;
  QORCallback _viewpointModifiedCookie = 0;
  QORCallback _vizCookies[4] = {0, 0, 0, 0};
  QORCommandHeader* _optionsHeader = nullptr;
  QORCallback _optionsDeleteCookie = 0, _optionsCancelCookie = 0;
  QORCommandHeader* _headers[kHeaderCount] = {};
  QORCallback _headerCookies[kHeaderCount] = {};
  QOR3DAppVNavBarMouseEditor* _mouseEditor = nullptr;

  // Parameters and settings.
  QORIZulParm_var _mouseWarpParm, _translationParm, _rotationParm;
  QORVidCtl* _mouseWarpParmWidget = nullptr;
  QORVidCtl* _linearParmWidget = nullptr;
  QORVidCtl* _angularParmWidget = nullptr;
  QORCallback _settingsCookie = 0;
  bool _snapSettingsWrite = true;

  // Zoom-to-scale.
  double _lastDisplayedRatio = 1.0;
  double _lastFocusDistance = 0.0;
  QORVidColor _savedLineEditorColor;
  QORUnicodeString _validatedText{""};
  double _validatedRatio = 0.0;
  bool _editing = false;
};
