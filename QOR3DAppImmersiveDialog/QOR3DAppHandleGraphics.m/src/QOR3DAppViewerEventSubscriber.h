// QOR3DAppViewerEventSubscriber: the one listener of the current viewer's events, which rebuilds the dynamic representations registered for them.
#pragma once

#include "QORBaseUnknown.h"
#include "QORCallbackManager.h"
#include "QORObjectMacros.h"
#include "QORString.h"

#include <map>

class QOR3DAppDynamicBaseRep;
class QORRepWeakRef;
class QORViewer;
class QORVizViewer;

// Made by the first registration and released when the three registries are empty again or its
// viewer is destroyed. It follows the current viewer from one viewer activation to the next.
// The registries map a representation's id to a weak reference on it, on which they hold one
// reference; they live as long as the process, the subscriber comes and goes.
class QOR3DAppViewerEventSubscriber : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QOR3DAppViewerEventSubscriber)

 public:
  typedef std::map<QORUnicodeString, QORRepWeakRef*> Registry;

  static void RegisterViewerEventsRep(QOR3DAppDynamicBaseRep* rep, bool endUpdate);
  static void RegisterViewModeRep(QOR3DAppDynamicBaseRep* rep);
  static void UnregisterViewerEventsRep(QOR3DAppDynamicBaseRep* rep, bool endUpdate);
  static void UnregisterViewModeRep(QOR3DAppDynamicBaseRep* rep);

  // For inspection: the subscriber (null when none) and the registries' sizes.
  static QOR3DAppViewerEventSubscriber* GetSubscriber();
  static int GetRegistrySize(int which);  // 0 end-update, 1 continuous, 2 view mode
  QORViewer* GetViewer() const { return _viewer; }

 protected:
  ~QOR3DAppViewerEventSubscriber() override;

 private:
  QOR3DAppViewerEventSubscriber();
  static void EnsureSubscriber();
  static void Enter(Registry& registry, QOR3DAppDynamicBaseRep* rep);
  static void Erase(Registry& registry, QOR3DAppDynamicBaseRep* rep);
  static bool AllEmpty();
  static void ReleaseSubscriber();
  // Rebuilds the live representations of the registry with the kind; drops the dead ones.
  // Returns false when the subscriber was released meanwhile.
  static void Dispatch(Registry& registry, int kind, bool updateViewpoint);
  bool HasSettledViewer() const;

  void SubscribeToViewer();
  void UnsubscribeFromViewer();

  void OnViewerActivated(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnViewpointSettled(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnViewpointModified(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnViewModeChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void OnViewerDestroyed(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);

  QORCallback _endManipulationCookie = 0;
  QORCallback _endAnimationCookie = 0;
  QORCallback _viewpointModifiedCookie = 0;
  QORCallback _viewerDestroyedCookie = 0;
  QORCallback _viewerActivatedCookie = 0;
  QORCallback _viewModeCookie = 0;
  QORViewer* _viewer = nullptr;
  QORVizViewer* _vizViewer = nullptr;
  QORCallbackManager* _viewpointManager = nullptr;
  QORCallbackManager* _layout = nullptr;
};
