// QORViewer: attached viewpoints, recorded requests, reframing and the announced destruction.
#include "QORViewer.h"

#include "QORI2DPickTarget.h"
#include "QORPickPath.h"
#include "QORPicker.h"

#include "QOR3DViewpoint.h"
#include "QORDeviceEvent.h"
#include "QORExtIMouseEditor.h"
#include "QORInlineVector.h"
#include "QORKeyboardDevice.h"
#include "QORMouseDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORPathElement.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <utility>

// Ties viewpoints, input devices, mouse editors, shown elements and 2D pick targets to one drawing
// surface. A mouse interaction enters DispatchMouseInteraction, which asks the editors plugged for
// the current modifier state by priority and turns to the default editor if none gives an action.
// A pick stored by HoldEventPick passes to the next dispatch, during which TakeEventPick can hand
// it out once. Viewpoints are held by the list of attachments and point back to the viewer, so
// both sides have to change together. Listeners learn of updates, a new main viewpoint and
// destruction through callbacks.
QOR_IMPLEMENT_CLASS(QORViewer, QORCallbackManager, "QORSceneGraph")

QORCallbackEvent QORViewer::VIEWER_UPDATE() { return "QORViewer_VIEWER_UPDATE"; }
QORCallbackEvent QORViewer::VIEWER_DESTROYED() { return "QORViewer_VIEWER_DESTROYED"; }
QORCallbackEvent QORViewer::VIEWER_BACKGROUND_CHANGED() { return "QORViewer_VIEWER_BACKGROUND_CHANGED"; }
QORCallbackEvent QORViewer::VIEWER_MAINVIEWPOINT_CHANGED() { return "QORViewer_VIEWER_MAINVIEWPOINT_CHANGED"; }

QORViewer::QORViewer(float width, float height)
    : _vizViewer(QORSmartPtr<QORVizViewer>::Adopt(new QORVizViewer(this))),
      _mouseDevice(QORSmartPtr<QORMouseDevice>::Adopt(new QORMouseDevice())),
      _keyboardDevice(QORSmartPtr<QORKeyboardDevice>::Adopt(new QORKeyboardDevice())) {
  // A refused size is not reported here: the support then keeps the size it started with.
  _support.SetWidthAndHeight(width, height);
  _mouseDevice->SetViewer(this);
  _keyboardDevice->SetViewer(this);
}

void QORViewer::AnnounceDestruction() {
  // The destructor calls this as well; the flag keeps an earlier announcement from being repeated.
  if (_destructionAnnounced) return;
  _destructionAnnounced = true;
  // The reference count is 0 by now. A callback that holds the viewer for a while (a smart
  // pointer taken and dropped) would bring it back to 0 and delete it a second time: the
  // reference taken here, never given back, keeps the count above 0 while the object dies.
  AddRef();
  DispatchCallbacks(VIEWER_DESTROYED());
}

QORViewer::~QORViewer() {
  // Comes first, so that callbacks still find the viewpoints, editors and devices in place.
  AnnounceDestruction();
  _main3D = nullptr;
  std::vector<Attached> viewpoints;
  // The list is emptied into a local one first, so code that runs while the viewpoints are
  // unlinked and released finds none attached here.
  viewpoints.swap(_viewpoints);
  for (Attached& a : viewpoints) a.viewpoint->SetViewer(nullptr);
  viewpoints.clear();
  // Another holder may keep the viz viewer alive, so its way back to this object is cut before the
  // reference goes. The devices below are treated the same way.
  if (_vizViewer) _vizViewer->ForgetViewer();
  _vizViewer.Reset();
  _editors.clear();
  _defaultEditor.Reset();
  _mouseDevice->SetViewer(nullptr);
  _keyboardDevice->SetViewer(nullptr);
  _mouseDevice.Reset();
  _keyboardDevice.Reset();
  _shown.clear();
}

HRESULT QORViewer::SetGraphicSize(float width, float height) {
  float oldWidth = 0.0f, oldHeight = 0.0f;
  _support.GetWidthAndHeight(oldWidth, oldHeight);
  HRESULT hr = _support.SetWidthAndHeight(width, height);
  if (FAILED(hr)) return hr;
  // Setting the size it already has succeeds without a VIEWER_UPDATE callback.
  if (width != oldWidth || height != oldHeight) Update();
  return S_OK;
}

void QORViewer::Update() { DispatchCallbacks(VIEWER_UPDATE()); }

QORViewpoint* QORViewer::GetMainViewpoint() const { return _main3D; }

QORViewer::Attached* QORViewer::Find(const QORViewpoint* viewpoint) {
  for (Attached& a : _viewpoints)
    if (a.viewpoint.Get() == viewpoint) return &a;
  return nullptr;
}

const QORViewer::Attached* QORViewer::Find(const QORViewpoint* viewpoint) const {
  return const_cast<QORViewer*>(this)->Find(viewpoint);
}

HRESULT QORViewer::AddViewpoint(QORViewpoint* viewpoint, int placement) {
  if (!viewpoint) return E_FAIL;
  // Attaching twice is harmless and keeps the first placement. A viewpoint of another viewer is
  // refused until it has been removed there, as it can point back to one viewer only.
  if (viewpoint->GetViewer() == this) return S_FALSE;
  if (viewpoint->GetViewer()) return E_FAIL;
  _viewpoints.push_back(Attached{QORSmartPtr<QORViewpoint>(viewpoint), placement});
  viewpoint->SetViewer(this);
  return S_OK;
}

HRESULT QORViewer::RemoveViewpoint(QORViewpoint* viewpoint) {
  // The main viewpoint cannot be removed: another one has to be made main first, otherwise _main3D
  // would name a viewpoint the list no longer holds.
  if (!viewpoint || viewpoint->GetViewer() != this || viewpoint == GetMainViewpoint()) return E_FAIL;
  auto it = std::find_if(_viewpoints.begin(), _viewpoints.end(),
                         [viewpoint](const Attached& a) { return a.viewpoint.Get() == viewpoint; });
  if (it == _viewpoints.end()) return E_FAIL;
  // The link goes before the reference, which may be the last one.
  viewpoint->SetViewer(nullptr);
  // Holds the viewpoint past the erase, so that if this is the last reference, its destructor runs
  // after the list is whole again.
  QORSmartPtr<QORViewpoint> keep = it->viewpoint;
  _viewpoints.erase(it);
  return S_OK;
}

int QORViewer::GetViewpointPlacement(const QORViewpoint* viewpoint) const {
  const Attached* a = Find(viewpoint);
  // A viewpoint that is not attached answers -1.
  return a ? a->placement : -1;
}

HRESULT QORViewer::SetMain3DViewpoint(QOR3DViewpoint* viewpoint) {
  if (!viewpoint) return E_FAIL;
  if (viewpoint == _main3D) return S_FALSE;
  if (viewpoint->GetViewer() && viewpoint->GetViewer() != this) return E_FAIL;
  // Attaching comes before the assignment below, so that the list holds whatever _main3D names.
  if (!viewpoint->GetViewer()) AddViewpoint(viewpoint, 0);
  // A viewpoint attached earlier with another placement, such as 1, becomes 0 here. The former
  // main viewpoint stays attached.
  if (Attached* a = Find(viewpoint)) a->placement = 0;
  _main3D = viewpoint;
  DispatchCallbacks(VIEWER_MAINVIEWPOINT_CHANGED());
  return S_OK;
}

HRESULT QORViewer::AddShownElement(QORPathElement* element) {
  if (!element) return E_FAIL;
  // An equal path in another object counts as already shown, so an element is not entered twice.
  for (auto& shown : _shown)
    if (shown.Get() == element || shown->IsEqual(element)) return S_FALSE;
  _shown.emplace_back(element);
  return S_OK;
}

HRESULT QORViewer::RemoveShownElement(QORPathElement* element) {
  // Matches the object itself, not an equal path: pass the pointer that was added.
  auto it = std::find_if(_shown.begin(), _shown.end(),
                         [element](const QORSmartPtr<QORPathElement>& e) { return e.Get() == element; });
  if (it == _shown.end()) return E_FAIL;
  _shown.erase(it);
  return S_OK;
}

HRESULT QORViewer::Reframe() {
  // Counts requests, including those that fail or find nothing to frame.
  ++_reframeCount;
  if (!_main3D) return E_FAIL;
  bool any = false;
  QORMathPoint low, high;
  // The flag goes into each call and comes back from it; low and high are used only if it ends up
  // true. With nothing to frame the camera stays put and S_FALSE is returned.
  for (auto& shown : _shown) any = shown->ExtendBoundingBox(any, low, high);
  if (!any) return S_FALSE;
  HRESULT hr = _main3D->FrameBoundingBox(low, high);
  if (SUCCEEDED(hr)) Draw();
  return hr;
}

namespace {
// Entries of editors that died plugged go first: a new editor may have the address of a dead
// one, and must not be mistaken for it.
template <class Editors>
void PruneDeadEditors(Editors& editors) {
  editors.erase(std::remove_if(editors.begin(), editors.end(), [](const auto& p) { return p.impl.IsNull(); }),
                editors.end());
}
}  // namespace

int QORViewer::GetQUVInteractionState() const {
  if (!_quvViewer) return 0;
  // A state other than 0 wins over the widget event; the held flag only decides when that state is
  // 0.
  if (_quvInteractionState != 0) return _quvInteractionState;
  return _heldByWidgetEvent ? 1 : 0;
}

HRESULT QORViewer::UpdateViewerWithWidgetEvent(int held) {
  if (held != 0 && held != 1) return E_INVALIDARG;
  if (!_quvViewer) return E_FAIL;
  _heldByWidgetEvent = held == 1;
  return S_OK;
}

HRESULT QORViewer::AddMouseDeviceEditor(QORIMouseEditor* editor, const unsigned int& kind) {
  if (!editor) return E_FAIL;
  unsigned int k = kind;  // kind may live in the editor's own list, which AddModifier changes
  PruneDeadEditors(_editors);
  // Runs before the duplicate test, so the modifier is passed on even if the editor is already
  // plugged for this kind.
  if (QORExtIMouseEditor* ext = QORSysDynamicCast<QORExtIMouseEditor>(editor)) ext->AddModifier(k);
  if (IsMouseDeviceEditorPlugged(editor, k)) return S_FALSE;
  PluggedEditor plugged;
  // The entry follows the implementation object's life: once that is gone, impl reads null and
  // PruneDeadEditors drops the entry.
  if (!plugged.impl.Set(editor->GetImpl())) return E_FAIL;
  // A new number for each plugging lets a running dispatch tell this entry from an earlier one of
  // the same editor.
  plugged.serial = ++_editorSerial;
  plugged.editor = editor;
  plugged.kind = k;
  _editors.push_back(std::move(plugged));
  return S_OK;
}

HRESULT QORViewer::RemoveMouseDeviceEditor(QORIMouseEditor* editor, const unsigned int& kind) {
  unsigned int k = kind;
  PruneDeadEditors(_editors);
  auto it = std::find_if(_editors.begin(), _editors.end(),
                         [&](const PluggedEditor& p) { return p.editor == editor && p.kind == k; });
  if (!editor || it == _editors.end()) return S_FALSE;
  _editors.erase(it);
  return S_OK;
}

HRESULT QORViewer::RemoveMouseDeviceEditor(QORIMouseEditor* editor) {
  PruneDeadEditors(_editors);
  size_t before = _editors.size();
  // Removes the editor under all its kinds, where the overload above takes out a single kind. A
  // null editor removes nothing and gives S_FALSE.
  if (editor)
    _editors.erase(std::remove_if(_editors.begin(), _editors.end(),
                                  [&](const PluggedEditor& p) { return p.editor == editor; }),
                   _editors.end());
  return _editors.size() != before ? S_OK : S_FALSE;
}

bool QORViewer::IsMouseDeviceEditorPlugged(const QORIMouseEditor* editor, unsigned int kind) const {
  // Entries whose editor has died may still be in the list until the next pruning, so they are
  // skipped here and in the count below.
  for (const PluggedEditor& p : _editors)
    if (p.editor == editor && p.kind == kind && !p.impl.IsNull()) return true;
  return false;
}

int QORViewer::GetMouseDeviceEditorCount(unsigned int kind) const {
  int count = 0;
  for (const PluggedEditor& p : _editors)
    if (p.kind == kind && !p.impl.IsNull()) ++count;
  return count;
}

QORMouseDeviceEditor* QORViewer::GetDefaultMouseDeviceEditor() {
  // Made at the first request and kept until the viewer dies. Without a viz viewer the result is
  // null, which DispatchMouseInteraction allows for.
  if (!_defaultEditor && _vizViewer)
    _defaultEditor = QORSmartPtr<QORMouseDeviceEditor>::Adopt(
        QORMouseDeviceEditor::CreateQORMouseDeviceEditor(_vizViewer.Get()));
  return _defaultEditor.Get();
}

// Returns 1 if a plugged editor's action ran, and 0 if the interaction went to the default editor
// or to nobody. At most one plugged editor acts: the first to give an action ends the search.
int QORViewer::DispatchMouseInteraction(QORMouseInteraction_Id id, QORNotification* notification, void* data,
                                        QORManipulator* first, QORManipulator* second) {
  // An action may drop the last outside reference to the viewer; this one keeps it alive until the
  // pick scope has been closed.
  QORSmartPtr<QORViewer> self(this);
  // The host's pick answers for this interaction only, and only until another one, run from
  // within it, starts: whatever that one did may have changed the answer.
  struct DispatchPickScope {
    QORViewer& viewer;
    explicit DispatchPickScope(QORViewer& v) : viewer(v) {
      // The exchange empties the held pick, so a dispatch nested in this one replaces the answer
      // with an empty one unless a new pick was held meanwhile.
      v._dispatchEventPick = std::exchange(v._heldEventPick, EventPick());
    }
    ~DispatchPickScope() { viewer._dispatchEventPick = EventPick(); }
  } pickScope(*this);
  // Asked at every event: the kind query answers with one compare where a cast across libraries
  // compares type names.
  const QORDeviceEvent* deviceEvent = QORSysKindCast<QORDeviceEvent>(notification);
  const unsigned int state = deviceEvent ? deviceEvent->GetModifierState() : 0;
  // Both tests rely on the left to right identifiers of each group being consecutive.
  const bool isPress = id >= QORMouseInteraction_PressLeft && id <= QORMouseInteraction_PressRight;
  const bool isRelease = id >= QORMouseInteraction_ReleaseLeft && id <= QORMouseInteraction_ReleaseRight;

  // The living editors of this state are held for the whole interaction.
  PruneDeadEditors(_editors);
  struct Candidate {
    unsigned long serial;
    QORSmartPtr<QORBaseUnknown> impl;
    QORIMouseEditor* editor;
    QORIMouseEditor::InteractorPriority priority;
  };
  QORInlineVector<Candidate, 16> candidates;
  for (const PluggedEditor& p : _editors) {
    if (p.kind != state) continue;
    // Adopt takes over the reference that Get hands out. An editor that has died gives null and is
    // left out.
    QORSmartPtr<QORBaseUnknown> impl = QORSmartPtr<QORBaseUnknown>::Adopt(p.impl.Get());
    if (impl) candidates.push_back(Candidate{p.serial, std::move(impl), p.editor, {}});
  }
  // Asked in a pass of its own: GetPriority is the editor's code and could plug or unplug editors,
  // which would upset a walk over _editors. Editors A, B, C, D with priorities 1, 3, 2, 3 end up
  // in the order B, D, C, A.
  for (Candidate& c : candidates) c.priority = c.editor->GetPriority();
  // Highest priority first, editors of equal priority in the order they were plugged: each one
  // goes after those of its priority already placed. In place, as the stable sort's buffer
  // would cost an allocation at every event.
  for (Candidate* c = candidates.begin() + 1; c < candidates.end(); ++c)
    std::rotate(std::upper_bound(candidates.begin(), c, *c,
                                 [](const Candidate& a, const Candidate& b) { return a.priority > b.priority; }),
                c, c + 1);

  // Looks for the serial and not the editor, so one that was unplugged and plugged again during
  // this interaction does not count as the same entry.
  auto stillPlugged = [this](unsigned long serial) {
    return std::any_of(_editors.begin(), _editors.end(), [&](const PluggedEditor& p) { return p.serial == serial; });
  };
  if (isRelease) {
    // The transaction ends for all candidates before any is asked for its action, whichever of
    // them then handles the release.
    for (const Candidate& c : candidates)
      if (QORExtIMouseEditor* ext = QORSysDynamicCast<QORExtIMouseEditor>(c.editor)) ext->_inTransaction = false;
  }
  for (const Candidate& c : candidates) {
    // An editor asked earlier in this loop may have unplugged this one. Its object is still held
    // by the candidate, but it is no longer to be asked.
    if (!stillPlugged(c.serial)) continue;
    QORExtIMouseEditor* ext = QORSysDynamicCast<QORExtIMouseEditor>(c.editor);
    // Set before the editor is asked, so that its choice of action can depend on the keys held.
    if (ext) ext->_keyState = state;
    QORIMouseEditor::Action action = c.editor->GetActionForInteraction(id, notification, data, first, second);
    if (!action) continue;
    // Set before the action runs, so the action already sees the transaction open.
    if (ext && isPress) ext->_inTransaction = true;
    // The action is a member pointer of the base class, so it is called through a base pointer.
    QORBaseUnknown* target = c.editor;
    (target->*action)(notification, data, first, second);
    return 1;
  }

  // Held locally, so the default editor outlives its own call whatever that call does to the
  // viewer.
  QORSmartPtr<QORMouseDeviceEditor> fallback(GetDefaultMouseDeviceEditor());
  if (!fallback) return 0;
  if (isPress) {
    fallback->ActivateAndBeginManipulate(notification, data, first, second);
  } else if (isRelease) {
    fallback->EndPlugedActionPreactivateNewManip(notification, data, first, first);
  } else if (id == QORMouseInteraction_MoveNoButton) {
    fallback->MoveMoveoverOrPreactivatePointedManip(notification, data, first, second);
  } else {
    fallback->ContinueManipulate(notification, data, first, second);
  }
  return 0;
}

namespace {
QORViewer* (*s_currentViewerProvider)() = nullptr;
}

void QORViewer::LockDrawRequest(int lock) {
  if (lock) {
    // Locks nest: after two locks, the first unlock changes only the count and the second one
    // draws, once, if a request is waiting.
    ++_drawLock;
    ++_drawLockCount;
    return;
  }
  // An unlock without a lock is ignored, so the count cannot go below 0.
  if (_drawLock == 0) return;
  if (--_drawLock == 0 && _drawWaiting) {
    // Cleared before drawing, so that a request left waiting by code run inside Draw is not wiped
    // out.
    _drawWaiting = false;
    Draw();
  }
}

// Null as long as no provider has been set.
QORViewer* QORViewer::GetCurrentViewer() { return s_currentViewerProvider ? s_currentViewerProvider() : nullptr; }

void QORViewer::SetCurrentViewerProvider(QORViewer* (*provider)()) { s_currentViewerProvider = provider; }

// The caller owns the returned path and has to release it, as PickManipulator does by adopting it.
QORPickPath* QORViewer::Pick(float x, float y, const QORBaseUnknown* excluded) {
  return Pick(x, y, QORPicker::DefaultPixelTolerance, excluded);
}

QORPickPath* QORViewer::Pick(float x, float y, float tolerance, const QORBaseUnknown* excluded) {
  QORSmartPtr<QORViewer> self(this);  // a pick source may run code that lets the viewer go
  QORPicker picker(*this, x, y, tolerance, excluded);
  return picker.Run();
}

QORPickPath* QORViewer::Pick(float x, float y, float tolerance, const QORBaseUnknown* excluded,
                             const QORBaseUnknown* leftOut, QORPickPath*& leftOutPick) {
  QORSmartPtr<QORViewer> self(this);
  QORPicker picker(*this, x, y, tolerance, excluded, leftOut);
  return picker.Run(leftOutPick);
}

void QORViewer::HoldEventPick(float x, float y, QORPickPath* pick, QORBaseUnknown* leftOut,
                              QORPickPath* leftOutPick) {
  _heldEventPick.held = true;
  _heldEventPick.x = x;
  _heldEventPick.y = y;
  _heldEventPick.pick = QORSmartPtr<QORPickPath>(pick);
  _heldEventPick.leftOut.Set(leftOut);
  // The second answer makes sense only with the tree it left out, so without one it is dropped.
  _heldEventPick.leftOutPick = QORSmartPtr<QORPickPath>(leftOut ? leftOutPick : nullptr);
}

void QORViewer::ReleaseEventPick() { _heldEventPick = EventPick(); }

// False means the caller has to pick for itself. True with a null pick is an answer too: the host
// looked and found nothing.
bool QORViewer::TakeEventPick(float x, float y, const QORBaseUnknown* leftOut, QORPickPath*& pick) {
  pick = nullptr;
  EventPick& held = _dispatchEventPick;
  // The position has to be exactly the one held; a neighbouring pixel is another question.
  if (!held.held || held.x != x || held.y != y) return false;
  // The tree asked for is the one the second answer left out, and still alive: one that died
  // and another made at its address are not the same question.
  if (leftOut && held.leftOut.Peek() != leftOut) return false;
  pick = (leftOut ? held.leftOutPick : held.pick).Detach();
  // An answer is given once: the reference has gone to the caller, and the next request returns
  // false.
  _dispatchEventPick = EventPick();
  return true;
}

QORManipulator* QORViewer::PickManipulator(float x, float y) {
  QORSmartPtr<QORPickPath> pick = QORSmartPtr<QORPickPath>::Adopt(Pick(x, y));
  return pick ? pick->GetManipulator() : nullptr;
}

HRESULT QORViewer::Add2DPickTarget(QORBaseUnknown* owner, const QORI2DPickTarget* target) {
  return target ? _pickTargets2D.Add(owner, target) : E_FAIL;
}

HRESULT QORViewer::Remove2DPickTarget(QORBaseUnknown* owner) { return _pickTargets2D.Remove(owner); }

int QORViewer::Get2DPickTargetCount() const { return _pickTargets2D.GetCount(); }

const QORI2DPickTarget* QORViewer::Find2DPickTarget(float x, float y, QORSmartPtr<QORBaseUnknown>& owner) const {
  // Asked at every mouse move, of every flag shown over the view: the living targets go into a
  // list kept from pick to pick, each owner held while the others are asked.
  using Entries = std::vector<QORWeakOwnerList<const QORI2DPickTarget*>::Entry>;
  static QORPickKeptSlot<Entries> slot;
  QORPickKeptBuffer<Entries> living(slot);
  _pickTargets2D.GetLiving(*living);
  // Asked from the back of the list, so where two targets contain the pixel, the later entry wins.
  for (auto it = living->rbegin(); it != living->rend(); ++it)
    if (it->second->ContainsPixel(x, y)) {
      // Handed out with the target, so the caller keeps the owner alive while using the plain
      // pointer.
      owner = it->first;
      return it->second;
    }
  owner = nullptr;
  return nullptr;
}

namespace {
// Hands the viewpoints of attached (the viewer's list) to add in pick order.
template <class Attached, class Add>
void InPickOrder(const std::vector<Attached>& attached, QOR3DViewpoint* main3D, Add add) {
  // Placement 1 comes first, last attached first, then the main viewpoint, then the others in the
  // order they were attached. With main M and A(1), B(1), C(2) attached in that order, the result
  // is B, A, M, C. SetMain3DViewpoint gives the main one placement 0, which keeps it from being
  // added twice.
  for (auto it = attached.rbegin(); it != attached.rend(); ++it)
    if (it->placement == 1)
      if (auto* vp = QORSysDynamicCast<QOR3DViewpoint>(it->viewpoint.Get())) add(vp);
  if (main3D) add(main3D);
  for (const Attached& a : attached)
    if (a.placement != 1 && a.viewpoint.Get() != main3D)
      if (auto* vp = QORSysDynamicCast<QOR3DViewpoint>(a.viewpoint.Get())) add(vp);
}
}  // namespace

// The pointers hold nothing: they are good only while the viewpoints stay alive. The overload
// below holds each one, for callers that run other code while walking the list.
std::vector<QOR3DViewpoint*> QORViewer::Get3DViewpointsInPickOrder() const {
  std::vector<QOR3DViewpoint*> order;
  InPickOrder(_viewpoints, _main3D, [&order](QOR3DViewpoint* vp) { order.push_back(vp); });
  return order;
}

void QORViewer::Get3DViewpointsInPickOrder(std::vector<QORSmartPtr<QOR3DViewpoint>>& order) const {
  order.clear();
  InPickOrder(_viewpoints, _main3D, [&order](QOR3DViewpoint* vp) { order.emplace_back(vp); });
}

// The size, unit and ratio come from this viewer and not from the viewpoint, so the result is for
// this surface. ComputePixelFromModel uses the same values, which keeps the two conversions
// matched.
HRESULT QORViewer::ComputeModelFromPixel(const QOR3DViewpoint& viewpoint, const QORMathPoint2Df& pixel,
                                         QORMathPoint& first, QORMathPoint& second) const {
  float width = 0.0f, height = 0.0f;
  GetGraphicSize(width, height);
  return viewpoint.ComputeModelFromPixel(pixel, first, second, width, height, GetMMInSupportUnit(),
                                         _support.GetRatioWH());
}

HRESULT QORViewer::ComputePixelFromModel(const QOR3DViewpoint& viewpoint, const QORMathPoint& model,
                                         QORMathPoint2Df& pixel) const {
  float width = 0.0f, height = 0.0f;
  GetGraphicSize(width, height);
  return viewpoint.ComputePixelFromModel(model, pixel, width, height, GetMMInSupportUnit(), _support.GetRatioWH());
}
