// The dynamic base representation: id, local transformation, current viewpoint, registrations and the shared helpers.
#include "QOR3DAppDynamicBaseRep.h"

#include "QOR3DAppHandleRepUtils.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppViewerEventSubscriber.h"
#include "QOR3DAppViewerUtils.h"
#include "QOR3DViewpoint.h"
#include "QORViewer.h"
#include "QORVisZModeFilter.h"

#include <cstdio>

// Gives view-dependent representations a common base: an id, an optional local transformation, the
// last viewpoint found, and access to the shared viewer and size helpers. The subscribe methods
// record what was registered, and Destroy uses those records to withdraw it before clearing the
// content. UpdateRep passes the rebuild on to RebuildFromView.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppDynamicBaseRep, QOR3DFinalFilterBagRep)

QOR3DAppDynamicBaseRep::QOR3DAppDynamicBaseRep() {
  // The whole address: ids of live representations must differ.
  char text[32];
  std::snprintf(text, sizeof text, "%p", static_cast<const void*>(this));
  _id = QORUnicodeString(text);
  UpdateCurrentViewpoint();
}

QOR3DAppDynamicBaseRep::~QOR3DAppDynamicBaseRep() {
  delete _localTransformation;
  _localTransformation = nullptr;
  _viewpoint = nullptr;
}

void QOR3DAppDynamicBaseRep::GetLocalTranformation(QORMathTransformation& transformation) const {
  // With no transformation set, the argument is left untouched, so the caller must give it a
  // starting value.
  if (_localTransformation) transformation = *_localTransformation;
}

void QOR3DAppDynamicBaseRep::SetLocalTranformation(const QORMathTransformation& transformation) {
  // The object owns its copy, allocated on the first call and overwritten on later ones.
  if (_localTransformation)
    *_localTransformation = transformation;
  else
    _localTransformation = new QORMathTransformation(transformation);
}

void QOR3DAppDynamicBaseRep::UpdateCurrentViewpoint() {
  QORViewer* viewer = nullptr;
  QOR3DViewpoint* vp = QOR3DAppViewerUtils::GetCurrentView(viewer);
  // When no viewer is found, the viewpoint from the last successful call stays in place.
  if (viewer) _viewpoint = vp;
}

void QOR3DAppDynamicBaseRep::UpdateRep() { RebuildFromView(-1); }

void QOR3DAppDynamicBaseRep::Destroy() {
  if (IsDestroyed()) return;
  // Keeps the object alive through the base Destroy until the final Release.
  AddRef();
  // Registrations are withdrawn before the content goes, so the subscriber no longer lists a
  // representation that is being taken down.
  QOR3DAppViewerEventSubscriber::UnregisterViewerEventsRep(this, _endUpdate);
  if (_viewModeSubscribed) QOR3DAppViewerEventSubscriber::UnregisterViewModeRep(this);
  ClearRep();
  QOR3DFinalFilterBagRep::Destroy();
  Release();
}

void QOR3DAppDynamicBaseRep::SubscribeToViewerEvents(const unsigned char& endUpdate) {
  // Kept because Destroy must pass the same value when it unregisters.
  _endUpdate = endUpdate != 0;
  QOR3DAppViewerEventSubscriber::RegisterViewerEventsRep(this, _endUpdate);
}

void QOR3DAppDynamicBaseRep::SubscribeToViewModeChange() {
  QOR3DAppViewerEventSubscriber::RegisterViewModeRep(this);
  _viewModeSubscribed = true;
}

void QOR3DAppDynamicBaseRep::AddZModeFilter(const int& mode) {
  if (QORVisZModeFilter* filter = QORVisZModeFilter::Create(mode)) {
    AddFilter(filter);
    // Gives back the reference that came with Create, now that the filter has been added.
    filter->Release();
  }
}

float QOR3DAppDynamicBaseRep::GetFixedSizeRatio() { return QOR3DAppViewerUtils::GetFixedSizeRatio(); }

float QOR3DAppDynamicBaseRep::GetFixedSizeRatio(const QORMathPoint& point) {
  return QOR3DAppViewerUtils::GetFixedSizeRatio(QORMathPointf(point));
}

float QOR3DAppDynamicBaseRep::GetPixelFromModelRatio(const QORMathPoint& point) {
  return QOR3DAppViewerUtils::GetPixelFromModelRatio(QORMathPointf(point));
}

QOR3DViewpoint* QOR3DAppDynamicBaseRep::GetCurrentView(QORViewer*& viewer) {
  return QOR3DAppViewerUtils::GetCurrentView(viewer);
}

void QOR3DAppDynamicBaseRep::RemoveGP(QOR3DCustomRep* rep) { QOR3DAppHandleRepUtils::EmptyCustomRep(rep); }
