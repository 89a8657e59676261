// QORViewer: attached viewpoints, recorded requests, reframing and the announced destruction.
#include "QORViewer.h"

#include "QOR3DViewpoint.h"
#include "QORMouseDevice.h"
#include "QORPathElement.h"
#include "QORVizViewer.h"

#include <algorithm>

QOR_IMPLEMENT_CLASS(QORViewer, QORCallbackManager, "QORSceneGraph")

QORCallbackEvent QORViewer::VIEWER_UPDATE() { return "QORViewer_VIEWER_UPDATE"; }
QORCallbackEvent QORViewer::VIEWER_DESTROYED() { return "QORViewer_VIEWER_DESTROYED"; }
QORCallbackEvent QORViewer::VIEWER_BACKGROUND_CHANGED() { return "QORViewer_VIEWER_BACKGROUND_CHANGED"; }
QORCallbackEvent QORViewer::VIEWER_MAINVIEWPOINT_CHANGED() { return "QORViewer_VIEWER_MAINVIEWPOINT_CHANGED"; }

QORViewer::QORViewer(float width, float height)
    : _vizViewer(QORSmartPtr<QORVizViewer>::Adopt(new QORVizViewer(this))),
      _mouseDevice(QORSmartPtr<QORMouseDevice>::Adopt(new QORMouseDevice())) {
  _support.SetWidthAndHeight(width, height);
}

void QORViewer::AnnounceDestruction() {
  if (_destructionAnnounced) return;
  _destructionAnnounced = true;
  // The reference count is 0 by now. A callback that holds the viewer for a while (a smart
  // pointer taken and dropped) would bring it back to 0 and delete it a second time: the
  // reference taken here, never given back, keeps the count above 0 while the object dies.
  AddRef();
  DispatchCallbacks(VIEWER_DESTROYED());
}

QORViewer::~QORViewer() {
  AnnounceDestruction();
  _main3D = nullptr;
  std::vector<Attached> viewpoints;
  viewpoints.swap(_viewpoints);
  for (Attached& a : viewpoints) a.viewpoint->SetViewer(nullptr);
  viewpoints.clear();
  if (_vizViewer) _vizViewer->ForgetViewer();
  _vizViewer.Reset();
  _mouseDevice.Reset();
  _shown.clear();
}

HRESULT QORViewer::SetGraphicSize(float width, float height) {
  float oldWidth = 0.0f, oldHeight = 0.0f;
  _support.GetWidthAndHeight(oldWidth, oldHeight);
  HRESULT hr = _support.SetWidthAndHeight(width, height);
  if (FAILED(hr)) return hr;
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
  if (viewpoint->GetViewer() == this) return S_FALSE;
  if (viewpoint->GetViewer()) return E_FAIL;
  _viewpoints.push_back(Attached{QORSmartPtr<QORViewpoint>(viewpoint), placement});
  viewpoint->SetViewer(this);
  return S_OK;
}

HRESULT QORViewer::RemoveViewpoint(QORViewpoint* viewpoint) {
  if (!viewpoint || viewpoint->GetViewer() != this || viewpoint == GetMainViewpoint()) return E_FAIL;
  auto it = std::find_if(_viewpoints.begin(), _viewpoints.end(),
                         [viewpoint](const Attached& a) { return a.viewpoint.Get() == viewpoint; });
  if (it == _viewpoints.end()) return E_FAIL;
  // The link goes before the reference, which may be the last one.
  viewpoint->SetViewer(nullptr);
  QORSmartPtr<QORViewpoint> keep = it->viewpoint;
  _viewpoints.erase(it);
  return S_OK;
}

int QORViewer::GetViewpointPlacement(const QORViewpoint* viewpoint) const {
  const Attached* a = Find(viewpoint);
  return a ? a->placement : -1;
}

HRESULT QORViewer::SetMain3DViewpoint(QOR3DViewpoint* viewpoint) {
  if (!viewpoint) return E_FAIL;
  if (viewpoint == _main3D) return S_FALSE;
  if (viewpoint->GetViewer() && viewpoint->GetViewer() != this) return E_FAIL;
  if (!viewpoint->GetViewer()) AddViewpoint(viewpoint, 0);
  if (Attached* a = Find(viewpoint)) a->placement = 0;
  _main3D = viewpoint;
  DispatchCallbacks(VIEWER_MAINVIEWPOINT_CHANGED());
  return S_OK;
}

HRESULT QORViewer::AddShownElement(QORPathElement* element) {
  if (!element) return E_FAIL;
  for (auto& shown : _shown)
    if (shown.Get() == element || shown->IsEqual(element)) return S_FALSE;
  _shown.emplace_back(element);
  return S_OK;
}

HRESULT QORViewer::RemoveShownElement(QORPathElement* element) {
  auto it = std::find_if(_shown.begin(), _shown.end(),
                         [element](const QORSmartPtr<QORPathElement>& e) { return e.Get() == element; });
  if (it == _shown.end()) return E_FAIL;
  _shown.erase(it);
  return S_OK;
}

HRESULT QORViewer::Reframe() {
  ++_reframeCount;
  if (!_main3D) return E_FAIL;
  bool any = false;
  QORMathPoint low, high;
  for (auto& shown : _shown) any = shown->ExtendBoundingBox(any, low, high);
  if (!any) return S_FALSE;
  HRESULT hr = _main3D->FrameBoundingBox(low, high);
  if (SUCCEEDED(hr)) Draw();
  return hr;
}
