// The navigation cube: construction and the live-cube list, attachment to its viewer, view tracking, properties, placement and appearance.
#include "QOR3DAppCtlVNavImpl.h"

#include "QOR3DAppColorFactory.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppVNAVActivatedPlaneNotif.h"
#include "QOR3DAppVNavLockedToCurrentViewNotif.h"
#include "QOR3DAppVNavMouseEntryLeaveNotif.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DAppViewSwitchCmdAnimationData.h"
#include "QOR3DAppViewpointData.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORDispatchCallbacks.h"
#include "QORMathConstants.h"
#include "QORMathLine.h"
#include "QORMathVector2Df.h"
#include "QORMathPlane.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSysSettingRepository.h"
#include "QORTolerance.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORShape.h"
#include "QORSupport.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DGPEmbeddedVid.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DWidgetPicking.h"
#include "QORVidCtl.h"
#include "QORVidFraBoxProperties.h"
#include "QORVidFraLayoutData.h"
#include "QORVidFraDialogBox.h"
#include "QORVidGPSquare.h"
#include "QORVidLaySideAttachConstraints.h"
#include "QORVidSystemServices.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <cmath>
#include <new>

// Draws a small cube that mirrors the main view and turns clicks and drags on it into changes of
// that view. The cube has a viewpoint of its own, placed in a corner of the same viewer and given
// the main sight and up whenever the main viewpoint changes. During a drag that copying stops: the
// cube turns through its layout transformation while the main view turns the opposite way, and the
// end of the drag brings the two together again. A press arms the release that follows, and locks
// or other gestures disarm it. Live cubes share a list, through which a work plane change spreads.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlVNavImpl, QORV3DCtl)

namespace {
// The list holds plain pointers and keeps no cube alive: a cube adds itself in its constructor and
// has to leave before it dies. As a function's static, it is made at first use.
std::vector<QOR3DAppCtlVNavImpl*>& LiveCubes() {
  static std::vector<QOR3DAppCtlVNavImpl*> cubes;
  return cubes;
}

// A walk over the cubes runs host callbacks that may let any cube go: each cube is held for the
// walk, and one that left the list meanwhile is passed over.
std::vector<QORSmartPtr<QOR3DAppCtlVNavImpl>> HoldLiveCubes() {
  return std::vector<QORSmartPtr<QOR3DAppCtlVNavImpl>>(LiveCubes().begin(), LiveCubes().end());
}
// Compares addresses only, so it may be asked about a cube that has left the list.
bool IsLive(const QOR3DAppCtlVNavImpl* cube) { return std::ranges::find(LiveCubes(), cube) != LiveCubes().end(); }

// Set in this order: the threshold first, its cosine from it.
const double g_lockThreshold = QORDegreeToRadian * (1.0 / 72.0);
// About 1 - 2.9e-8, for an angle of 1/72 degree. A component of a unit vector at least this large
// in absolute value means the vector lies along that axis within the threshold.
const double g_lockThresholdCos = std::cos(g_lockThreshold);
// How far an axis may lean out of the screen plane and still get its pair of side handles.
const double g_planeTolerance = 5.0 * QORDegreeToRadian;

// The cube's bounding sphere on screen; the needles are laid this far behind the centre and the
// side handles this far in front of it.
constexpr double kCubeRadiusMM = 32.0;
// Screen millimetres of one pixel of the cube's design drawing (side-handle placement).
constexpr double kSideHandleMMPerDesignPixel = 20.0 / 547.59;
}  // namespace

const std::vector<QOR3DAppCtlVNavImpl*>& QOR3DAppCtlVNavImpl::GetLiveCubes() { return LiveCubes(); }
double QOR3DAppCtlVNavImpl::GetLockThreshold() { return g_lockThreshold; }
double QOR3DAppCtlVNavImpl::GetLockThresholdCos() { return g_lockThresholdCos; }
double QOR3DAppCtlVNavImpl::GetPlaneTolerance() { return g_planeTolerance; }

// Construction and destruction.

QOR3DAppCtlVNavImpl::QOR3DAppCtlVNavImpl() : QORV3DCtl() {
  _owner.Set(this);
  Check_TRUE_Failed__("FALSE",
                      "VNav has to be launched with the parameterized constructor. Default constructor only required "
                      "for SYP.",
                      __FILE__, __LINE__);
}

QOR3DAppCtlVNavImpl::QOR3DAppCtlVNavImpl(QORViewer* viewer, bool lowerPlacement, bool secondary,
                                         QORCallbackManager* owner)
    : QORV3DCtl(), _lowerPlacement(lowerPlacement), _secondary(secondary) {
  // The repository is only fetched here; Init subscribes to it, so it has to be known before Init
  // runs.
  _settingsRepository = QOR3DAppVNavSettings::GetRepository();
  // Must come before this cube joins the list, so that back() is another cube. A secondary cube
  // starts on the plane the latest live cube shows, and being secondary it does not pass the plane
  // on.
  if (_secondary && !LiveCubes().empty()) SetCurrentWorkPlane(LiveCubes().back()->_currentWorkPlane);
  LiveCubes().push_back(this);
  _listed = true;
  // Without a facade the cube dispatches its notifications on itself.
  _owner.Set(owner ? owner : this);
  // Applied once the template is loaded: the bounding radius becomes 32 * 0.4 = 12.8 mm.
  if (_secondary) _scale = 0.4;
  _planeActivationNotif = new (std::nothrow) QOR3DAppVNAVActivatedPlaneNotif();
  _lockedToCurrentViewNotif = new (std::nothrow) QOR3DAppVNavLockedToCurrentViewNotif();
  _entryLeaveNotif = new (std::nothrow) QOR3DAppVNavMouseEntryLeaveNotif();
  _slidingMode = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SlidingMode);
  _rotateAboutCentre = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::NavigationMode) == 1;
  QORV3DLay3DConstraints constraints = GetLay3DConstraints();
  constraints.SetBoundingSphereRadiusInMM(static_cast<float>(kCubeRadiusMM));
  SetLay3DConstraints(constraints);
  SetVisibleFlag(1);
  Init(viewer);
  if (GetMainViewpoint()) SetQuarter(ComputeQuarter());
}

// The cube leaves the list first, so that no walk finds it half torn down. The viewer is detached
// while its pointer is still set, because the detaching reads it to take the cube's viewpoint out.
// The owner goes last.
QOR3DAppCtlVNavImpl::~QOR3DAppCtlVNavImpl() {
  LeaveLiveCubes();
  DetachFromViewer();
  SetViewpoint(nullptr);
  _cubeViewpoint = nullptr;
  _viewer.Reset();
  _vizViewer.Reset();
  if (_settingsCookie) RemoveCallback(_settingsCookie);
  _settingsCookie = 0;
  _settingsRepository = nullptr;
  // The notifications are handed over for deletion at the end of the transaction instead of being
  // deleted here, since one of them may be in the middle of a dispatch.
  if (_planeActivationNotif) QORCleaner::DeleteOnTransactionEnd(_planeActivationNotif);
  if (_lockedToCurrentViewNotif) QORCleaner::DeleteOnTransactionEnd(_lockedToCurrentViewNotif);
  if (_entryLeaveNotif) QORCleaner::DeleteOnTransactionEnd(_entryLeaveNotif);
  _planeActivationNotif = nullptr;
  _lockedToCurrentViewNotif = nullptr;
  _entryLeaveNotif = nullptr;
  if (_lockDialog) {
    // Hidden at once because its destruction is delayed; otherwise the lock icon would stay on
    // screen until then.
    _lockDialog->SetVisibility(0);
    _lockDialog->RequestDelayedDestruction();
  }
  _lockDialog = nullptr;
  if (_lockIcon) _lockIcon->Release();
  _lockIcon = nullptr;
  _owner.Reset();
}

// The flag makes a second call do nothing: the facade calls this before it releases the cube, and
// the destructor calls it again.
void QOR3DAppCtlVNavImpl::LeaveLiveCubes() {
  if (_listed) std::erase(LiveCubes(), this);
  _listed = false;
}

void QOR3DAppCtlVNavImpl::DispatchOnOwner(QORNotification* notification) {
  // Held for the dispatch: the facade is the host's, which may let it go from a callback.
  QORSmartPtr<QORCallbackManager> owner = QORSmartPtr<QORCallbackManager>::Adopt(_owner.Get());
  // A null notification is skipped, so callers can pass one whose allocation failed.
  if (owner && notification) DispatchCallbacks(owner.Get(), notification);
}

void QOR3DAppCtlVNavImpl::DisconnectColors() { _colorManager.DisconnectAllSypProperties(); }

// Announcements and the common form of the setters.

void QOR3DAppCtlVNavImpl::Announce(const char* property) { QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, property); }

// The setters compare before they store, so a bound template is told only of real changes; the
// view tracking sets the same values at nearly every step of a drag.
void QOR3DAppCtlVNavImpl::SetColor(QORVidColor& field, const QORVidColor& value, const char* property) {
  if (field == value) return;
  field = value;
  Announce(property);
}

void QOR3DAppCtlVNavImpl::SetFlag(bool& field, bool value, const char* property) {
  if (field == value) return;
  field = value;
  Announce(property);
}

void QOR3DAppCtlVNavImpl::SetText(QORUnicodeString& field, const QORUnicodeString& value, const char* property) {
  if (field == value) return;
  field = value;
  Announce(property);
}

// Compares the plain text with the stored string and makes a new string only when they differ.
void QOR3DAppCtlVNavImpl::SetText(QORUnicodeString& field, const char* value, const char* property) {
  if (field == value) return;
  field = QORUnicodeString(value);
  Announce(property);
}

// Slot 0 is the first pair of side handles; any other value means the second.
void QOR3DAppCtlVNavImpl::SetSideHandleColor(const QORVidColor& c, int slot) {
  if (slot == 0)
    SetSideHandleColor1(c);
  else
    SetSideHandleColor2(c);
}

// Whole-number division, so an opaque 255 becomes 127. UpdateColors passes it as the modifier of
// the half-alpha colours.
void QOR3DAppCtlVNavImpl::HalveAlpha(QORVidRGBA& colour) { colour.SetAlpha(static_cast<uint8_t>(colour.GetAlpha() / 2)); }

// Writes the fields directly and announces nothing. Init calls it before it sets the starting
// values, so that those values differ from the stored ones and are announced by the setters.
void QOR3DAppCtlVNavImpl::ClearProperties() {
  for (QORUnicodeString* s : {&_frontTexture, &_frontHaloTexture, &_frontHaloTexturePlane, &_topTexture,
                              &_topHaloTexture, &_topHaloTexturePlane, &_leftTexture, &_leftHaloTexture,
                              &_leftHaloTexturePlane, &_lockTexture, &_needleLabelX, &_needleLabelY, &_needleLabelZ})
    *s = QORUnicodeString("");
  for (bool* b : {&_displayBackgrounds, &_displayEdgesAndTriangles, &_displayFaces, &_displayNeedles,
                  &_displayNeedleLabels, &_displaySideHandles1, &_displaySideHandles2})
    *b = false;
}

// Work plane and quarter.

void QOR3DAppCtlVNavImpl::SetCurrentWorkPlane(const int& plane) {
  // Also ends the exchange between cubes: one that already has the plane returns here.
  if (plane == _currentWorkPlane) return;
  _currentWorkPlane = plane;
  Announce("CurrentWorkPlane");
  // Only the plane has changed, so the halo is chosen for the quarter already stored.
  UpdatePlaneHalo(_quarter);
  // A secondary cube follows the others but does not pass its own plane on.
  if (_secondary || _workPlanePropagated) return;
  _workPlanePropagated = true;
  for (const QORSmartPtr<QOR3DAppCtlVNavImpl>& cube : HoldLiveCubes())
    if (cube.Get() != this && IsLive(cube.Get())) cube->SetCurrentWorkPlane(plane);
}

void QOR3DAppCtlVNavImpl::SetQuarter(const int& quarter) {
  // The halo and the needle labels are brought up to date even when the quarter stays the same:
  // turning the view about its sight keeps the quarter but changes up and right, which decide the
  // rings around the labels.
  UpdatePlaneHalo(quarter);
  UpdateNeedleLabels(quarter, false);
  if (quarter == _quarter) return;
  _quarter = quarter;
  Announce("Quarter");
}

void QOR3DAppCtlVNavImpl::UpdatePlaneHalo(int quarter) {
  // Asked at every step of a drag or an animation: the name is compared before it is made.
  switch (_currentWorkPlane) {
    // Plane 1 is normal to Z, so it is seen square on in quarters 12 and 13 and then takes the
    // "View" texture. The two cases below do the same with the quarters of X and Y.
    case 1:
      SetText(_topHaloTexturePlane,
              quarter == 12 || quarter == 13 ? "QOR3DApp_TopFaceHaloTextureCurPlaneView.png"
                                             : "QOR3DApp_TopFaceHaloTextureCurPlane.png",
              "TopHaloTexturePlane");
      break;
    case 2:
      SetText(_leftHaloTexturePlane,
              quarter == 8 || quarter == 9 ? "QOR3DApp_LeftFaceHaloTextureCurPlaneView.png"
                                           : "QOR3DApp_LeftFaceHaloTextureCurPlane.png",
              "LeftHaloTexturePlane");
      break;
    case 3:
      SetText(_frontHaloTexturePlane,
              quarter == 10 || quarter == 11 ? "QOR3DApp_FrontFaceHaloTextureCurPlaneView.png"
                                             : "QOR3DApp_FrontFaceHaloTextureCurPlane.png",
              "FrontHaloTexturePlane");
      break;
    // With no current plane there is no halo to choose, and the stored names stay as they are.
    default:
      break;
  }
}

void QOR3DAppCtlVNavImpl::ComputeAxisRings(int quarter, bool rings[3]) const {
  // Cleared first, so a caller gets three plain labels when there is no viewpoint or when the
  // quarter is 14.
  rings[0] = rings[1] = rings[2] = false;
  QOR3DViewpoint* main = GetMainViewpoint();
  if (!main) return;
  const QORMathVector up = main->GetUpDirection().GetValue();
  const QORMathVector right = main->GetRightDirection().GetValue();
  const double c = g_lockThresholdCos;
  bool upAligned = false;
  for (int i = 0; i < 3; ++i) upAligned = upAligned || std::fabs(up[i]) >= c;
  if (quarter >= 0 && quarter <= 7) {
    // In an oblique view at most one axis is ringed: the first one that up or right runs along.
    // With up along Z and right along none of the axes, only Z gets its ring.
    for (int i = 0; i < 3; ++i)
      if (std::fabs(up[i]) >= c || std::fabs(right[i]) >= c) {
        rings[i] = true;
        break;
      }
  } else if (quarter >= 8 && quarter <= 13) {
    // Two quarters belong to each axis: 8 and 9 give 0 for X, 10 and 11 give 1 for Y, 12 and 13
    // give 2 for Z. The axis looked along is ringed, and once up is on an axis too the view is
    // square to all three, so all are ringed.
    const int axis = (quarter - 8) / 2;
    rings[axis] = true;
    if (upAligned)
      for (int i = 0; i < 3; ++i) rings[i] = true;
  }
}

// Gives each needle label the texture with or without a ring. Only labels whose state changed are
// set, unless force is given, as Init does after emptying the label names: the stored states alone
// could not tell that the names are gone.
void QOR3DAppCtlVNavImpl::UpdateNeedleLabels(int quarter, bool force) {
  bool rings[3];
  ComputeAxisRings(quarter, rings);
  bool* stored[3] = {&_xRing, &_yRing, &_zRing};
  static const char* const withRing[3] = {"QOR3DApp_VNav_XRing.png", "QOR3DApp_VNav_YRing.png",
                                          "QOR3DApp_VNav_ZRing.png"};
  static const char* const without[3] = {"QOR3DApp_VNav_X.png", "QOR3DApp_VNav_Y.png", "QOR3DApp_VNav_Z.png"};
  for (int i = 0; i < 3; ++i) {
    if (rings[i] == *stored[i] && !force) continue;
    *stored[i] = rings[i];
    const QORUnicodeString texture(rings[i] ? withRing[i] : without[i]);
    if (i == 0)
      SetNeedleLabelX(texture);
    else if (i == 1)
      SetNeedleLabelY(texture);
    else
      SetNeedleLabelZ(texture);
  }
}

int QOR3DAppCtlVNavImpl::ComputeQuarter() const {
  QOR3DViewpoint* main = GetMainViewpoint();
  if (!main) return _quarter;
  // The direction from the target to the eye, so quarter 8 is the view from +X with the sight
  // along -X.
  const QORMathVector d = -QORMathVector(main->GetSightDirection().GetValue());
  // About 2.9e-8: a component this close to 1 or -1 puts the direction within 1/72 degree of the
  // axis.
  const double e = 1.0 - g_lockThresholdCos;
  if (std::fabs(d.GetX() - 1.0) <= e) return 8;
  if (std::fabs(d.GetX() + 1.0) <= e) return 9;
  if (std::fabs(d.GetY() - 1.0) <= e) return 10;
  if (std::fabs(d.GetY() + 1.0) <= e) return 11;
  if (std::fabs(d.GetZ() - 1.0) <= e) return 12;
  if (std::fabs(d.GetZ() + 1.0) <= e) return 13;
  // No axis matched, so the octant of the eye is numbered 0 to 7, with 4 for negative x, 2 for
  // negative y and 1 for negative z. A sight along (1, -1, 1) puts the eye towards (-1, 1, -1) and
  // gives 4 + 0 + 1 = 5. A component within e below zero counts as positive, so rounding does not
  // change the octant.
  return 4 * (d.GetX() < -e ? 1 : 0) + 2 * (d.GetY() < -e ? 1 : 0) + (d.GetZ() < -e ? 1 : 0);
}

void QOR3DAppCtlVNavImpl::UpdateQuarter() {
  if (!GetMainViewpoint()) return;
  SetQuarter(ComputeQuarter());
}

// Side handles and colours.

void QOR3DAppCtlVNavImpl::UpdateSideHandles() {
  // The slots are chosen afresh at each call. The constraints of the side handles and the release
  // on one of them both read which axis a slot holds, so this has to run before the constraints
  // are announced.
  _sideHandleSlots[0] = SideHandleSlot();
  _sideHandleSlots[1] = SideHandleSlot();
  QOR3DViewpoint* main = GetMainViewpoint();
  const QORMathVector s = main ? QORMathVector(main->GetSightDirection().GetValue()) : QORMathVector(1, 0, 0);
  const bool alongAxis = std::fabs(s.GetX()) >= g_lockThresholdCos || std::fabs(s.GetY()) >= g_lockThresholdCos ||
                         std::fabs(s.GetZ()) >= g_lockThresholdCos;
  // Looking straight along an axis, the view gets no side handles.
  if (!alongAxis) {
    // The cosine of 85 degrees, about 0.087. An axis whose component along the sight is smaller
    // lies within 5 degrees of the screen plane, so the faces at its two ends are seen nearly edge
    // on and are hard to click; those are the axes given handles.
    const double limit = std::cos(QORPI / 2.0 - g_planeTolerance);
    const QORVidColor direction[3] = {_xDirectionColor, _yDirectionColor, _zDirectionColor};
    int used = 0;
    for (int axis = 0; axis < 3 && used < 2; ++axis) {
      // With the sight (0.6, 0.8, 0) X and Y are passed over and Z, at 0, takes slot 0; slot 1
      // stays hidden. The slots fill in x, y, z order, and the colour follows the axis rather than
      // the slot.
      if (std::fabs(s[axis]) >= limit) continue;
      _sideHandleSlots[used].shown = true;
      _sideHandleSlots[used].axis = axis;
      SetSideHandleColor(direction[axis], used);
      ++used;
    }
  }
  SetDisplaySideHandles1(_sideHandleSlots[0].shown);
  SetDisplaySideHandles2(_sideHandleSlots[1].shown);
}

void QOR3DAppCtlVNavImpl::UpdateColors(const float* background) {
  // The layout constraints are read before the colours are connected and set again afterwards, so
  // that they leave this call as they were.
  const QORV3DLay3DConstraints constraints = GetLay3DConstraints();
  // A null background leaves the borders and face textures alone and renews only the colour
  // connections.
  if (background) {
    // Only the third component decides: a background of (0.2, 0.3, 0.6) takes the white textures,
    // one of (0.6, 0.3, 0.2) the others.
    if (background[2] > 0.5f) {
      SetBordersColor(QORVidColor(QORVidRGBA(255, 255, 255, 255)));
      SetFrontTexture(QORUnicodeString("QOR3DApp_FrontFaceTextureWhite.png"));
      SetLeftTexture(QORUnicodeString("QOR3DApp_LeftFaceTextureWhite.png"));
      SetTopTexture(QORUnicodeString("QOR3DApp_TopFaceTextureWhite.png"));
    } else {
      SetBordersColor(QORVidColor(QORVidRGBA(120, 120, 120, 255)));
      SetFrontTexture(QORUnicodeString("QOR3DApp_FrontFaceTexture.png"));
      SetLeftTexture(QORUnicodeString("QOR3DApp_LeftFaceTexture.png"));
      SetTopTexture(QORUnicodeString("QOR3DApp_TopFaceTexture.png"));
    }
  }
  QORISYPIntrospectable_var self(static_cast<QORBaseUnknown*>(this));
  const QOR3DAppColorModifier halve = &QOR3DAppCtlVNavImpl::HalveAlpha;
  // From here on the properties follow the application's colour roles. Each axis role feeds two
  // properties, one as it is and one at half alpha.
  _colorManager.ConnectSypProperty(self, "XDirectionColor",
                                   QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::FirstAxisDirectionColor));
  _colorManager.ConnectSypProperty(self, "YDirectionColor",
                                   QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::SecondAxisDirectionColor));
  _colorManager.ConnectSypProperty(self, "ZDirectionColor",
                                   QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ThirdAxisDirectionColor));
  _colorManager.ConnectSypProperty(
      self, "XDirectionColorHalfAlpha", QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::FirstAxisDirectionColor),
      halve);
  _colorManager.ConnectSypProperty(
      self, "YDirectionColorHalfAlpha", QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::SecondAxisDirectionColor),
      halve);
  _colorManager.ConnectSypProperty(
      self, "ZDirectionColorHalfAlpha", QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ThirdAxisDirectionColor),
      halve);
  _colorManager.ConnectSypProperty(self, "ViewAlignedColor",
                                   QOR3DAppColorFactory::GetRole(QOR3DAppColorFactory::ViewAligned));
  SetLay3DConstraints(constraints);
  UpdateQuarter();
}

// Attachment.

QOR3DViewpoint* QOR3DAppCtlVNavImpl::GetMainViewpoint() const { return _mainViewpoint.Peek(); }

// The viewer's main viewpoint is preferred when it is a 3D one; otherwise its main 3D viewpoint is
// taken. Null without a viewer.
QOR3DViewpoint* QOR3DAppCtlVNavImpl::FindMainViewpoint() const {
  QORViewer* viewer = _viewer.Peek();
  if (!viewer) return nullptr;
  if (QOR3DViewpoint* main = QORSysDynamicCast<QOR3DViewpoint>(viewer->GetMainViewpoint())) return main;
  return viewer->GetMain3DViewpoint();
}

QORCallbackManager* QOR3DAppCtlVNavImpl::GetVizCallbackManager() const {
  QORVizViewer* viz = _vizViewer.Peek();
  return viz ? viz->GetCallbackManager() : nullptr;
}

// Keeps the viewpoint and subscribes to its changes. The former one has to be unwatched first, or
// its cookie would be overwritten and its subscription could no longer be removed. Null is
// accepted and leaves the cube without a main view.
void QOR3DAppCtlVNavImpl::WatchMainViewpoint(QOR3DViewpoint* viewpoint) {
  _mainViewpoint.Set(viewpoint);
  if (viewpoint)
    _viewpointModifiedCookie = AddCallback(viewpoint->GetCallbackManager(), QORViewpoint::VIEWPOINT_MODIFIED(),
                                           &QOR3DAppCtlVNavImpl::OnViewpointModified);
}

void QOR3DAppCtlVNavImpl::UnwatchMainViewpoint() {
  if (_viewpointModifiedCookie) RemoveCallback(_viewpointModifiedCookie);
  _viewpointModifiedCookie = 0;
  _mainViewpoint.Reset();
}

void QOR3DAppCtlVNavImpl::RemoveViewerSubscriptions() {
  for (QORCallback* cookie : {&_usableAreaCookie, &_viewerDestroyedCookie, &_backgroundCookie, &_viewerUpdateCookie,
                              &_mainViewpointChangedCookie}) {
    // A cookie of 0 means not subscribed. Each is reset once removed, so the call can be repeated
    // or made after a partial attachment.
    if (*cookie) RemoveCallback(*cookie);
    *cookie = 0;
  }
}

void QOR3DAppCtlVNavImpl::AttachToViewer() {
  // The cube's own viewpoint is made once per attachment; it is added to the viewer only when it
  // is first placed.
  if (!_cubeViewpoint) _cubeViewpoint = QORSmartPtr<QOR3DViewpoint>::Adopt(new (std::nothrow) QOR3DViewpoint());
  WatchMainViewpoint(FindMainViewpoint());
  QORViewer* viewer = _viewer.Peek();
  // The remaining subscriptions need a viewer; without one the cube has its viewpoint but follows
  // nothing.
  if (!viewer) return;
  _viewerDestroyedCookie = AddCallback(viewer, QORViewer::VIEWER_DESTROYED(), &QOR3DAppCtlVNavImpl::OnViewerDestroyed);
  _backgroundCookie =
      AddCallback(viewer, QORViewer::VIEWER_BACKGROUND_CHANGED(), &QOR3DAppCtlVNavImpl::OnBackgroundChanged);
  _viewerUpdateCookie = AddCallback(viewer, QORViewer::VIEWER_UPDATE(), &QOR3DAppCtlVNavImpl::OnViewerUpdate);
  _mainViewpointChangedCookie =
      AddCallback(viewer, QORViewer::VIEWER_MAINVIEWPOINT_CHANGED(), &QOR3DAppCtlVNavImpl::OnMainViewpointChanged);
  // The usable area is announced by the visualization viewer, through its own callback manager,
  // and not by the viewer watched above.
  QORVizViewer* viz = viewer->GetVizViewer();
  _vizViewer.Set(viz);
  if (viz && viz->GetCallbackManager())
    _usableAreaCookie = AddCallback(viz->GetCallbackManager(), QORVizViewer::VIEWER_USABLE_AREA_CHANGED(),
                                    &QOR3DAppCtlVNavImpl::OnUsableAreaChanged);
}

void QOR3DAppCtlVNavImpl::DetachFromViewer() { DetachFrom(_viewer.Peek()); }

// Takes the viewer as a parameter so that a viewer announcing its destruction can be passed in.
// The cube's viewpoint is taken out of the viewer and then out of the control before the last
// pointer to it is dropped.
void QOR3DAppCtlVNavImpl::DetachFrom(QORViewer* viewer) {
  UnwatchMainViewpoint();
  // A viewer being destroyed is reached through its announcement only; it detaches what is left.
  if (viewer && _cubeViewpoint && _cubeViewpoint->GetViewer() == viewer) viewer->RemoveViewpoint(_cubeViewpoint.Get());
  SetViewpoint(nullptr);
  _cubeViewpoint = nullptr;
  RemoveViewerSubscriptions();
}

// The first call attaches the cube and gives it its style and starting look; a later one only
// moves it to another viewer. A null viewer is reported and changes nothing.
void QOR3DAppCtlVNavImpl::Init(QORViewer* viewer) {
  if (!viewer) {
    Check_Pointer_Failed__("ipViewer", "", __FILE__, __LINE__);
    return;
  }
  if (!_attached) {
    _attached = true;
    _viewer.Set(viewer);
    AttachToViewer();
    if (_settingsRepository)
      _settingsCookie =
          AddCallback(_settingsRepository, QORSysSettingRepository_Updated, &QOR3DAppCtlVNavImpl::OnSettingsUpdated);
    // The properties are emptied before the style is applied and filled after it, so the template
    // is told of each starting value.
    ClearProperties();
    SetStyle(QORUnicodeString("QOR3DAppCtlVNavImpl.QORSYPStyle"), QORUnicodeString("Default"), QORUnicodeString(""),
             false);
    SetDisplayBackgrounds(true);
    SetFlag(_displayEdgesAndTriangles, true, "DisplayEdgesAndTriangles");
    SetFlag(_displayFaces, true, "DisplayFaces");
    SetFlag(_displayNeedles, true, "DisplayNeedles");
    SetFlag(_displayNeedleLabels, true, "DisplayNeedleLabels");
    SetDisplaySideHandles1(false);
    SetDisplaySideHandles2(false);
    SetFrontHaloTexture(QORUnicodeString("QOR3DApp_FrontFaceHaloTexture.png"));
    SetLeftHaloTexture(QORUnicodeString("QOR3DApp_LeftFaceHaloTexture.png"));
    SetTopHaloTexture(QORUnicodeString("QOR3DApp_TopFaceHaloTexture.png"));
    // Quarter 0 is only a starting value; UpdateColors, further down, ends by computing the real
    // one.
    UpdateNeedleLabels(0, true);
    // Black stands in when there is no visualization viewer to ask. The cube is not placed in this
    // branch: that waits for the first viewer update that brings a graphic size different from the
    // stored one.
    float background[3] = {0.0f, 0.0f, 0.0f};
    if (QORVizViewer* viz = _vizViewer.Peek()) viz->GetBackgroundColor(background[0], background[1], background[2]);
    UpdateColors(background);
    return;
  }
  // Has to run while the former viewer is still stored, since the cube's viewpoint is removed from
  // that one.
  DetachFromViewer();
  SetViewpoint(nullptr);
  _vizViewer.Reset();
  _viewer.Set(viewer);
  AttachToViewer();
  // The look was set up by the first call, so a change of viewer only needs the cube to be placed
  // again.
  UpdateCubeViewpoint();
}

// Callbacks.

void QOR3DAppCtlVNavImpl::OnSettingsUpdated(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                            QORCallback) {
  // Read again at each settings update, so that clicks and drags use the present modes without
  // asking the settings each time.
  _slidingMode = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SlidingMode);
  _rotateAboutCentre = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::NavigationMode) == 1;
}

void QOR3DAppCtlVNavImpl::OnViewpointModified(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                              QORCallback) {
  // Until a viewer update has given a graphic size, the cube cannot be placed in its corner, so
  // changes of the view are ignored.
  if (!_sized) return;
  QOR3DViewpoint* main = GetMainViewpoint();
  if (_lockMode != 0 && main) {
    const QORMathVector eye = -QORMathVector(main->GetSightDirection().GetValue());
    // A lock holds for one view direction: once the eye has turned more than 1/72 degree from the
    // direction noted when the lock was set, the lock is dropped and its display renewed. Turning
    // about the sight leaves that direction alone and so keeps the lock.
    if (eye.GetAngleTo(_lockReference) > g_lockThreshold) {
      _lockMode = 0;
      UpdateLockDisplay();
    }
  }
  // During a drag the cube turns through its layout transformation; copying the main view as well
  // would turn it twice. EndDrag makes up for the skipped call. The quarter is followed all the
  // same, so labels and halos stay right.
  if (_dragState == 0) UpdateCubeViewpoint();
  UpdateQuarter();
}

void QOR3DAppCtlVNavImpl::OnUsableAreaChanged(QORCallbackEvent event, QORCallbackManager* publisher,
                                              QORNotification* notification, void* data, QORCallback cookie) {
  // A change of usable area can move the cube even though the view is unchanged, so it is handled
  // as a view change; the lock icon is placed on its own.
  OnViewpointModified(event, publisher, notification, data, cookie);
  PlaceLockDialog();
}

void QOR3DAppCtlVNavImpl::OnViewerUpdate(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                         QORCallback) {
  QORViewer* viewer = _viewer.Peek();
  if (!viewer) return;
  float w = 0.0f, h = 0.0f;
  viewer->GetGraphicSize(w, h);
  // Ordinary redraws leave the size as it was and end here, so placing the cube is limited to real
  // size changes.
  if (w == _graphicSize[0] && h == _graphicSize[1]) return;
  UpdateCubeViewpoint();
  _graphicSize[0] = w;
  _graphicSize[1] = h;
  // From now on changes of the main viewpoint are followed.
  _sized = true;
}

void QOR3DAppCtlVNavImpl::OnMainViewpointChanged(QORCallbackEvent event, QORCallbackManager* publisher,
                                                 QORNotification* notification, void* data, QORCallback cookie) {
  if (!_viewer.Peek()) return;
  QOR3DViewpoint* found = FindMainViewpoint();
  if (found == GetMainViewpoint()) return;
  // The former viewpoint is let go before the new one is watched, so that only one subscription
  // exists. The new view is then treated as a modification, which may drop a lock and places the
  // cube.
  UnwatchMainViewpoint();
  WatchMainViewpoint(found);
  OnViewpointModified(event, publisher, notification, data, cookie);
}

void QOR3DAppCtlVNavImpl::OnBackgroundChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                              QORCallback) {
  float background[3] = {0.0f, 0.0f, 0.0f};
  if (QORVizViewer* viz = _vizViewer.Peek()) viz->GetBackgroundColor(background[0], background[1], background[2]);
  UpdateColors(background);
}

void QOR3DAppCtlVNavImpl::OnViewerDestroyed(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*, void*,
                                            QORCallback) {
  DetachFrom(QORSysDynamicCast<QORViewer>(publisher));
}

namespace {
// Where each face lies: its outward normal is the opposite of the sight its click leads to, so
// that the face a user clicks is the face the view then looks at. A face's first side runs
// along "along", which is its texture's left to right: chosen so that the side faces' names
// read upright with +z up, as the view a click on them leads to stands.
struct FacePlace {
  // Names under which the cube's template holds the face and its background.
  const char* face;
  const char* background;
  QORMathVector normal;
  QORMathVector along;
};
// The second side of a face is normal ^ along. For the front face (0, 1, 0) ^ (-1, 0, 0) gives (0,
// 0, 1), so its texture stands up along +Z; for the top face (0, 0, 1) ^ (1, 0, 0) gives +Y.
// Turning one "along" round would turn that texture upside down.
const FacePlace kFacePlaces[6] = {
    {"FrontFace", "FrontBG", {0, 1, 0}, {-1, 0, 0}},  {"BackFace", "BackBG", {0, -1, 0}, {1, 0, 0}},
    {"TopFace", "TopBG", {0, 0, 1}, {1, 0, 0}},       {"BottomFace", "BottomBG", {0, 0, -1}, {1, 0, 0}},
    {"LeftFace", "LeftBG", {1, 0, 0}, {0, 1, 0}},     {"RightFace", "RightBG", {-1, 0, 0}, {0, -1, 0}}};
// A background stands just inside its face, so the face hides it except for the rim it has
// beyond the face.
constexpr double kBackgroundDepth = 0.98;
constexpr double kRingWidthMM = 4.0;

// A halo stands inside its face, barely in front of the face's background: the face hides it but
// for its rim, a little larger than the face, and over a neighbouring face's edge it reaches a
// twentieth of a millimetre past where the background already did. At most 21 mm a side, it stays inside the ring's band all round.
constexpr double kHaloDepth = kBackgroundDepth + 0.005;
constexpr double kHaloLargestMM = 21.0;
// The needles and their labels lie in a plane behind all the cube takes picks on (its faces,
// backgrounds, ring and side handles), each needle where the axis it stands for is seen from the
// centre: they show past the cube's edge and never take a pick meant for what hides them.
constexpr double kNeedleDepthMM = kCubeRadiusMM;
// Brings a label this much nearer to the eye than its needle, so that the needle's tip does not
// cross it.
constexpr double kLabelLiftMM = 0.5;
constexpr double kNeedleWidthMM = 0.6;

// Makes shape, in place, the rectangle about centre whose half sides are a (its texture's left to
// right) and b (its texture's bottom to top), kept at its size on screen about the cube's centre;
// the look the sheet gave the shape stays.
void ShapeAsRectangle(QORShape& shape, const QORMathVector& centre, const QORMathVector& a, const QORMathVector& b,
                      int dimension) {
  shape.SetKind(QORShape::PlanarFace);
  shape.SetUnit(QORShape::ScreenMM);
  shape.SetOrigin(QORMathO);
  // The corners run round from the texture's lower left. The two triangles share the diagonal from
  // p0 to p2: with a = (10, 0, 0) and b = (0, 10, 0) about the origin it goes from (-10, -10, 0)
  // to (10, 10, 0).
  const QORMathPoint p0(centre - a - b), p1(centre + a - b), p2(centre + a + b), p3(centre - a + b);
  const QORMathPoint corners[6] = {p0, p1, p2, p0, p2, p3};
  shape.SetTriangles(corners, 6);
  shape.SetDimension(dimension);
}

// Takes the shape by value, so the caller's own is left alone and the look given by the sheet
// comes back in the result.
QORShape MakeRectangle(QORShape shape, const QORMathVector& centre, const QORMathVector& a, const QORMathVector& b,
                       int dimension) {
  ShapeAsRectangle(shape, centre, a, b, dimension);
  return shape;
}

// The square of a handle's dimension (screen millimetres) at the given distance from the cube's
// centre along its normal.
QORShape MakeSquare(QORShape square, const QORMathPoint2Df& dimension, double depth, const QORMathVector& normal,
                    const QORMathVector& along) {
  // The halved dimension gives the half sides the rectangle needs, and normal ^ along is the side
  // at right angles to the first within the face.
  return MakeRectangle(square, depth * normal, 0.5 * dimension.GetX() * along,
                       0.5 * dimension.GetY() * (normal ^ along), 2);
}

// The handle's own template is asked for "GPManip" first; failing that, the first child that is a
// graphic primitive is taken. Null when the object is no control or has neither.
QORV3DGraphicPrimitive* GrabPrimitive(QORBaseUnknown* object) {
  QORV3DCtl* handle = QORSysDynamicCast<QORV3DCtl>(object);
  if (!handle) return nullptr;
  if (auto* grab = QORSysDynamicCast<QORV3DGraphicPrimitive>(handle->TryRetrieveSypNamedObject("GPManip")))
    return grab;
  for (int i = 0; i < handle->GetChildWidgetCount(); ++i)
    if (auto* grab = QORSysDynamicCast<QORV3DGraphicPrimitive>(handle->GetChildWidget(i))) return grab;
  return nullptr;
}
}  // namespace

void QOR3DAppCtlVNavImpl::ShapeGrabAreas() {
  // A face is as deep as half its width, so its dimension makes the cube.
  double halfSide = 0.0;
  for (const FacePlace& place : kFacePlaces) {
    auto* face = QORSysDynamicCast<QORV3DCtl>(TryRetrieveSypNamedObject(QORUnicodeString(place.face)));
    QORV3DGraphicPrimitive* grab = GrabPrimitive(face);
    if (!grab) continue;
    const QORMathPoint2Df dimension = face->GetDimension();
    // The largest half width over the faces is kept for the second loop, so the faces have to be
    // shaped before the backgrounds.
    halfSide = std::max(halfSide, 0.5 * static_cast<double>(dimension.GetX()));
    // A face 20 mm wide stands 10 mm from the centre, its halo at 0.985 * 10 = 9.85 mm and the
    // backgrounds at 0.98 * 10 = 9.8 mm.
    grab->SetShape(MakeSquare(grab->GetShape(), dimension, 0.5 * dimension.GetX(), place.normal, place.along));
    // The sheet gives the halo its side; it is kept inside the ring's band.
    auto* halo = QORSysDynamicCast<QORV3DGraphicPrimitive>(face->TryRetrieveSypNamedObject("GPHalo"));
    // Shaping turns the halo into a planar face, so one that is already placed is not taken again
    // until a template gives it a square.
    if (halo && halo->GetShape().GetKind() == QORShape::Square) {
      const auto side = static_cast<float>(std::min(halo->GetShape().GetLength(), kHaloLargestMM));
      halo->SetShape(MakeSquare(halo->GetShape(), QORMathPoint2Df(side, side), kHaloDepth * 0.5 * dimension.GetX(),
                                place.normal, place.along));
    }
  }
  for (const FacePlace& place : kFacePlaces) {
    auto* background = QORSysDynamicCast<QORV3DCtl>(TryRetrieveSypNamedObject(QORUnicodeString(place.background)));
    QORV3DGraphicPrimitive* grab = GrabPrimitive(background);
    if (!grab) continue;
    grab->SetShape(
        MakeSquare(grab->GetShape(), background->GetDimension(), kBackgroundDepth * halfSide, place.normal, place.along));
    // A background turns the view by the mouse's own move, as a free drag of the cube does.
    if (auto* handle = QORSysDynamicCast<QORV3DCtlHandle>(background))
      handle->SetManipulatorParameters(
          QORV3DManipulatorParameters(QORV3DManipulatorParameters::Free, QORMathO, QORMathVector(1, 0, 0)));
  }
  // A side handle is the sheet's square, flat on the screen where its constraints put it, and
  // lifted in front of all the cube draws: it overlaps the ring and the edges of the faces, and
  // there it is the handle the user sees and takes.
  for (QORBaseUnknown* side : _sideHandles) {
    QORV3DGraphicPrimitive* grab = GrabPrimitive(side);
    // Once shaped, a handle is no longer a square and is passed over here, as with the halos.
    if (!grab || grab->GetShape().GetKind() != QORShape::Square) continue;
    const float edge = static_cast<float>(grab->GetShape().GetLength());
    // The handle's third axis is the sight, as its constraints set it, so a normal of -Z puts the
    // square 32 mm towards the eye.
    grab->SetShape(MakeSquare(grab->GetShape(), QORMathPoint2Df(edge, edge), kCubeRadiusMM, QORMathVector(0, 0, -1),
                              QORMathVector(1, 0, 0)));
  }
  // The sheet gives the ring its radius; it runs all the way round.
  if (QORV3DGraphicPrimitive* ring = GrabPrimitive(TryRetrieveSypNamedObject(QORUnicodeString("VPRotate")))) {
    QORShape ribbon = ring->GetShape();
    if (ribbon.GetKind() == QORShape::ArcRibbon) {
      ribbon.SetWidth(kRingWidthMM);
      ribbon.SetAngle(QOR2PI);
      ring->SetShape(ribbon);
    }
  }
  FollowSightWithRing();
}

namespace {
struct NeedlePlace {
  const char* needle;
  const char* label;  // null for a needle's back
  QORMathVector axis;
};
// Each axis has a needle on its positive side, which carries the label, and one on its negative
// side without.
const NeedlePlace kNeedlePlaces[6] = {{"NeedleX", "NeedleLabelX", {1, 0, 0}},  {"NeedleBackX", nullptr, {-1, 0, 0}},
                                      {"NeedleY", "NeedleLabelY", {0, 1, 0}},  {"NeedleBackY", nullptr, {0, -1, 0}},
                                      {"NeedleZ", "NeedleLabelZ", {0, 0, 1}},  {"NeedleBackZ", nullptr, {0, 0, -1}}};

// The primitive a needle's or a label's look names, or null.
QORV3DGraphicPrimitive* LookPrimitive(QORBaseUnknown* object, const char* name) {
  QORV3DCtl* control = QORSysDynamicCast<QORV3DCtl>(object);
  return control ? QORSysDynamicCast<QORV3DGraphicPrimitive>(control->TryRetrieveSypNamedObject(name)) : nullptr;
}

// Each needle as its axis is seen from the cube's centre, as long as the sheet makes it, and its
// label over its tip facing the eye, upright; sight, right and up in the cube's own coordinates.
// A needle seen end on has no length and draws nothing. Each shape is made over in scratch, whose
// storage serves every needle and every step, so that following the view allocates nothing.
void PlaceNeedles(QORV3DCtl& cube, QORShape& scratch, const QORMathVector& sight, const QORMathVector& right,
                  const QORMathVector& up) {
  for (const NeedlePlace& place : kNeedlePlaces) {
    QORBaseUnknown* needle = cube.TryRetrieveSypNamedObject(QORUnicodeString(place.needle));
    QORV3DGraphicPrimitive* line = LookPrimitive(needle, "GPNeedle");
    // The sheet gives a needle as a segment of its length; placed, it is a strip that keeps it.
    if (!line || (line->GetShape().GetKind() != QORShape::Segment && line->GetShape().GetKind() != QORShape::PlanarFace))
      continue;
    // The length is read from the shape at each step, so a placed needle has to keep the length
    // the sheet gave it.
    const double length = line->GetShape().GetLength();
    // Takes away the part of the axis that runs along the sight, which leaves the needle as
    // projected on the screen plane. A 20 mm needle keeps 20 mm when its axis lies in that plane,
    // shows about 14.1 mm at 45 degrees and nothing when seen end on.
    const QORMathVector seen = length * (place.axis - (place.axis * sight) * sight);
    const QORMathVector back = kNeedleDepthMM * sight;
    QORMathVector across = sight ^ seen;
    scratch = line->GetShape();
    // End on, there is no direction to give the strip a width in, and rounding may leave a tiny
    // remainder that would point anywhere; both cases get an empty triangle list.
    if (FAILED(across.Normalize()) || seen.Norm() < 1e-6 * length)
      scratch.SetTriangles(nullptr, 0);
    else
      ShapeAsRectangle(scratch, back + 0.5 * seen, 0.5 * seen, 0.5 * kNeedleWidthMM * across, 1);
    line->SetShape(scratch);
    if (!place.label) continue;
    QORV3DGraphicPrimitive* label =
        LookPrimitive(cube.TryRetrieveSypNamedObject(QORUnicodeString(place.label)), "LabelGP");
    // The sheet's label is a square and a placed one is a planar face; both are accepted, since
    // the label is placed again at each step.
    if (!label || (label->GetShape().GetKind() != QORShape::Square && label->GetShape().GetKind() != QORShape::PlanarFace))
      continue;
    const double half = 0.5 * label->GetShape().GetLength();
    scratch = label->GetShape();
    // Centred on the needle's tip, in the needle plane but lifted towards the eye. Using the
    // view's right and up as sides keeps the label upright however the cube is turned.
    ShapeAsRectangle(scratch, back - kLabelLiftMM * sight + seen, half * right, half * up, 2);
    label->SetShape(scratch);
  }
}

void FollowSightWithNeedles(QOR3DAppCtlVNavImpl& cube, QORShape& scratch) {
  QOR3DViewpoint* view = cube.GetCubeViewpoint();
  if (!view) return;
  // The cube's own coordinates, which a drag of the ring turns about the sight.
  const QORMathTransformation toLocal = QORV3DWidgetPicking::GetFrameInModel(&cube).GetInverse();
  const auto local = [&toLocal](const QORMathVector& v) {
    // The result is made unit length again, in case the inverse frame carries a scale; a vector
    // that cannot be normalized is used as it came.
    QORMathVector l = toLocal * v;
    return SUCCEEDED(l.Normalize()) ? l : v;
  };
  PlaceNeedles(cube, scratch, local(view->GetSightDirection().GetValue()), local(view->GetRightDirection().GetValue()),
               local(view->GetUpDirection().GetValue()));
}
}  // namespace

// Lays the needles out for the present view and makes the ring turn about the main sight through
// the cube's centre. It has to follow each change of sight, or a drag of the ring would still turn
// about the former one. The needles need no main viewpoint here and are placed even when the ring
// is not.
void QOR3DAppCtlVNavImpl::FollowSightWithRing() {
  FollowSightWithNeedles(*this, _needleShape);
  auto* ring = QORSysDynamicCast<QORV3DCtlHandle>(TryRetrieveSypNamedObject(QORUnicodeString("VPRotate")));
  QOR3DViewpoint* main = GetMainViewpoint();
  if (!ring || !main) return;
  QORV3DManipulatorParameters parameters = ring->GetManipulatorParameters();
  parameters.SetOrigin(QORMathO);
  parameters.SetDirection(main->GetSightDirection().GetValue());
  ring->SetManipulatorParameters(parameters);
}

void QOR3DAppCtlVNavImpl::TemplateDataUpdated() {
  QORV3DCtl::TemplateDataUpdated();
  static const char* const names[4] = {"PositiveSideHandle1", "PositiveSideHandle2", "NegativeSideHandle1",
                                       "NegativeSideHandle2"};
  // The order matters to HandleReleaseSideHandle: entries 0 and 1 are positive, 2 and 3 negative,
  // and the index modulo 2 is the slot. They are fetched before ShapeGrabAreas, which shapes them.
  for (int i = 0; i < 4; ++i) _sideHandles[i] = TryRetrieveSypNamedObject(QORUnicodeString(names[i]));
  ShapeGrabAreas();
  // Only a reduced cube is resized; at full scale the radius set by the constructor stands.
  if (_scale > 0.01 && _scale < 1.0) {
    QORV3DLay3DConstraints constraints = GetLay3DConstraints();
    constraints.SetBoundingSphereRadiusInMM(static_cast<float>(kCubeRadiusMM * _scale));
    SetLay3DConstraints(constraints);
  }
}

// Placement.

void QOR3DAppCtlVNavImpl::ComputePlacement(int mode, double& x, double& y) const {
  // Gives a place as distances in from the window's right and upper edges: the cube's centre in
  // mode 0, the lock icon's offsets in mode 1. Both stay 0 while the viewer or its main viewpoint
  // is unknown.
  x = y = 0.0;
  QORViewer* viewer = _viewer.Peek();
  QORVizViewer* viz = _vizViewer.Peek();
  QOR3DViewpoint* main = GetMainViewpoint();
  if (!viewer || !viz || !main) return;
  float W = 0.0f, H = 0.0f;
  viewer->GetGraphicSize(W, H);
  int vx = 0, vy = 0, vw = 0, vh = 0;
  main->GetGLViewport(vx, vy, vw, vh);
  const double mm = viewer->GetSupport().GetMMInSupportUnit();
  const double ratio = viewer->GetSupport().GetRatioWH();
  double h = 22.5;
  // The lower placement moves the cube 10 mm further down from the upper edge.
  double v = _lowerPlacement ? 32.5 : 22.5;
  double mx = 0.0, my = 0.0;
  if (mode == 1) {
    // The density is divided out and 80 taken off, half of the lock icon's 160 minimum size, so
    // that the icon is centred where the cube is. At 4 pixels per millimetre and a density of 1,
    // 22.5 * 4 - 80 gives an offset of 10.
    const double d = QORVidSystemServices::GetDensity(viz);
    mx = h * mm / d - 80.0;
    my = v * mm * ratio / d - 80.0;
  } else {
    if (_secondary) {
      // At scale 0.4 this gives 9 mm from the right edge and 15.5 mm from the upper one.
      h = _scale * 22.5;
      v = h + 6.5;
    }
    mx = h * mm;
    my = v * mm * ratio;
  }
  // Adds what the window has to the right of the viewport and, on the next line, above it; the
  // viewport's y counts from the bottom, hence H - vy - vh.
  x = mx + (vw > 0 ? W - vx - vw : 0.0);
  y = my + (vh > 0 ? H - vy - vh : 0.0);
  float ux = 0.0f, uy = 0.0f, uw = 0.0f, uh = 0.0f;
  viz->GetUsableArea(ux, uy, uw, uh, 0);
  // Needed only when panels leave less than the window's width. The place is kept a margin inside
  // the usable area, then inside the viewport, then inside the window; the last wins when they
  // conflict. With W = 1000, a usable area from 0 to 700 and a margin of 90, x goes from 90 to
  // 390, which is 90 inside the area's right edge.
  if (W > uw) {
    x = std::min(W - ux - mx, std::max(W - ux - uw + mx, x));
    if (vw > 0) x = std::min(W - vx - mx, std::max(W - vx - vw + mx, x));
    x = std::min(W - mx, std::max(mx, x));
  }
  // The same three steps for the height. The usable area's y counts down from the top as the
  // result does, the viewport's up from the bottom.
  if (H > uh) {
    y = std::max(uy + my, std::min(uy + uh - my, y));
    if (vh > 0) y = std::max(H - vy - vh + my, std::min(H - vy - my, y));
    y = std::min(H - my, std::max(my, y));
  }
}

void QOR3DAppCtlVNavImpl::AnnounceConstraints() {
  Announce("ScreenPlaneConstraints");
  // The side handle constraints are computed from the slots when the template reads them, so the
  // slots have to be chosen between these announcements and not after them.
  UpdateSideHandles();
  Announce("PositiveSideHandleConstraints1");
  Announce("PositiveSideHandleConstraints2");
  Announce("NegativeSideHandleConstraints1");
  Announce("NegativeSideHandleConstraints2");
}

void QOR3DAppCtlVNavImpl::UpdateCubeViewpoint() {
  QORViewer* viewer = _viewer.Peek();
  QOR3DViewpoint* main = GetMainViewpoint();
  // The cube's viewpoint is gone after a detachment, and without a main view there is nothing to
  // copy.
  if (!viewer || !_cubeViewpoint || !main) return;
  double x = 0.0, y = 0.0;
  ComputePlacement(0, x, y);
  float W = 0.0f, H = 0.0f;
  viewer->GetGraphicSize(W, H);
  _cubeViewpoint->SetProjectionType(0);
  // Looks at the origin, where the cube stands, with the main view's sight and up: this is what
  // makes the cube show the model's orientation.
  _cubeViewpoint->Set(QORMathO, main->GetSightDirection(), main->GetUpDirection());
  const float mm = viewer->GetSupport().GetMMInSupportUnit();
  const float ratio = viewer->GetSupport().GetRatioWH();
  QORMathPoint p1, p2;
  // The eye moves onto the line of sight of that pixel, so the origin is seen at its mirror image
  // through the centre: x from the right edge, y from the upper one.
  _cubeViewpoint->ComputeModelFromPixel(x, H - y, p1, p2, W, H, mm, ratio);
  // The pixel stands for a line in the model; the middle of the two points found on it serves as
  // the eye.
  _cubeViewpoint->SetEyePosition(QORMathPoint((QORMathVector(p1) + QORMathVector(p2)) / 2.0));
  // Added to the viewer the first time only; later calls find it there and just move it.
  if (!_cubeViewpoint->GetViewer()) viewer->AddViewpoint(_cubeViewpoint.Get(), 1);
  SetViewpoint(_cubeViewpoint.Get());
  FollowSightWithRing();
  viewer->Draw();
  // While a lock is on, the screen plane and the side handles keep their last constraints.
  if (_lockMode == 0) AnnounceConstraints();
}

void QOR3DAppCtlVNavImpl::PlaceLockDialog() {
  if (!_lockDialog) return;
  double x = 0.0, y = 0.0;
  ComputePlacement(1, x, y);
  QORSmartPtr<QORVidLaySideAttachConstraints> constraint =
      QORSmartPtr<QORVidLaySideAttachConstraints>::Adopt(new (std::nothrow) QORVidLaySideAttachConstraints());
  if (!constraint) return;
  // The attachment kinds are kept as the constraint object has them; only the two offsets change.
  constraint->SetAttachment(constraint->GetHorizontalKind(), static_cast<float>(x), constraint->GetVerticalKind(),
                            static_cast<float>(y));
  _lockDialog->SetFloatConstraint(constraint.Get());
}

namespace {
// Unit vectors keep an exact unit length; a zero vector becomes the x axis.
QORMathVector Normalised(const QORMathVector& v) {
  const double n2 = v.SquareNorm();
  if (n2 == 1.0) return v;
  if (n2 == 0.0) return QORMathVector(1, 0, 0);
  return v / std::sqrt(n2);
}
}  // namespace

QORV3DLay3DConstraints QOR3DAppCtlVNavImpl::GetScreenPlaneConstraints() const {
  // Computed at each read from the main sight and stored nowhere, so the template sees a new view
  // only once "ScreenPlaneConstraints" is announced. The frame's third direction is the sight, or
  // +X without a viewpoint.
  QORV3DLay3DConstraints constraints;
  constraints.SetOrientation(QORV3DOrientation(0));
  QOR3DViewpoint* main = GetMainViewpoint();
  const QORMathVector n = main ? QORMathVector(main->GetSightDirection().GetValue()) : QORMathVector(1, 0, 0);
  const QORMathPlane plane(QORMathO, n);
  const QORMathVector f = plane.GetFirstDirection();
  const QORMathVector g = Normalised(-plane.GetSecondDirection());
  constraints.SetAxis(QORMathAxis(QORMathO, f, g, n));
  return constraints;
}

QORV3DLay3DConstraints QOR3DAppCtlVNavImpl::GetSideHandleConstraints(bool positive, int index) const {
  QORV3DLay3DConstraints constraints;
  constraints.SetOrientation(QORV3DOrientation(0));
  // A slot that shows no handle, or an index other than 0 or 1, gets constraints without a frame.
  if (index < 0 || index > 1 || !_sideHandleSlots[index].shown) return constraints;
  QOR3DViewpoint* main = GetMainViewpoint();
  const QORMathVector s = main ? QORMathVector(main->GetSightDirection().GetValue()) : QORMathVector(1, 0, 0);
  QORVizViewer* viz = _vizViewer.Peek();
  const double d = viz ? QORVidSystemServices::GetDensity(viz) : 1.0;
  // The distances are pixels of the cube's drawing as it was designed, which is drawn here at a
  // fixed size in screen millimetres: one design pixel is kSideHandleMMPerDesignPixel of them,
  // which puts the X pair on the ring and the others between the ring and the faces.
  static const double distances[3] = {547.59, 397.59, 322.59};
  QORViewer* viewer = _viewer.Peek();
  const double pixelsPerMM = viewer ? viewer->GetMMInSupportUnit() : QORSupport::DefaultMMInSupportUnit;
  // The factor puts the X pair at 547.59 * 20 / 547.59 = 20 mm from the centre, the Y pair at
  // about 14.5 mm and the Z pair at about 11.8 mm; the pixels per millimetre then make screen
  // pixels of them.
  const double scale = kSideHandleMMPerDesignPixel * pixelsPerMM;
  QORMathAxis axis;
  const int a = _sideHandleSlots[index].axis;
  if (a >= 0 && a <= 2) {
    const QORMathVector A(a == 0 ? 1.0 : 0.0, a == 1 ? 1.0 : 0.0, a == 2 ? 1.0 : 0.0);
    const double L = distances[a] * scale;
    // The negative handle lies on the other side of the centre with its first two directions
    // reversed. That is a half turn about the sight, so each handle of a pair points outward.
    if (positive)
      axis = QORMathAxis(QORMathO + L * d * A, s ^ A, -A, s);
    else
      axis = QORMathAxis(QORMathO - L * d * A, A ^ s, A, s);
  }
  constraints.SetPxFlag(1);
  constraints.SetAxis(axis);
  return constraints;
}

// Lock modes.

namespace {
// A background handle's grab area: its own template's "GPManip", or the embedded primitive the
// cube's template put under it.
QORV3DGPEmbeddedVid* FindGrabArea(QORBaseUnknown* object) {
  return QORSysDynamicCast<QORV3DGPEmbeddedVid>(GrabPrimitive(object));
}
}  // namespace

void QOR3DAppCtlVNavImpl::DispatchLockNotification() {
  // One notification object serves every change of lock, so a listener has to read the mode during
  // the callback.
  if (!_lockedToCurrentViewNotif || _owner.IsNull()) return;
  const QOR3DAppCtlVNav::LockMode mode = GetLockMode();
  _lockedToCurrentViewNotif->SetLockMode(mode);
  DispatchOnOwner(_lockedToCurrentViewNotif);
}

void QOR3DAppCtlVNavImpl::ToggleLockMode(bool rotationLock) {
  if (_secondary) return;
  // From unlocked, the call goes to mode 1, or straight to 2 when a rotation lock is asked for.
  // After that the argument no longer counts: 1 leads to 2, and 2 back to 0.
  if (_lockMode == 0)
    _lockMode = rotationLock ? 2 : 1;
  else if (_lockMode == 1)
    _lockMode = 2;
  else
    _lockMode = 0;
  QOR3DViewpoint* main = GetMainViewpoint();
  // Notes the direction to the eye, against which OnViewpointModified decides when the lock has to
  // be dropped.
  if (_lockMode != 0 && main) _lockReference = -main->GetSightDirection().GetValue();
  UpdateLockDisplay();
}

void QOR3DAppCtlVNavImpl::UpdateLockDisplay() {
  // The icon and its dialog are made at the first change of lock. If no viewer is there yet, the
  // dialog stays null and the next change tries again.
  if (!_lockDialog) CreateLockDialog();
  if (_lockIcon) {
    if (_lockMode == 1 || _lockMode == 2) {
      _lockIcon->SetTexture(QORUnicodeString(_lockMode == 1 ? "QOR3DApp_ViewLock.png" : "QOR3DApp_RotationLock.png"));
      _lockIcon->SetVisibleFlag(1);
    } else {
      _lockIcon->SetVisibleFlag(0);
    }
  }
  if (TryRetrieveSypNamedObject(QORUnicodeString("BGLay3D"))) {
    // While a lock is on, the backgrounds' grab areas stop using their manipulators.
    for (const char* name : {"BackBG", "RightBG", "BottomBG", "FrontBG", "LeftBG", "TopBG"})
      if (QORV3DGPEmbeddedVid* grab = FindGrabArea(TryRetrieveSypNamedObject(QORUnicodeString(name))))
        grab->SetUseManipulatorFlag(_lockMode == 0 ? 1 : 0);
  }
  if (QORV3DCtl* ring = QORSysDynamicCast<QORV3DCtl>(TryRetrieveSypNamedObject(QORUnicodeString("VPRotate")))) {
    // The ring's look is its own template's "Face", or the cube template's when it has none.
    QORBaseUnknown* look = ring->TryRetrieveSypNamedObject(QORUnicodeString("Face"));
    if (!look) look = TryRetrieveSypNamedObject(QORUnicodeString("Face"));
    if (QORVidGPSquare* face = QORSysDynamicCast<QORVidGPSquare>(look))
      face->SetTexture(QORUnicodeString(_lockMode != 0 ? "QOR3DApp_RotationRingHighlight.png"
                                                       : "QOR3DApp_RotationRing.png"));
  }
  if (QORV3DWidget* lockRing =
          QORSysDynamicCast<QORV3DWidget>(TryRetrieveSypNamedObject(QORUnicodeString("VPLockRing"))))
    lockRing->SetVisibleFlag(_lockMode != 0 ? 1 : 0);
  // Comes last, so that a listener finds the icon, the rings and the grab areas already in the new
  // state.
  DispatchLockNotification();
}

void QOR3DAppCtlVNavImpl::CreateLockDialog() {
  // The icon is made only once and kept, even when the dialog below cannot be made; this object
  // holds it until its destructor releases it.
  if (!_lockIcon) {
    _lockIcon = new (std::nothrow) QORVidGPSquare();
    if (_lockIcon) {
      _lockIcon->SetTexture(QORUnicodeString("QOR3DApp_ViewLock.png"));
      _lockIcon->SetMinimumDimension(QORMathVector2Df(160.0f, 160.0f));
      _lockIcon->SetColorizeBlackPixelTo(QORVidColor(_viewAlignedColor));
      _lockIcon->SetColorizeWithAlpha(true);
      _lockIcon->SetTextureAlpha(150);
      // The icon lies over the view, so it must not take the picks meant for what is under it.
      _lockIcon->SetPickingFlag(0);
      _lockIcon->SetVisibleFlag(0);
    }
  }
  QORVizViewer* viz = _vizViewer.Peek();
  if (_lockIcon && viz) {
    QORSmartPtr<QORVidCtl> control = QORSmartPtr<QORVidCtl>::Adopt(new (std::nothrow) QORVidCtl());
    if (control) {
      control->SetPresenterContent(_lockIcon);
      // The control is only held here while the dialog is being made.
      _lockDialog = QORVidCreateDialog(control.Get(), QORVidFraBoxProperties(QORString(""), 416),
                                       QORVidFraLayoutData(), viz, 0);
    }
  }
  PlaceLockDialog();
}

// Pointer handling.

void QOR3DAppCtlVNavImpl::LeaveReport() {
  // Called after a click to report the pointer as out without waiting for a leave event. As the
  // flag is cleared too, the next entry event is reported again and the real leave event is not
  // reported twice.
  if (!_entryLeaveNotif || !_pointerInside) return;
  _entryLeaveNotif->SetInside(0);
  _pointerInside = false;
  DispatchOnOwner(_entryLeaveNotif);
}

void QOR3DAppCtlVNavImpl::SetLayoutTransformation(const QORMathTransformation& transformation) {
  QORV3DLay3DConstraints constraints = GetLay3DConstraints();
  constraints.SetTransformation(transformation);
  SetLay3DConstraints(constraints);
}

// The cube loses the turn it had during the drag before its viewpoint takes over the main view; in
// the other order it would be shown turned twice. The state has to return to 0 as well, or later
// view changes would not move the cube.
void QOR3DAppCtlVNavImpl::EndDrag() {
  SetLayoutTransformation(QORMathTransformation());
  _dragState = 0;
  if (QORCallbackManager* manager = GetVizCallbackManager())
    manager->DispatchCallbacks(QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION());
  UpdateCubeViewpoint();
  SetDisplayBackgrounds(true);
}

void QOR3DAppCtlVNavImpl::BeginManipulation() {
  if (QORCallbackManager* manager = GetVizCallbackManager())
    manager->DispatchCallbacks(QORVizViewer::VIEWER_BEGIN_VIEWPOINT_MANIPULATION());
}

// Chooses the sight for the sliding mode 0. A click on a face looks at it; when it is already seen
// square on with up along an axis, the view goes round to the opposite side. In quarter 10 with up
// along Z, a click on Front gives the sight +Y instead of -Y. If up is along no axis the sight
// stays, and the caller then only straightens up.
QORMathDirection QOR3DAppCtlVNavImpl::ComputeTargetSight(int face, int q, const QORMathDirection& up) const {
  const double c = g_lockThresholdCos;
  const bool x = std::fabs(up.GetX()) >= c, y = std::fabs(up.GetY()) >= c, z = std::fabs(up.GetZ()) >= c;
  switch (face) {
    case Front: return q == 10 && (x || z) ? QORMathDirection(0, 1, 0) : QORMathDirection(0, -1, 0);
    case Back: return q == 11 && (x || z) ? QORMathDirection(0, -1, 0) : QORMathDirection(0, 1, 0);
    case Top: return q == 12 && (x || y) ? QORMathDirection(0, 0, 1) : QORMathDirection(0, 0, -1);
    case Bottom: return q == 13 && (x || y) ? QORMathDirection(0, 0, -1) : QORMathDirection(0, 0, 1);
    case Left: return q == 8 && (y || z) ? QORMathDirection(1, 0, 0) : QORMathDirection(-1, 0, 0);
    case Right: return q == 9 && (y || z) ? QORMathDirection(-1, 0, 0) : QORMathDirection(1, 0, 0);
    default: return QORMathDirection(1, 0, 0);
  }
}

// Chooses sight and up together for the other sliding modes. Side faces end with +Z up, and a
// second click goes round to the opposite side only when +Z is already up.
void QOR3DAppCtlVNavImpl::ComputeTargetFrame(int face, int q, const QORMathDirection& up, QORMathDirection& sight,
                                             QORMathDirection& targetUp, bool& flip) const {
  const double c = g_lockThresholdCos;
  const QORMathDirection K(0, 0, 1);
  flip = false;
  targetUp = K;
  switch (face) {
    case Front:
      sight = q == 10 && up.GetZ() >= c ? QORMathDirection(0, 1, 0) : QORMathDirection(0, -1, 0);
      break;
    case Back:
      sight = q == 11 && up.GetZ() >= c ? QORMathDirection(0, -1, 0) : QORMathDirection(0, 1, 0);
      break;
    case Left:
      sight = q == 8 && up.GetZ() >= c ? QORMathDirection(1, 0, 0) : QORMathDirection(-1, 0, 0);
      break;
    case Right:
      sight = q == 9 && up.GetZ() >= c ? QORMathDirection(-1, 0, 0) : QORMathDirection(1, 0, 0);
      break;
    case Top:
      // Seen from above or below, Z cannot be up, so the mode decides which axis is: Y in mode 2,
      // X otherwise.
      if (_slidingMode == 2) {
        // A second click on the top turns the view over to look from below with up reversed. The
        // flip tells the caller to turn about right: a half turn about X takes sight -Z to +Z and
        // up +Y to -Y, whereas a turn about up would leave up as it was.
        flip = q == 12 && up.GetY() >= c;
        sight = flip ? QORMathDirection(0, 0, 1) : QORMathDirection(0, 0, -1);
        targetUp = flip ? QORMathDirection(0, -1, 0) : QORMathDirection(0, 1, 0);
      } else {
        flip = q == 12 && up.GetX() <= -c;
        sight = flip ? QORMathDirection(0, 0, 1) : QORMathDirection(0, 0, -1);
        targetUp = flip ? QORMathDirection(1, 0, 0) : QORMathDirection(-1, 0, 0);
      }
      break;
    case Bottom:
      if (_slidingMode == 2) {
        flip = q == 13 && up.GetY() <= -c;
        sight = flip ? QORMathDirection(0, 0, -1) : QORMathDirection(0, 0, 1);
        targetUp = flip ? QORMathDirection(0, 1, 0) : QORMathDirection(0, -1, 0);
      } else {
        flip = q == 13 && up.GetX() >= c;
        sight = flip ? QORMathDirection(0, 0, -1) : QORMathDirection(0, 0, 1);
        targetUp = flip ? QORMathDirection(-1, 0, 0) : QORMathDirection(1, 0, 0);
      }
      break;
    default:
      break;
  }
}

// The common end of the face, side handle and ring gestures. It ends a drag if one is running,
// otherwise changes the work plane for button 2, and for the other buttons animates the view
// towards the face.
void QOR3DAppCtlVNavImpl::HandleFaceRelease(QORV3DMouseEventArgs* args, int face) {
  // A press under a lock or another gesture has disarmed the click. The flag is left as it is; the
  // next press sets it anew.
  if (!_clickArmed) return;
  // A view change still running is brought to its end first, so that the new one is computed from
  // a settled view.
  QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
  // The face seen head-on hides its opposite: a click there means the face in front.
  static const int opposite[6][2] = {{11, Back}, {10, Front}, {13, Bottom}, {12, Top}, {9, Right}, {8, Left}};
  // The table is indexed by face, in the order Front, Back, Top, Bottom, Left, Right, and gives
  // the quarter that hides the face and the face then in front. A click reported for Front in
  // quarter 11, with the eye on -Y, is taken as Back.
  if (face >= 0 && face < 6 && _quarter == opposite[face][0]) face = opposite[face][1];
  QOR3DViewpoint* main = GetMainViewpoint();
  if (!args || !main || _dragState != 0) {
    EndDrag();
  } else if (args->GetPressedButton() == 2) {
    // Relies on the order of the faces: the first two lie in plane 3, Left and Right in plane 2,
    // and Top and Bottom in plane 1.
    const int plane = face <= Back ? 3 : (face >= Left ? 2 : 1);
    if (plane != _currentWorkPlane && !LiveCubes().empty()) {
      for (const QORSmartPtr<QOR3DAppCtlVNavImpl>& cube : HoldLiveCubes()) {
        if (!IsLive(cube.Get())) continue;
        cube->SetCurrentWorkPlane(plane);
        // Setting the plane announces it, and a callback may have let the cube go, so it is looked
        // up again before its notification is used.
        if (cube->_planeActivationNotif && IsLive(cube.Get())) {
          cube->_planeActivationNotif->SetPlane(plane);
          cube->DispatchOnOwner(cube->_planeActivationNotif);
        }
      }
    }
  } else {
    const QORMathDirection U = main->GetUpDirection().GetValue();
    const QORMathDirection R = main->GetRightDirection().GetValue();
    const QORMathDirection S = main->GetSightDirection().GetValue();
    QORMathDirection G, T;
    bool flip = false;
    if (_slidingMode == 0)
      G = ComputeTargetSight(face, _quarter, U);
    else
      ComputeTargetFrame(face, _quarter, U, G, T, flip);
    // The first rotation takes the sight to its goal about their common normal: from -Y to -Z that
    // is +X by a quarter turn. Parallel sights have no such normal, so a view going to the
    // opposite side turns about up, or about right when it is flipped.
    const QORMathVector A = S.IsParallel(G) ? QORMathVector(flip ? R : U) : Normalised(S ^ G);
    const QORMathTransformation T1(S.GetAngleTo(G, A), QORMathLine(QORMathO, A));
    // Up as the first rotation leaves it; the second rotation starts from there.
    const QORMathVector U1 = T1.IsIdentity() ? QORMathVector(U) : T1 * QORMathVector(U);
    QORMathVector W;
    QORMathVector target = T;
    if (_slidingMode == 0) {
      // An up exactly between two axes comes out of the rotation a rounding error off the tie:
      // near-equal components count as equal, so the x, y, z preference decides.
      const double ax = std::fabs(U1.GetX()), ay = std::fabs(U1.GetY()), az = std::fabs(U1.GetZ());
      const QORTolerance& tolerance = QORGetDefaultTolerance();
      auto atLeast = [&tolerance](double a, double b) { return a >= b || tolerance.IsEqual(a, b); };
      // The axis nearest to the turned up becomes the new up, with its sign kept: (0.6, -0.8, 0)
      // gives -Y. The view so rolls as little as it can.
      const int i = atLeast(ax, ay) && atLeast(ax, az) ? 0 : (atLeast(ay, az) ? 1 : 2);
      const double sign = U1[i] < 0.0 ? -1.0 : 1.0;
      target = QORMathVector(i == 0 ? sign : 0.0, i == 1 ? sign : 0.0, i == 2 ? sign : 0.0);
      W = Normalised(U1 ^ target);
    } else if (U1.IsParallel(target)) {
      // Up and its target may be opposite, and their cross product would then be zero. Crossing
      // with a vector normal to both the goal sight and the target gives an axis along the sight,
      // about which up can make its half turn.
      W = Normalised(U1 ^ Normalised(QORMathVector(G) ^ target));
    } else {
      W = Normalised(U1 ^ target);
    }
    const QORMathTransformation T2(U1.GetAngleTo(target), QORMathLine(QORMathO, W));
    QOR3DAppViewSwitchCmdAnimationData* data = new (std::nothrow) QOR3DAppViewSwitchCmdAnimationData(
        main, R, U, S, main->GetTargetPosition(), QORMathDirection(target), G, 1);
    if (data) {
      // The view is already where the click leads, so there is nothing to animate, and the data is
      // deleted here because it is handed to no one.
      if (T1.IsIdentity() && T2.IsIdentity()) {
        delete data;
      } else {
        // Only turns that do something are added, so the animation has no idle stage. They are
        // rebuilt from the matrix alone, without translation.
        if (!T1.IsIdentity()) data->AddTransformation(QORMathTransformation(T1.GetMatrix(), QORMathVector(0, 0, 0)));
        if (!T2.IsIdentity()) data->AddTransformation(QORMathTransformation(T2.GetMatrix(), QORMathVector(0, 0, 0)));
        QOR3DAppViewAnimationServices::SetAnimateData(data);
        QOR3DAppViewAnimationServices::AnimateStep(nullptr, 0, nullptr);
      }
    }
  }
  // Armed again for the next click, whichever branch was taken.
  _clickArmed = true;
}

void QOR3DAppCtlVNavImpl::HandlePress(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  // Under a lock, button 1 must not turn the view, so its release is disarmed; the other buttons
  // still work, button 2 for choosing the work plane.
  _clickArmed = !(_lockMode != 0 && args && args->GetPressedButton() == 1);
}

void QOR3DAppCtlVNavImpl::HandleVPPress(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  // Only button 1 acts on the ring, whether to drag it or to cycle the lock.
  _clickArmed = args && args->GetPressedButton() == 1;
}

void QOR3DAppCtlVNavImpl::HandleBeginDrag(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  // A locked view is not dragged, and button 2 is kept for the work plane. The release that
  // follows is then ignored.
  if (_lockMode != 0 || (args && args->GetPressedButton() == 2)) {
    _clickArmed = false;
    return;
  }
  _clickArmed = true;
  // Has to come before the start is recorded, or the drag would begin from a view halfway through
  // an animation.
  QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
  _dragState = 1;
  // Drag steps add up in this transformation, so it starts from identity at each drag.
  _dragTransformation = QORMathTransformation();
  SetDisplayBackgrounds(false);
  if (GetMainViewpoint()) {
    BeginManipulation();
    RecordDragStart(args);
  }
  if (QORViewer* viewer = _viewer.Peek()) viewer->Draw();
}

// Notes the view and the mouse position from which free drag steps are computed. Each step starts
// again from these values rather than from the step before, so rounding does not build up.
void QOR3DAppCtlVNavImpl::RecordDragStart(QORV3DMouseEventArgs* args) {
  QOR3DViewpoint* main = GetMainViewpoint();
  if (!main) return;
  _dragStartMouse = args ? args->GetMousePosition() : QORMathPoint2Df(0.0f, 0.0f);
  _dragStartUp = main->GetUpDirection().GetValue();
  _dragStartRight = main->GetRightDirection().GetValue();
  _dragStartSight = main->GetSightDirection().GetValue();
  _dragStartTarget = main->GetTargetPosition();
  _dragStartDistance = main->GetEyePosition().DistanceTo(_dragStartTarget);
}

void QOR3DAppCtlVNavImpl::HandleBeginBGDrag(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  if (_lockMode != 0 || (args && args->GetPressedButton() == 2)) {
    _clickArmed = false;
    return;
  }
  _clickArmed = true;
  QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
  // State 2 lets HandleRotate take a rotation from the event's transformation, which it does not
  // look for in state 1.
  _dragState = 2;
  BeginManipulation();
  _dragTransformation = QORMathTransformation();
  // A background grabbed freely carries only the mouse's move: its steps turn the view as a
  // free drag of the cube does, from where the drag began.
  RecordDragStart(args);
  SetDisplayBackgrounds(false);
  if (QORViewer* viewer = _viewer.Peek()) viewer->Draw();
}

void QOR3DAppCtlVNavImpl::HandleBeginVPDrag(QORBaseUnknown*, QORV3DMouseEventArgs*) {
  // Lock mode 1 still lets the ring turn the view about its sight, since the direction to the eye
  // stays the same; mode 2 stops that too. A press with a button other than 1 has already disarmed
  // the drag.
  _clickArmed = _clickArmed && _lockMode != 2;
  if (!_clickArmed) return;
  QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
  // Tells the release that the ring was turned, so that it ends the drag instead of changing the
  // lock.
  _ringDrag = true;
  _dragState = 2;
  BeginManipulation();
  _dragTransformation = QORMathTransformation();
  SetDisplayBackgrounds(false);
  if (QORViewer* viewer = _viewer.Peek()) viewer->Draw();
}

// A side handle is only clicked: once the pointer starts to drag it, its release does nothing.
void QOR3DAppCtlVNavImpl::HandleBeginSideDrag(QORBaseUnknown*, QORV3DMouseEventArgs*) { _clickArmed = false; }

QORMathPoint QOR3DAppCtlVNavImpl::CarryCentre(const QORMathPoint& centre, const QORMathVector& right,
                                              const QORMathVector& up, const QORMathVector& sight,
                                              const QORMathVector& newSight, const QORMathVector& newUp) const {
  // The target moves only when the settings ask for turning about a centre and one is defined;
  // otherwise the view turns about its own target.
  if (!_rotateAboutCentre || !QOR3DAppViewpointData::IsRotationCenterDefined()) return centre;
  const QORMathPoint P = QOR3DAppViewpointData::GetRotationCenter();
  const QORMathVector d = centre - P;
  // A target lying on the rotation centre stays there whatever the turn.
  if (d.SquareNorm() <= QORTolerance().GetSquareLengthTolerance()) return centre;
  // Measures the target's offset from the centre along the old right, up and sight and lays it out
  // along the new ones, so the centre stays at the same place on screen. An offset of 10 along the
  // old sight becomes 10 along the new one; newSight ^ newUp is the new right.
  return P + (d * right) * (newSight ^ newUp) + (d * up) * newUp + (d * sight) * newSight;
}

void QOR3DAppCtlVNavImpl::ApplyView(QOR3DViewpoint* viewpoint, const QORMathVector& sight, const QORMathVector& up,
                                    const QORMathPoint& origin) {
  // Sight, up and origin are changed as one modification, so that the viewpoint is not followed in
  // a half-turned state.
  viewpoint->BeginModification();
  viewpoint->SetSightDirection(sight);
  viewpoint->SetUpDirection(up);
  viewpoint->SetOrigin(origin);
  viewpoint->EndModification(1);
}

// Takes one step of a drag. A step with a rotation, from the ring or a background, adds to the
// drag so far; a free step is computed from the mouse's distance to where the drag began. In both
// cases the main view turns opposite to the cube.
void QOR3DAppCtlVNavImpl::HandleRotate(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
  if (!_clickArmed) return;
  QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
  QOR3DViewpoint* main = GetMainViewpoint();
  if (!args || !main) return;
  double angle = 0.0;
  QORMathLine line(QORMathO, QORMathVector(1, 0, 0));
  const bool rotation = _dragState == 2 && args->GetTransformation().IsRotation(angle, line);
  // A background grabbed freely steps by the mouse alone, with no transformation of its own.
  const bool freeStep =
      _dragState == 1 || (_dragState == 2 && !rotation && !_ringDrag && args->GetTransformation().IsIdentity());
  if (rotation) {
    // Only the direction of the rotation's line is used; the cube turns about its own centre.
    const QORMathLine throughOrigin(QORMathO, line.GetDirection());
    const QORMathTransformation R0(angle, throughOrigin);
    // Steps from a rotation handle turn the drawn cube as well, on top of the turn it already has.
    if (QORSysDynamicCast<QORV3DCtlHandleRotation>(sender))
      SetLayoutTransformation(R0 * GetLay3DConstraints().GetTransformation());
    // Expresses the reversed step in the frame the drag started from. With D the drag so far, D^-1
    // * R^-1 * D applied to a sight that is D^-1 times the first one gives (R * D)^-1 times the
    // first one, so view and cube stay each other's inverse. It has to be computed before the next
    // statement changes the drag.
    const QORMathTransformation X =
        _dragTransformation.GetInverse() * QORMathTransformation(-angle, throughOrigin) * _dragTransformation;
    _dragTransformation = R0 * _dragTransformation;
    const QORMathVector S = main->GetSightDirection().GetValue();
    const QORMathVector U = main->GetUpDirection().GetValue();
    const QORMathVector R = main->GetRightDirection().GetValue();
    const QORMathVector S2 = X * S, U2 = X * U;
    const QORMathPoint target = main->GetTargetPosition();
    const QORMathPoint centre = CarryCentre(target, R, U, S, S2, U2);
    const double e = static_cast<float>(main->GetEyePosition().DistanceTo(target));
    // The eye is put back at its former distance from the target, so turning does not zoom.
    ApplyView(main, S2, U2, centre - e * S2);
    return;
  }
  if (!freeStep) return;
  const QORMathPoint2Df mouse = args->GetMousePosition();
  const double dx = mouse.GetX() - _dragStartMouse.GetX(), dy = mouse.GetY() - _dragStartMouse.GetY();
  // A move of at most half a unit in both directions gives no usable axis, so the step is dropped.
  if (std::fabs(dx) <= 0.5 && std::fabs(dy) <= 0.5) return;
  // The axis lies in the screen plane across the mouse's move: a purely horizontal move turns
  // about up, a purely vertical one about right.
  const QORMathVector axis = Normalised(dy * QORMathVector(_dragStartRight) + dx * QORMathVector(_dragStartUp));
  const QORMathTransformation Rt(0.5 * std::sqrt(dx * dx + dy * dy), QORMathLine(QORMathO, axis));
  SetLayoutTransformation(Rt);
  HRESULT inverted = S_OK;
  // The cube takes the turn itself and the main view its inverse, so the cube appears to be rolled
  // by hand while the model follows.
  const QORMathTransformation inverse = Rt.GetInverse(&inverted);
  if (FAILED(inverted)) return;
  const QORMathVector S2 = Normalised(inverse * QORMathVector(_dragStartSight));
  const QORMathVector U2 = Normalised(inverse * QORMathVector(_dragStartUp));
  const QORMathPoint centre = CarryCentre(_dragStartTarget, _dragStartRight, _dragStartUp, _dragStartSight, S2, U2);
  // The distance noted at the start is used, so many small steps do not let the eye drift.
  ApplyView(main, S2, U2, centre - _dragStartDistance * S2);
}

void QOR3DAppCtlVNavImpl::HandleVPRelease(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  // The press was refused or the drag disarmed, so the release only makes the cube ready for the
  // next gesture.
  if (!_clickArmed) {
    _clickArmed = true;
    return;
  }
  if (_ringDrag) {
    // A ring drag leaves the drag state at 2, so this call ends the drag and does not use the face
    // it is given.
    HandleFaceRelease(args, Back);
    LeaveReport();
    _ringDrag = false;
    _clickArmed = true;
    return;
  }
  if (_secondary) {
    _clickArmed = true;
    return;
  }
  // A plain click on the ring goes through unlocked, mode 1 and mode 2 and back to unlocked.
  // Secondary cubes, which cannot be locked, have returned above.
  _lockMode = (_lockMode + 1) % 3;
  QOR3DViewpoint* main = GetMainViewpoint();
  if (_lockMode != 0 && main) _lockReference = -main->GetSightDirection().GetValue();
  UpdateLockDisplay();
  _clickArmed = true;
}

void QOR3DAppCtlVNavImpl::HandleReleaseSideHandle(QORBaseUnknown* sender, QORV3DMouseEventArgs* args) {
  if (!sender || !args) return;
  int index = -1;
  for (int i = 0; i < 4; ++i)
    if (_sideHandles[i] && _sideHandles[i] == sender) index = i;
  // The sender is none of the template's four side handles.
  if (index < 0) return;
  const bool positive = index < 2;
  static const int positiveFaces[3] = {Left, Front, Top};
  static const int negativeFaces[3] = {Right, Back, Bottom};
  // Entry 3 is the negative handle of slot 1; if that slot holds the Z axis, the click counts as
  // one on the bottom face.
  const int axis = _sideHandleSlots[index % 2].axis;
  if (axis < 0 || axis > 2) return;
  HandleFaceRelease(args, positive ? positiveFaces[axis] : negativeFaces[axis]);
  LeaveReport();
}

// Also runs when a drag ends over the face: HandleFaceRelease then ends the drag and leaves the
// face out of account. The other five face handlers work the same way.
void QOR3DAppCtlVNavImpl::HandleFrontFaceRelease(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  HandleFaceRelease(args, Front);
  LeaveReport();
}
void QOR3DAppCtlVNavImpl::HandleBackFaceRelease(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  HandleFaceRelease(args, Back);
  LeaveReport();
}
void QOR3DAppCtlVNavImpl::HandleTopFaceRelease(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  HandleFaceRelease(args, Top);
  LeaveReport();
}
void QOR3DAppCtlVNavImpl::HandleBottomFaceRelease(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  HandleFaceRelease(args, Bottom);
  LeaveReport();
}
void QOR3DAppCtlVNavImpl::HandleLeftFaceRelease(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  HandleFaceRelease(args, Left);
  LeaveReport();
}
void QOR3DAppCtlVNavImpl::HandleRightFaceRelease(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
  HandleFaceRelease(args, Right);
  LeaveReport();
}

void QOR3DAppCtlVNavImpl::HandleEntry(QORBaseUnknown*, QORV3DMouseEventArgs*) {
  // Entry events that come while the pointer already counts as inside are dropped, so the owner
  // gets one entry for each leave.
  if (!_entryLeaveNotif || _pointerInside) return;
  _entryLeaveNotif->SetInside(1);
  _pointerInside = true;
  DispatchOnOwner(_entryLeaveNotif);
}

void QOR3DAppCtlVNavImpl::HandleLeave(QORBaseUnknown*, QORV3DMouseEventArgs*) {
  if (!_entryLeaveNotif || !_pointerInside) return;
  _entryLeaveNotif->SetInside(0);
  _pointerInside = false;
  DispatchOnOwner(_entryLeaveNotif);
}

// Does nothing, but the handler table below names it, so it has to exist.
void QOR3DAppCtlVNavImpl::HandleMoveOver(QORBaseUnknown*, QORV3DMouseEventArgs*) {}

// Introspection.

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCtlVNavImpl)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, BordersColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, SideHandleColor1, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, SideHandleColor2, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, XDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, YDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, ZDirectionColor, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, XDirectionColorHalfAlpha, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, YDirectionColorHalfAlpha, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, ZDirectionColorHalfAlpha, QORVidColor)
  QOR_SYP_PROPERTY(QOR3DAppCtlVNavImpl, ViewAlignedColor, QORVidColor)
  QOR_SYP_PROPERTY_RO(QOR3DAppCtlVNavImpl, ScreenPlaneConstraints, QORV3DLay3DConstraints)
  QOR_SYP_PROPERTY_RO(QOR3DAppCtlVNavImpl, PositiveSideHandleConstraints1, QORV3DLay3DConstraints)
  QOR_SYP_PROPERTY_RO(QOR3DAppCtlVNavImpl, PositiveSideHandleConstraints2, QORV3DLay3DConstraints)
  QOR_SYP_PROPERTY_RO(QOR3DAppCtlVNavImpl, NegativeSideHandleConstraints1, QORV3DLay3DConstraints)
  QOR_SYP_PROPERTY_RO(QOR3DAppCtlVNavImpl, NegativeSideHandleConstraints2, QORV3DLay3DConstraints)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QOR3DAppCtlVNavImpl, CurrentWorkPlane)
  QOR_SYP_PROPERTY_INT(QOR3DAppCtlVNavImpl, Quarter)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCtlVNavImpl, DisplayBackgrounds)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCtlVNavImpl, DisplayFaces)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCtlVNavImpl, DisplayEdgesAndTriangles)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCtlVNavImpl, DisplayNeedles)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCtlVNavImpl, DisplayNeedleLabels)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCtlVNavImpl, DisplaySideHandles1)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCtlVNavImpl, DisplaySideHandles2)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, FrontTexture)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, FrontHaloTexture)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, FrontHaloTexturePlane)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, LeftTexture)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, LeftHaloTexture)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, LeftHaloTexturePlane)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, TopTexture)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, TopHaloTexture)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, TopHaloTexturePlane)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, LockTexture)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, NeedleLabelX)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, NeedleLabelY)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCtlVNavImpl, NeedleLabelZ)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandlePress, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleVPPress, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleBeginVPDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleVPRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER_METHOD(QOR3DAppCtlVNavImpl, HandlePressSideHandle, QORV3DMouseEventArgs, HandlePress)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleReleaseSideHandle, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleFrontFaceRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleBackFaceRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleTopFaceRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleBottomFaceRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleLeftFaceRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleRightFaceRelease, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleBeginDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleBeginBGDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleBeginSideDrag, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleRotate, QORV3DManipulationEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleEntry, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleLeave, QORV3DMouseEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCtlVNavImpl, HandleMoveOver, QORV3DMouseEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCtlVNavImpl), "QORV3DCtl",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlVNavImpl)
