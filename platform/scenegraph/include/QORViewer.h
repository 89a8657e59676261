// QORViewer: a window's drawing area: its support and graphic size, the viewpoints it draws
// through, its visualisation viewer, its mouse and keyboard devices with the mouse-device
// editors plugged into it, what it shows, and its recorded requests.
#pragma once

#include "QORCallbackManager.h"
#include "QORIMouseEditor.h"
#include "QORMouseInteraction_Id.h"
#include "QORObjectMacros.h"
#include "QORGraphicWindow.h"
#include "QORPickPath.h"
#include "QORTypes.h"
#include "QORVar.h"
#include "QORWeakOwnerList.h"
#include "QORWeakRef.h"

#include <vector>

class QOR3DViewpoint;
class QORMathPoint;
class QORMathPoint2Df;
class QORKeyboardDevice;
class QORManipulator;
class QORMouseDevice;
class QORMouseDeviceEditor;
class QORNotification;
class QORI2DPickTarget;
class QORPathElement;
class QORPickPath;
class QORViewpoint;
class QORVizViewer;

// A viewer is the callback manager on which it and its visualisation viewer publish their
// events (no notification, no data):
// - VIEWER_UPDATE after the viewer updated its drawing: a change of the graphic size, or the
//   host's Update;
// - VIEWER_BACKGROUND_CHANGED when its visualisation viewer's background colour changed;
// - VIEWER_MAINVIEWPOINT_CHANGED when another viewpoint became its main 3D viewpoint;
// - VIEWER_DESTROYED when the viewer dies (below).
//
// Viewpoints. The viewer holds one reference on each viewpoint it draws through, its main 3D
// viewpoint included, and is their GetViewer. A 3D viewer (QOR3DViewer) makes its main 3D
// viewpoint; a plain viewer has none until one is set.
//
// Requests that a real viewer would carry out on the screen are recorded: draw requests
// (Draw), requests to pick again at the next redraw (DoPickNextTime) and, on the mouse device,
// manipulator elections, each counted.
//
// What it shows. Until representations are drawn, what a viewer shows is a list of path
// elements whose bounding boxes stand for the shown geometry (AddShownElement); Reframe frames
// the main 3D viewpoint on all of it.
//
// Input devices and mouse-device editors. The viewer makes its mouse and keyboard devices. It
// hands each mouse interaction of its mouse device to the editors plugged for the
// interaction's modifier state (the kind given to AddMouseDeviceEditor: a QORDeviceEvent mask,
// 0 for no modifier), asking them by decreasing priority (QORIMouseEditor::InteractorPriority,
// read anew at each interaction; equal priorities in plugging order). The first editor that
// answers an action has it run once and the interaction ends there; when none does, the
// viewer's default mouse-device editor has it: a press activates the pointed manipulator
// (ActivateAndBeginManipulate), a move with a button drags (ContinueManipulate), a move
// without one preactivates (MoveMoveoverOrPreactivatePointedManip), a release ends the action
// (EndPlugedActionPreactivateNewManip with the pointed manipulator as the new one).
// The viewer does not keep its editors alive: an editor that dies plugged is forgotten. An
// editor asked or running its action is held until it returns, so that it may remove itself,
// another editor, or be released by its owner meanwhile; an editor removed during an
// interaction is not asked afterwards, and one plugged during it waits for the next.
//
// Destruction. The viewer dies with its last reference (its window's, usually). It first
// dispatches VIEWER_DESTROYED while it is still whole: its viewpoints are attached and a callback
// may call its operations (to remove a viewpoint it attached, or its own subscriptions); a
// callback must not keep it. Then it detaches its viewpoints (their GetViewer becomes null) and
// its visualisation viewer, and lets them go; one that someone else holds lives on without it.
class QORViewer : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORViewer)

 public:
  static QORCallbackEvent VIEWER_UPDATE();
  static QORCallbackEvent VIEWER_DESTROYED();
  static QORCallbackEvent VIEWER_BACKGROUND_CHANGED();
  static QORCallbackEvent VIEWER_MAINVIEWPOINT_CHANGED();

  // A viewer of width x height support units (refused sizes leave 0 x 0).
  explicit QORViewer(float width = 0.0f, float height = 0.0f);

  QORCallbackManager* GetCallbackManager() { return this; }

  QORSupport& GetSupport() { return _support; }
  const QORSupport& GetSupport() const { return _support; }
  float GetMMInSupportUnit() const { return _support.GetMMInSupportUnit(); }

  void GetGraphicSize(float& width, float& height) const { _support.GetWidthAndHeight(width, height); }
  // A viewpoint's line of sight under a pixel of this viewer's window, and a model point's pixel
  // there: the viewpoint's mappings with the window's size, millimetres and aspect, which every
  // caller would otherwise gather itself. E_FAIL where the viewpoint's mapping fails.
  HRESULT ComputeModelFromPixel(const QOR3DViewpoint& viewpoint, const QORMathPoint2Df& pixel, QORMathPoint& first,
                                QORMathPoint& second) const;
  HRESULT ComputePixelFromModel(const QOR3DViewpoint& viewpoint, const QORMathPoint& model,
                                QORMathPoint2Df& pixel) const;
  // Resizes the graphic area, as the window's host does, and updates (VIEWER_UPDATE) when the
  // size changed. E_FAIL, unchanged, for a negative or non-finite size.
  HRESULT SetGraphicSize(float width, float height);
  // The viewer updated its drawing: VIEWER_UPDATE.
  void Update();

  QORVizViewer* GetVizViewer() const { return _vizViewer.Get(); }
  QORMouseDevice* GetMouseDevice() const { return _mouseDevice.Get(); }
  QORKeyboardDevice* GetKeyboardDevice() const { return _keyboardDevice.Get(); }

  // A QUV viewer shows the application frame's own immersive windows rather than the model; no
  // viewer is one unless its host says so. Its interaction state is 0 while the frame leaves the
  // viewer's mouse to the scene's editors and non-zero while one of the frame's windows holds it
  // (a modal interaction); other viewers answer 0.
  bool IsQUVViewer() const { return _quvViewer; }
  void SetQUVViewer(bool quv) { _quvViewer = quv; }
  int GetQUVInteractionState() const;
  void SetQUVInteractionState(int state) { _quvInteractionState = state; }
  // A widget of the frame's windows takes the viewer's pointer (1) or lets it go (0): while it
  // holds it, the QUV interaction state is non-zero (1 unless the host set another). S_OK;
  // E_INVALIDARG, unchanged, for another value; E_FAIL for a viewer that is no QUV viewer.
  HRESULT UpdateViewerWithWidgetEvent(int held);
  bool IsHeldByWidgetEvent() const { return _heldByWidgetEvent; }

  // Plugs editor for one kind; S_OK, or S_FALSE when it is plugged for that kind already.
  // E_FAIL for a null editor. An editor derived from QORExtIMouseEditor gets the kind in its
  // list of modifiers either way.
  HRESULT AddMouseDeviceEditor(QORIMouseEditor* editor, const unsigned int& kind);
  // Unplugs editor for one kind, or for every kind; S_OK, or S_FALSE when it was not plugged.
  HRESULT RemoveMouseDeviceEditor(QORIMouseEditor* editor, const unsigned int& kind);
  HRESULT RemoveMouseDeviceEditor(QORIMouseEditor* editor);
  bool IsMouseDeviceEditorPlugged(const QORIMouseEditor* editor, unsigned int kind) const;
  // Editors plugged for kind, living ones only.
  int GetMouseDeviceEditorCount(unsigned int kind) const;
  // The editor that has the interactions no plugged editor takes; made on first use.
  QORMouseDeviceEditor* GetDefaultMouseDeviceEditor();
  // Hands one interaction to the editors as described above: 1 when a plugged editor ran its
  // action, 0 when the default editor had it. The modifier state is that of notification when
  // it is a QORDeviceEvent, 0 otherwise. The mouse device calls it for its events.
  int DispatchMouseInteraction(QORMouseInteraction_Id id, QORNotification* notification, void* data,
                               QORManipulator* first, QORManipulator* second);

  // The main 3D viewpoint, null when the viewer has none. The main viewpoint is the same
  // viewpoint, the one viewpoint through which the viewer draws its model.
  QOR3DViewpoint* GetMain3DViewpoint() const { return _main3D; }
  QORViewpoint* GetMainViewpoint() const;
  // Makes viewpoint (attached here if it was not) the main 3D viewpoint; dispatches
  // VIEWER_MAINVIEWPOINT_CHANGED when it changed. E_FAIL for a null viewpoint or one attached to
  // another viewer.
  HRESULT SetMain3DViewpoint(QOR3DViewpoint* viewpoint);

  // Attaches a viewpoint drawn over (placement 1) or with the model; S_FALSE when it is attached
  // here already, E_FAIL when it is null or attached to another viewer.
  HRESULT AddViewpoint(QORViewpoint* viewpoint, int placement = 0);
  // Detaches a viewpoint other than the main one; E_FAIL when it is not attached here or is the
  // main viewpoint.
  HRESULT RemoveViewpoint(QORViewpoint* viewpoint);
  // Attached viewpoints, the main one included.
  int GetViewpointCount() const { return static_cast<int>(_viewpoints.size()); }
  // The placement given to AddViewpoint, 0 for the main viewpoint, -1 when not attached here.
  int GetViewpointPlacement(const QORViewpoint* viewpoint) const;

  void Draw() {
    if (_drawLock > 0)
      _drawWaiting = true;
    else
      ++_drawCount;
  }
  int GetDrawCount() const { return _drawCount; }
  // While locked (1), draw requests wait; the unlock (0) of the outermost lock runs one draw when
  // a request came meanwhile. Locks nest; an unlock without a lock is ignored.
  void LockDrawRequest(int lock);
  int IsDrawRequestLocked() const { return _drawLock > 0 ? 1 : 0; }
  // Calls of LockDrawRequest(1), for inspection.
  int GetDrawLockCount() const { return _drawLockCount; }

  // The viewer of the current window, or null. The application frame, which knows the current
  // window, answers it (SetCurrentViewerProvider); without it there is none.
  static QORViewer* GetCurrentViewer();
  static void SetCurrentViewerProvider(QORViewer* (*provider)());
  void DoPickNextTime() { ++_pickNextTimeCount; }
  int GetPickNextTimeCount() const { return _pickNextTimeCount; }

  // What the viewer shows; S_FALSE when the element (or an equal path) is shown already,
  // E_FAIL for null.
  HRESULT AddShownElement(QORPathElement* element);
  HRESULT RemoveShownElement(QORPathElement* element);
  int GetShownElementCount() const { return static_cast<int>(_shown.size()); }
  // Frames the main 3D viewpoint on the union of the boxes of what it shows (see
  // QOR3DViewpoint::FrameBoundingBox) and requests a draw: S_OK. S_FALSE, nothing moved, when
  // nothing shown has a box; E_FAIL without a main 3D viewpoint. Every call is counted.
  HRESULT Reframe();
  int GetReframeCount() const { return _reframeCount; }

  // Picking (see QORPicker): the front-most pickable element under the pixel (support units
  // from the upper-left corner), 2D targets before 3D, within tolerance pixels for lines and
  // points; excluded is skipped with what it holds. One reference for the caller, null when
  // nothing is under the pixel. The viewer makes its picks over in the paths it gave before
  // once nobody holds them any more: a path or a path element that a caller keeps keeps its
  // answer.
  QORPickPath* Pick(float x, float y, const QORBaseUnknown* excluded = nullptr);
  QORPickPath* Pick(float x, float y, float tolerance, const QORBaseUnknown* excluded);
  // Two answers of one walk: Pick(x, y, tolerance, excluded), returned, and in leftOutPick what
  // Pick(x, y, tolerance, leftOut) would find with excluded skipped too (one reference for the
  // caller; the returned path itself when both find the same hit; null when nothing is found
  // there or leftOut is null).
  QORPickPath* Pick(float x, float y, float tolerance, const QORBaseUnknown* excluded, const QORBaseUnknown* leftOut,
                    QORPickPath*& leftOutPick);
  // The manipulator of Pick(x, y), or null; the pick is not kept.
  QORManipulator* PickManipulator(float x, float y);
  // One pick for one mouse event. A host that picked the event's pixel (Pick(x, y): the default
  // tolerance, nothing left out) to find what lies under the pointer holds that pick (null for
  // nothing there) just before it drives the mouse device, and lets go of it once the device
  // returns. The next mouse interaction dispatched takes it over for itself alone, until it ends
  // or another one starts from within it: while it runs, TakeEventPick gives the pick, once, to a
  // caller that would ask the same question at the same pixel, before it changes anything. It
  // returns true with the pick (one reference for the caller, or null) in pick, false when none
  // is held for that pixel any more: the caller then picks itself.
  //
  // While an editor drags a tree of the scene, it tells the viewer (SetEventPickLeftOut, null
  // when the drag ends), which follows the tree weakly: the host's pick then answers, from the
  // same walk, what lies at the pixel besides that tree too (Pick with leftOut, and the tree and
  // that answer given to HoldEventPick), and TakeEventPick with the tree gives that answer. One
  // taking, of either answer, ends both.
  void SetEventPickLeftOut(QORBaseUnknown* tree) { _eventPickLeftOut.Set(tree); }
  QORBaseUnknown* GetEventPickLeftOut() const { return _eventPickLeftOut.Peek(); }
  void HoldEventPick(float x, float y, QORPickPath* pick, QORBaseUnknown* leftOut = nullptr,
                     QORPickPath* leftOutPick = nullptr);
  void ReleaseEventPick();
  bool TakeEventPick(float x, float y, QORPickPath*& pick) { return TakeEventPick(x, y, nullptr, pick); }
  // leftOut: null for the pick with nothing left out.
  bool TakeEventPick(float x, float y, const QORBaseUnknown* leftOut, QORPickPath*& pick);

  // 2D targets shown over the viewer, followed weakly through their owner (the object whose life
  // is the target's). S_FALSE when the owner is registered already, E_FAIL for null.
  HRESULT Add2DPickTarget(QORBaseUnknown* owner, const QORI2DPickTarget* target);
  HRESULT Remove2DPickTarget(QORBaseUnknown* owner);
  int Get2DPickTargetCount() const;
  // The most recently registered living target that contains the pixel, its owner held in
  // owner while the caller uses it; null when none does.
  const QORI2DPickTarget* Find2DPickTarget(float x, float y, QORSmartPtr<QORBaseUnknown>& owner) const;
  // The 3D viewpoints in the order a pick asks them: those drawn over the model, the last
  // attached first, then the main one and the others.
  std::vector<QOR3DViewpoint*> Get3DViewpointsInPickOrder() const;
  // The same into order, each one held, in room that a caller keeps from call to call.
  void Get3DViewpointsInPickOrder(std::vector<QORSmartPtr<QOR3DViewpoint>>& order) const;

 protected:
  ~QORViewer() override;
  // Dispatches VIEWER_DESTROYED once; a derived viewer calls it from its own destructor, so that
  // callbacks still see it whole.
  void AnnounceDestruction();

 private:
  struct Attached {
    QORSmartPtr<QORViewpoint> viewpoint;
    int placement = 0;
  };
  Attached* Find(const QORViewpoint* viewpoint);
  const Attached* Find(const QORViewpoint* viewpoint) const;

  QORGraphicWindow _support{this};
  QORSmartPtr<QORVizViewer> _vizViewer;
  QORSmartPtr<QORMouseDevice> _mouseDevice;
  QORSmartPtr<QORKeyboardDevice> _keyboardDevice;
  QORSmartPtr<QORMouseDeviceEditor> _defaultEditor;
  struct PluggedEditor {
    unsigned long serial = 0;
    QORBaseUnknown_WR impl;          // the editor's implementation, which decides its life
    QORIMouseEditor* editor = nullptr;  // valid while impl lives
    unsigned int kind = 0;
  };
  std::vector<PluggedEditor> _editors;
  unsigned long _editorSerial = 0;
  std::vector<Attached> _viewpoints;
  QOR3DViewpoint* _main3D = nullptr;  // one of _viewpoints
  std::vector<QORSmartPtr<QORPathElement>> _shown;
  QORWeakOwnerList<const QORI2DPickTarget*> _pickTargets2D;
  struct EventPick {
    bool held = false;
    float x = 0.0f, y = 0.0f;
    QORSmartPtr<QORPickPath> pick;
    // The tree the second answer leaves out (followed weakly; none when it was not asked) and
    // that answer.
    QORBaseUnknown_WR leftOut;
    QORSmartPtr<QORPickPath> leftOutPick;
  };
  friend class QORPicker;  // makes its answers in the paths kept here
  QORPickPathKeeper _pickKeeper;
  QORBaseUnknown_WR _eventPickLeftOut;
  // The host's pick for the next dispatch, and that of the dispatch running.
  EventPick _heldEventPick;
  EventPick _dispatchEventPick;
  int _drawCount = 0;
  int _drawLock = 0;
  int _drawLockCount = 0;
  bool _drawWaiting = false;
  int _pickNextTimeCount = 0;
  int _reframeCount = 0;
  bool _destructionAnnounced = false;
  bool _quvViewer = false;
  int _quvInteractionState = 0;
  bool _heldByWidgetEvent = false;
};
