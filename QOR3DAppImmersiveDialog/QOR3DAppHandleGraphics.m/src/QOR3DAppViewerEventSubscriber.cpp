// The viewer-event subscriber: the registries of dynamic representations and the viewer events it turns into rebuilds.
#include "QOR3DAppViewerEventSubscriber.h"

#include "QOR3DAppDynamicBaseRep.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORRepWeakRef.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <vector>

// Turns the events of the current 3D viewer into rebuilds of registered representations.
// Registering enters a weak reference under the representation's id and creates the single
// subscriber if needed; the subscriber attaches callbacks to the layout, the viewer and its main
// viewpoint. Each viewer event handler passes one or two registries to Dispatch with a kind that
// tells the representation what happened. The registries are global and shared by all of this,
// while the subscriber is released once they are all empty. That can happen in the middle of a
// dispatch, so a handler must not touch its own members after one.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppViewerEventSubscriber, QORBaseUnknown)

namespace {
// The three registries live with the library; what they still hold at unload is let go then.
struct QOR3DAppDynamicRegistries {
  QOR3DAppViewerEventSubscriber::Registry endUpdate, continuous, viewMode;
  ~QOR3DAppDynamicRegistries() {
    for (auto* registry : {&endUpdate, &continuous, &viewMode})
      for (auto& entry : *registry)
        if (entry.second) entry.second->Release();
  }
};
QOR3DAppDynamicRegistries g_registries;
// The single subscriber, or null. Unregistering does nothing while it is null.
QOR3DAppViewerEventSubscriber* g_subscriber = nullptr;

QOR3DAppViewerEventSubscriber::Registry& RegistryOf(int which) {
  // Any number other than 0 or 1 selects the view mode registry.
  return which == 0 ? g_registries.endUpdate : (which == 1 ? g_registries.continuous : g_registries.viewMode);
}

void Empty(QOR3DAppViewerEventSubscriber::Registry& registry) {
  QOR3DAppViewerEventSubscriber::Registry old;
  // The entries are moved out before any reference is released, so code that runs during a release
  // finds the registry already empty and cannot disturb this loop.
  old.swap(registry);
  for (auto& entry : old)
    if (entry.second) entry.second->Release();
}
}  // namespace

QOR3DAppViewerEventSubscriber* QOR3DAppViewerEventSubscriber::GetSubscriber() { return g_subscriber; }

int QOR3DAppViewerEventSubscriber::GetRegistrySize(int which) { return static_cast<int>(RegistryOf(which).size()); }

QOR3DAppViewerEventSubscriber::QOR3DAppViewerEventSubscriber() {
  if (QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout()) {
    _layout = layout;
    _viewerActivatedCookie = AddCallback(layout->GetCallbackManager(), QORFrmWindow::VIEWER_ACTIVATED(),
                                         &QOR3DAppViewerEventSubscriber::OnViewerActivated, nullptr);
  }
  // A subscriber made after a viewer became active would otherwise wait for the next activation
  // before hearing from it.
  SubscribeToViewer();
}

QOR3DAppViewerEventSubscriber::~QOR3DAppViewerEventSubscriber() {
  UnsubscribeFromViewer();
  // The activation callback belongs to the layout, not to a viewer, so UnsubscribeFromViewer
  // leaves it in place and it is removed only here.
  if (_viewerActivatedCookie) RemoveCallback(_viewerActivatedCookie);
  _viewerActivatedCookie = 0;
}

void QOR3DAppViewerEventSubscriber::EnsureSubscriber() {
  if (!g_subscriber) g_subscriber = new QOR3DAppViewerEventSubscriber();
}

void QOR3DAppViewerEventSubscriber::ReleaseSubscriber() {
  if (QOR3DAppViewerEventSubscriber* s = g_subscriber) {
    // Cleared before the release, so nothing that runs during destruction can reach the dying
    // subscriber or release it twice.
    g_subscriber = nullptr;
    s->Release();
  }
}

bool QOR3DAppViewerEventSubscriber::AllEmpty() {
  return g_registries.endUpdate.empty() && g_registries.continuous.empty() && g_registries.viewMode.empty();
}

void QOR3DAppViewerEventSubscriber::Enter(Registry& registry, QOR3DAppDynamicBaseRep* rep) {
  EnsureSubscriber();
  if (!rep) return;
  const QORUnicodeString id = rep->GetId();
  if (registry.count(id)) return;  // one entry per representation
  // A representation that gives no weak reference is not entered.
  if (QORRepWeakRef* ref = rep->GetRepWeakRef()) registry.emplace(id, ref);
}

void QOR3DAppViewerEventSubscriber::Erase(Registry& registry, QOR3DAppDynamicBaseRep* rep) {
  if (!g_subscriber || !rep) return;
  auto it = registry.find(rep->GetId());
  if (it != registry.end()) {
    QORRepWeakRef* ref = it->second;
    // The entry leaves the map before its reference is released, so the registry never holds a
    // released pointer.
    registry.erase(it);
    if (ref) ref->Release();
  }
  // Tested even when the representation was not found, over all three registries: one entry in
  // another registry is enough to keep the subscriber.
  if (AllEmpty()) ReleaseSubscriber();
}

void QOR3DAppViewerEventSubscriber::RegisterViewerEventsRep(QOR3DAppDynamicBaseRep* rep, bool endUpdate) {
  Enter(endUpdate ? g_registries.endUpdate : g_registries.continuous, rep);
}

void QOR3DAppViewerEventSubscriber::RegisterViewModeRep(QOR3DAppDynamicBaseRep* rep) { Enter(g_registries.viewMode, rep); }

void QOR3DAppViewerEventSubscriber::UnregisterViewerEventsRep(QOR3DAppDynamicBaseRep* rep, bool endUpdate) {
  Erase(endUpdate ? g_registries.endUpdate : g_registries.continuous, rep);
}

void QOR3DAppViewerEventSubscriber::UnregisterViewModeRep(QOR3DAppDynamicBaseRep* rep) { Erase(g_registries.viewMode, rep); }

void QOR3DAppViewerEventSubscriber::Dispatch(Registry& registry, int kind, bool updateViewpoint) {
  // A rebuild may register or unregister representations: walk a copy of the keys and look
  // each one up again.
  std::vector<QORUnicodeString> ids;
  for (auto& entry : registry) ids.push_back(entry.first);
  for (const QORUnicodeString& id : ids) {
    auto it = registry.find(id);
    // An earlier rebuild in this loop unregistered it. Representations registered during the loop
    // are not in ids and wait for the next event.
    if (it == registry.end()) continue;
    QORRep* rep = it->second ? it->second->GetRep() : nullptr;
    // The representation is gone but its weak reference remains; the entry is dropped here, at the
    // first event after its death.
    if (!rep) {
      QORRepWeakRef* ref = it->second;
      registry.erase(it);
      if (ref) ref->Release();
      if (AllEmpty()) ReleaseSubscriber();
      continue;
    }
    QOR3DAppDynamicBaseRep* dynamic =
        rep->IsAKindOf("QOR3DAppDynamicBaseRep") ? QORSysDynamicCast<QOR3DAppDynamicBaseRep>(rep) : nullptr;
    // A live representation of another kind is passed over, and its entry stays.
    if (!dynamic) continue;
    // Held during the rebuild, which may drop the last other reference to the representation.
    dynamic->AddRef();
    // Done before the rebuild, so that it works from the viewpoint of the viewer just activated.
    if (updateViewpoint) dynamic->UpdateCurrentViewpoint();
    dynamic->RebuildFromView(kind);
    dynamic->Release();
  }
}

void QOR3DAppViewerEventSubscriber::SubscribeToViewer() {
  // Old callbacks go first; otherwise activating the same viewer twice would make each event
  // rebuild everything twice.
  UnsubscribeFromViewer();
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  _viewer = window ? window->GetViewer() : nullptr;
  QOR3DViewer* viewer = QORSysDynamicCast<QOR3DViewer>(_viewer);
  // For a viewer that is not 3D, _viewer stays recorded but nothing is followed; the handlers make
  // the same cast and then do nothing.
  if (!viewer) return;
  QORCallbackManager* manager = viewer->GetCallbackManager();
  if (QOR3DViewpoint* vp = viewer->GetMain3DViewpoint()) {
    _viewpointManager = vp->GetCallbackManager();
    _viewpointModifiedCookie = AddCallback(_viewpointManager, QORViewpoint::VIEWPOINT_MODIFIED(),
                                           &QOR3DAppViewerEventSubscriber::OnViewpointModified, nullptr);
  }
  _endManipulationCookie = AddCallback(manager, QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION(),
                                       &QOR3DAppViewerEventSubscriber::OnViewpointSettled, nullptr);
  // Shares its handler with the end of manipulation. The handler ignores the client data, so the 1
  // passed here makes no difference to it.
  _endAnimationCookie = AddCallback(manager, QORVizViewer::VIEWER_END_VIEWPOINT_ANIMATION(),
                                    &QOR3DAppViewerEventSubscriber::OnViewpointSettled, reinterpret_cast<void*>(1));
  _viewerDestroyedCookie = AddCallback(manager, QORViewer::VIEWER_DESTROYED(),
                                       &QOR3DAppViewerEventSubscriber::OnViewerDestroyed, nullptr);
  _vizViewer = viewer->GetVizViewer();
  if (_vizViewer && _vizViewer->GetCallbackManager())
    _viewModeCookie = AddCallback(_vizViewer->GetCallbackManager(), QORVizViewer::VIEWER_VIEWMODE_CHANGED(),
                                  &QOR3DAppViewerEventSubscriber::OnViewModeChanged, nullptr);
}

void QOR3DAppViewerEventSubscriber::UnsubscribeFromViewer() {
  if (_viewer) {
    // By cookie alone: the viewpoint the modification was followed on may no longer be the main one.
    for (QORCallback* cookie : {&_viewModeCookie, &_viewpointModifiedCookie, &_endManipulationCookie,
                                &_endAnimationCookie, &_viewerDestroyedCookie}) {
      // Zero means not subscribed, as when the viewer had no main viewpoint. Cookies are reset
      // after removal, so a second call removes nothing twice.
      if (*cookie) RemoveCallback(*cookie);
      *cookie = 0;
    }
  }
  _viewer = nullptr;
  _vizViewer = nullptr;
  _viewpointManager = nullptr;
}

bool QOR3DAppViewerEventSubscriber::HasSettledViewer() const {
  QOR3DViewer* viewer = QORSysDynamicCast<QOR3DViewer>(_viewer);
  return viewer && QORSysDynamicCast<QOR3DViewpoint>(viewer->GetMainViewpoint());
}

void QOR3DAppViewerEventSubscriber::OnViewerActivated(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                      QORCallback) {
  // The callbacks move to the new viewer before the rebuilds, so the representations are never
  // rebuilt while the old viewer is still followed.
  SubscribeToViewer();
  if (!QORSysDynamicCast<QOR3DViewer>(_viewer)) return;
  // Either dispatch may release this subscriber: nothing of it is used afterwards.
  Dispatch(g_registries.endUpdate, 1, true);
  Dispatch(g_registries.continuous, 1, true);
}

void QOR3DAppViewerEventSubscriber::OnViewpointSettled(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                       QORCallback) {
  if (!HasSettledViewer()) return;
  // The end-update registry is rebuilt only here and on activation, with kind 1. The continuous
  // one gets kind 0, the same as during the movement.
  Dispatch(g_registries.endUpdate, 1, false);
  Dispatch(g_registries.continuous, 0, false);
}

void QOR3DAppViewerEventSubscriber::OnViewpointModified(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                        QORCallback) {
  if (!HasSettledViewer()) return;
  // This runs at every viewpoint change, so only the representations that asked for continuous
  // updates are rebuilt.
  Dispatch(g_registries.continuous, 0, false);
}

void QOR3DAppViewerEventSubscriber::OnViewModeChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                      QORCallback) {
  if (!HasSettledViewer()) return;
  Dispatch(g_registries.viewMode, -1, false);
}

void QOR3DAppViewerEventSubscriber::OnViewerDestroyed(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                      QORCallback) {
  // All registrations are lost with the viewer: a representation that still wants events has to
  // register again, which makes a new subscriber.
  Empty(g_registries.endUpdate);
  Empty(g_registries.continuous);
  Empty(g_registries.viewMode);
  // Comes last, because it may destroy the object this method runs on.
  ReleaseSubscriber();
}
