// QOR3DAppCtlVNavImpl: the navigation cube itself: its own viewpoint, its properties, its clicks, drags, work planes and lock modes.
#pragma once

#include "QOR3DAppColorManager.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppCtlVNav.h"
#include "QORMathDirection.h"
#include "QORMathPoint.h"
#include "QORMathPoint2Df.h"
#include "QORMathTransformation.h"
#include "QORShape.h"
#include "QORString.h"
#include "QORV3DCtl.h"
#include "QORV3DLay3DConstraints.h"
#include "QORV3DManipulationEventArgs.h"
#include "QORV3DMouseEventArgs.h"
#include "QORVar.h"
#include "QORVidColor.h"
#include "QORVidRGBA.h"
#include "QORWeakRef.h"
#include "QOR3DViewpoint.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <vector>

class QOR3DAppVNAVActivatedPlaneNotif;
class QOR3DAppVNavLockedToCurrentViewNotif;
class QOR3DAppVNavMouseEntryLeaveNotif;
class QORCallbackManager;
class QORSysSettingRepository;
class QORVidFraDialogBox;
class QORVidGPSquare;

// The cube is drawn through a viewpoint of its own that copies the orientation of the viewer's
// main viewpoint and is shifted so that the world origin, where the cube stands, appears in the
// viewer's upper right corner. Its style template ("QOR3DAppCtlVNavImpl.QORSYPStyle") draws it
// from the properties below and binds its sub-widgets' events to the handler methods.
//
// Every constructed cube is on one process-wide list (construction order) until it dies or its
// facade goes; work planes are applied to every cube of it. The three notifications are
// dispatched on the owner (the facade, or the cube itself when made without one) while it lives.
// Not part of the library's interface: exported for the module's tests and the navigation bar,
// which read the cube's state.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlVNavImpl : public QORV3DCtl {
  QOR_DECLARE_CLASS(QOR3DAppCtlVNavImpl)

 public:
  // Only for the introspection framework: a cube without viewer, reported.
  QOR3DAppCtlVNavImpl();
  QOR3DAppCtlVNavImpl(QORViewer* viewer, bool lowerPlacement, bool secondary, QORCallbackManager* owner);

  // Faces, as the face-release routine numbers them.
  enum Face { Front = 0, Back = 1, Top = 2, Bottom = 3, Left = 4, Right = 5 };

  // The live cubes, in construction order.
  static const std::vector<QOR3DAppCtlVNavImpl*>& GetLiveCubes();
  static double GetLockThreshold();
  static double GetLockThresholdCos();
  static double GetPlaneTolerance();

  // Attachment.
  void Init(QORViewer* viewer);
  void AttachToViewer();
  void DetachFromViewer();
  void TemplateDataUpdated() override;
  void DisconnectColors();
  // The host let the cube go: it takes no further part in the walks over the live cubes, even
  // while something still holds it.
  void LeaveLiveCubes();

  // State read by the facade, the host and the navigation bar.
  QORViewer* GetViewer() const { return _viewer.Peek(); }
  QOR3DViewpoint* GetCubeViewpoint() const { return _cubeViewpoint.Get(); }
  QOR3DViewpoint* GetMainViewpoint() const;
  bool IsSecondary() const { return _secondary; }
  double GetScale() const { return _scale; }
  int GetDragState() const { return _dragState; }
  QOR3DAppCtlVNav::LockMode GetLockMode() const { return static_cast<QOR3DAppCtlVNav::LockMode>(_lockMode); }
  QORMathDirection GetLockReference() const { return _lockReference; }
  int GetSlidingMode() const { return _slidingMode; }
  bool GetRotateAboutCentre() const { return _rotateAboutCentre; }
  bool IsSized() const { return _sized; }
  bool IsClickArmed() const { return _clickArmed; }
  // Slot 0 or 1: whether the side handle is shown and along which world axis (-1 none).
  bool IsSideHandleShown(int slot) const { return slot >= 0 && slot < 2 && _sideHandleSlots[slot].shown; }
  int GetSideHandleAxis(int slot) const { return slot >= 0 && slot < 2 ? _sideHandleSlots[slot].axis : -1; }
  QORBaseUnknown* GetSideHandle(int index) const { return index >= 0 && index < 4 ? _sideHandles[index] : nullptr; }
  QOR3DAppVNAVActivatedPlaneNotif* GetPlaneActivationNotification() const { return _planeActivationNotif; }
  QOR3DAppVNavLockedToCurrentViewNotif* GetLockedToCurrentViewNotification() const { return _lockedToCurrentViewNotif; }
  QOR3DAppVNavMouseEntryLeaveNotif* GetEntryLeaveNotification() const { return _entryLeaveNotif; }
  QORVidFraDialogBox* GetLockDialog() const { return _lockDialog; }
  QORVidGPSquare* GetLockIcon() const { return _lockIcon; }

  // Lock modes.
  void ToggleLockMode(bool rotationLock);
  void UpdateLockDisplay();
  void CreateLockDialog();

  // Placement (mode 0 the cube, 1 the lock dialog): distances of the centre from the right and
  // upper edges of the graphic area, in support units.
  void ComputePlacement(int mode, double& x, double& y) const;
  void UpdateCubeViewpoint();
  void PlaceLockDialog();

  // View tracking.
  int ComputeQuarter() const;
  void UpdateQuarter();
  void UpdateSideHandles();
  // Background red, green, blue, or null.
  void UpdateColors(const float* background);
  static void HalveAlpha(QORVidRGBA& colour);

  // Target of a face click: sliding mode 0 gives the sight only, 1 and 2 the whole frame.
  QORMathDirection ComputeTargetSight(int face, int quarter, const QORMathDirection& up) const;
  void ComputeTargetFrame(int face, int quarter, const QORMathDirection& up, QORMathDirection& sight,
                          QORMathDirection& targetUp, bool& flip) const;
  void HandleFaceRelease(QORV3DMouseEventArgs* args, int face);

  // Callbacks.
  void OnViewpointModified(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnUsableAreaChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnViewerUpdate(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnMainViewpointChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnBackgroundChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnViewerDestroyed(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnSettingsUpdated(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);

  // The same operations under the names the navigation bar's side knows them by.
  void ReadNavigationSettings() { OnSettingsUpdated(nullptr, nullptr, nullptr, nullptr, 0); }
  void OnMainViewpointModified() { OnViewpointModified(nullptr, nullptr, nullptr, nullptr, 0); }
  void UpdateOwnViewpoint() { UpdateCubeViewpoint(); }
  void UpdatePosition(int mode, double& x, double& y) const { ComputePlacement(mode, x, y); }
  void UpdateDialogPosition() { PlaceLockDialog(); }

  // Handler methods bound by name.
  void HandlePress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleVPPress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleBeginVPDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleVPRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleReleaseSideHandle(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleFrontFaceRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleBackFaceRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleTopFaceRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleBottomFaceRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleLeftFaceRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleRightFaceRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleBeginDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleBeginBGDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleBeginSideDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleRotate(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args);
  void HandleEntry(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleLeave(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  void HandleMoveOver(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);

  // Properties.
  QORVidColor GetBordersColor() const { return _bordersColor; }
  void SetBordersColor(const QORVidColor& c) { SetColor(_bordersColor, c, "BordersColor"); }
  QORVidColor GetSideHandleColor1() const { return _sideHandleColor1; }
  void SetSideHandleColor1(const QORVidColor& c) { SetColor(_sideHandleColor1, c, "SideHandleColor1"); }
  QORVidColor GetSideHandleColor2() const { return _sideHandleColor2; }
  void SetSideHandleColor2(const QORVidColor& c) { SetColor(_sideHandleColor2, c, "SideHandleColor2"); }
  void SetSideHandleColor(const QORVidColor& c, int slot);
  QORVidColor GetXDirectionColor() const { return _xDirectionColor; }
  void SetXDirectionColor(const QORVidColor& c) { SetColor(_xDirectionColor, c, "XDirectionColor"); }
  QORVidColor GetYDirectionColor() const { return _yDirectionColor; }
  void SetYDirectionColor(const QORVidColor& c) { SetColor(_yDirectionColor, c, "YDirectionColor"); }
  QORVidColor GetZDirectionColor() const { return _zDirectionColor; }
  void SetZDirectionColor(const QORVidColor& c) { SetColor(_zDirectionColor, c, "ZDirectionColor"); }
  QORVidColor GetXDirectionColorHalfAlpha() const { return _xDirectionColorHalfAlpha; }
  void SetXDirectionColorHalfAlpha(const QORVidColor& c) {
    SetColor(_xDirectionColorHalfAlpha, c, "XDirectionColorHalfAlpha");
  }
  QORVidColor GetYDirectionColorHalfAlpha() const { return _yDirectionColorHalfAlpha; }
  void SetYDirectionColorHalfAlpha(const QORVidColor& c) {
    SetColor(_yDirectionColorHalfAlpha, c, "YDirectionColorHalfAlpha");
  }
  QORVidColor GetZDirectionColorHalfAlpha() const { return _zDirectionColorHalfAlpha; }
  void SetZDirectionColorHalfAlpha(const QORVidColor& c) {
    SetColor(_zDirectionColorHalfAlpha, c, "ZDirectionColorHalfAlpha");
  }
  QORVidColor GetViewAlignedColor() const { return _viewAlignedColor; }
  void SetViewAlignedColor(const QORVidColor& c) { SetColor(_viewAlignedColor, c, "ViewAlignedColor"); }

  QORV3DLay3DConstraints GetScreenPlaneConstraints() const;
  QORV3DLay3DConstraints GetSideHandleConstraints(bool positive, int index) const;
  QORV3DLay3DConstraints GetPositiveSideHandleConstraints1() const { return GetSideHandleConstraints(true, 0); }
  QORV3DLay3DConstraints GetPositiveSideHandleConstraints2() const { return GetSideHandleConstraints(true, 1); }
  QORV3DLay3DConstraints GetNegativeSideHandleConstraints1() const { return GetSideHandleConstraints(false, 0); }
  QORV3DLay3DConstraints GetNegativeSideHandleConstraints2() const { return GetSideHandleConstraints(false, 1); }

  int GetCurrentWorkPlane() const { return _currentWorkPlane; }
  void SetCurrentWorkPlane(const int& plane);
  int GetQuarter() const { return _quarter; }
  void SetQuarter(const int& quarter);

  bool GetDisplayBackgrounds() const { return _displayBackgrounds; }
  void SetDisplayBackgrounds(const bool& on) { SetFlag(_displayBackgrounds, on, "DisplayBackgrounds"); }
  bool GetDisplayFaces() const { return _displayFaces; }
  bool GetDisplayEdgesAndTriangles() const { return _displayEdgesAndTriangles; }
  bool GetDisplayNeedles() const { return _displayNeedles; }
  bool GetDisplayNeedleLabels() const { return _displayNeedleLabels; }
  bool GetDisplaySideHandles1() const { return _displaySideHandles1; }
  void SetDisplaySideHandles1(const bool& on) { SetFlag(_displaySideHandles1, on, "DisplaySideHandles1"); }
  bool GetDisplaySideHandles2() const { return _displaySideHandles2; }
  void SetDisplaySideHandles2(const bool& on) { SetFlag(_displaySideHandles2, on, "DisplaySideHandles2"); }

#define QOR3DAPP_VNAV_TEXTURE_(Name, field)                                  \
  QORUnicodeString Get##Name() const { return field; }                       \
  void Set##Name(const QORUnicodeString& value) { SetText(field, value, #Name); }
  QOR3DAPP_VNAV_TEXTURE_(FrontTexture, _frontTexture)
  QOR3DAPP_VNAV_TEXTURE_(FrontHaloTexture, _frontHaloTexture)
  QOR3DAPP_VNAV_TEXTURE_(FrontHaloTexturePlane, _frontHaloTexturePlane)
  QOR3DAPP_VNAV_TEXTURE_(TopTexture, _topTexture)
  QOR3DAPP_VNAV_TEXTURE_(TopHaloTexture, _topHaloTexture)
  QOR3DAPP_VNAV_TEXTURE_(TopHaloTexturePlane, _topHaloTexturePlane)
  QOR3DAPP_VNAV_TEXTURE_(LeftTexture, _leftTexture)
  QOR3DAPP_VNAV_TEXTURE_(LeftHaloTexture, _leftHaloTexture)
  QOR3DAPP_VNAV_TEXTURE_(LeftHaloTexturePlane, _leftHaloTexturePlane)
  QOR3DAPP_VNAV_TEXTURE_(LockTexture, _lockTexture)
  QOR3DAPP_VNAV_TEXTURE_(NeedleLabelX, _needleLabelX)
  QOR3DAPP_VNAV_TEXTURE_(NeedleLabelY, _needleLabelY)
  QOR3DAPP_VNAV_TEXTURE_(NeedleLabelZ, _needleLabelZ)
#undef QOR3DAPP_VNAV_TEXTURE_

  void UpdatePlaneHalo(int quarter);
  void UpdateNeedleLabels(int quarter, bool force);
  // X, Y, Z rings of the needle labels for a quarter.
  void ComputeAxisRings(int quarter, bool rings[3]) const;
  void ClearProperties();

 protected:
  ~QOR3DAppCtlVNavImpl() override;

 private:
  void SetColor(QORVidColor& field, const QORVidColor& value, const char* property);
  void SetFlag(bool& field, bool value, const char* property);
  void SetText(QORUnicodeString& field, const QORUnicodeString& value, const char* property);
  void SetText(QORUnicodeString& field, const char* value, const char* property);
  void Announce(const char* property);
  void AnnounceConstraints();
  void LeaveReport();
  void EndDrag();
  void BeginManipulation();
  void RecordDragStart(QORV3DMouseEventArgs* args);
  // Gives the faces, the backgrounds and the ring the shapes the pointer grabs them by.
  void ShapeGrabAreas();
  // The ring turns about the main sight, whatever the view.
  void FollowSightWithRing();
  void DispatchLockNotification();
  // Dispatches on the owner while it lives.
  void DispatchOnOwner(QORNotification* notification);
  // The main viewpoint found on the viewer: its main viewpoint when 3D, else its main 3D one.
  QOR3DViewpoint* FindMainViewpoint() const;
  void WatchMainViewpoint(QOR3DViewpoint* viewpoint);
  void UnwatchMainViewpoint();
  void DetachFrom(QORViewer* viewer);
  void RemoveViewerSubscriptions();
  QORCallbackManager* GetVizCallbackManager() const;
  // Carries a view centre about the shared rotation centre when the cube turns about it.
  QORMathPoint CarryCentre(const QORMathPoint& centre, const QORMathVector& right, const QORMathVector& up,
                           const QORMathVector& sight, const QORMathVector& newSight,
                           const QORMathVector& newUp) const;
  void ApplyView(QOR3DViewpoint* viewpoint, const QORMathVector& sight, const QORMathVector& up,
                 const QORMathPoint& origin);
  void SetLayoutTransformation(const QORMathTransformation& transformation);

  QORUnicodeString _frontTexture{""}, _frontHaloTexture{""}, _frontHaloTexturePlane{""};
  QORUnicodeString _topTexture{""}, _topHaloTexture{""}, _topHaloTexturePlane{""};
  QORUnicodeString _leftTexture{""}, _leftHaloTexture{""}, _leftHaloTexturePlane{""};
  QORUnicodeString _lockTexture{""}, _needleLabelX{""}, _needleLabelY{""}, _needleLabelZ{""};
  bool _displayBackgrounds = false, _displayEdgesAndTriangles = false, _displayFaces = false, _displayNeedles = false,
       _displayNeedleLabels = false, _displaySideHandles1 = false, _displaySideHandles2 = false;
  QORVidColor _bordersColor, _sideHandleColor1, _sideHandleColor2, _xDirectionColor, _yDirectionColor,
      _zDirectionColor, _xDirectionColorHalfAlpha, _yDirectionColorHalfAlpha, _zDirectionColorHalfAlpha,
      _viewAlignedColor;
  bool _lowerPlacement = false;
  bool _secondary = false;
  // The viewer is followed weakly: after it died the cube must not reach it again.
  QORSysWeakRef<QORViewer> _viewer;
  bool _attached = false;  // Init gave a viewer once
  QORSysWeakRef<QORVizViewer> _vizViewer;
  float _graphicSize[2] = {0.0f, 0.0f};
  bool _sized = false;
  QORSmartPtr<QOR3DViewpoint> _cubeViewpoint;
  QORSysWeakRef<QOR3DViewpoint> _mainViewpoint;
  QORCallback _viewpointModifiedCookie = 0, _usableAreaCookie = 0, _viewerUpdateCookie = 0,
              _mainViewpointChangedCookie = 0, _viewerDestroyedCookie = 0, _backgroundCookie = 0;
  QORCallback _settingsCookie = 0;
  QORSysSettingRepository* _settingsRepository = nullptr;
  int _currentWorkPlane = 0;
  int _quarter = 14;
  bool _xRing = false, _yRing = false, _zRing = false;
  QOR3DAppVNAVActivatedPlaneNotif* _planeActivationNotif = nullptr;
  QOR3DAppVNavLockedToCurrentViewNotif* _lockedToCurrentViewNotif = nullptr;
  QOR3DAppVNavMouseEntryLeaveNotif* _entryLeaveNotif = nullptr;
  int _dragState = 0;
  double _scale = 1.0;
  int _slidingMode = 0;
  bool _rotateAboutCentre = false;
  QORMathTransformation _dragTransformation;
  QORMathPoint2Df _dragStartMouse{0.0f, 0.0f};
  QORMathDirection _dragStartRight, _dragStartUp, _dragStartSight;
  QORMathPoint _dragStartTarget;
  double _dragStartDistance = 0.0;
  int _lockMode = 0;
  bool _ringDrag = false;
  bool _clickArmed = true;
  QORVidFraDialogBox* _lockDialog = nullptr;
  QORVidGPSquare* _lockIcon = nullptr;
  QORMathDirection _lockReference;
  bool _pointerInside = false;
  QOR3DAppColorManager _colorManager;
  // The facade is the host's and may die first.
  QORSysWeakRef<QORCallbackManager> _owner;
  QORBaseUnknown* _sideHandles[4] = {nullptr, nullptr, nullptr, nullptr};
  struct SideHandleSlot {
    bool shown = false;
    int axis = -1;
  };
  SideHandleSlot _sideHandleSlots[2];
  bool _workPlanePropagated = false;
  bool _listed = false;
  // Where the needles' and labels' shapes are made over at each step, its storage kept.
  QORShape _needleShape;
};
