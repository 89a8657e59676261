// QORVizViewer: the shared callback manager, the usable area and the background colour.
#include "QORVizViewer.h"

#include "QOR2DViewpoint.h"
#include "QORViewer.h"

#include <cmath>
#include <new>

QOR_IMPLEMENT_CLASS(QORVizViewer, QORBaseUnknown, "QORSceneGraph")

QORCallbackEvent QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION() { return "QORVizViewer_VIEWER_BEGIN_VIEWPOINT_ANIMATION"; }
QORCallbackEvent QORVizViewer::VIEWER_END_VIEWPOINT_ANIMATION() { return "QORVizViewer_VIEWER_END_VIEWPOINT_ANIMATION"; }
QORCallbackEvent QORVizViewer::VIEWER_BEGIN_VIEWPOINT_MANIPULATION() {
  return "QORVizViewer_VIEWER_BEGIN_VIEWPOINT_MANIPULATION";
}
QORCallbackEvent QORVizViewer::VIEWER_END_VIEWPOINT_MANIPULATION() {
  return "QORVizViewer_VIEWER_END_VIEWPOINT_MANIPULATION";
}
QORCallbackEvent QORVizViewer::VIEWER_USABLE_AREA_CHANGED() { return "QORVizViewer_VIEWER_USABLE_AREA_CHANGED"; }
QORCallbackEvent QORVizViewer::VIEWER_VIEWMODE_CHANGED() { return "QORVizViewer_VIEWER_VIEWMODE_CHANGED"; }

void QORVizViewer::SetViewMode(int mode) {
  if (mode == _viewMode) return;
  _viewMode = mode;
  if (_viewer) _viewer->DispatchCallbacks(VIEWER_VIEWMODE_CHANGED());
}

QORVizViewer::QORVizViewer(QORViewer* viewer) : _viewer(viewer) {}

QORVizViewer::~QORVizViewer() = default;

QORIndicator* QORVizViewer::GetDefaultBackgroundIndicator() {
  if (!_backgroundIndicator)
    _backgroundIndicator = QORSmartPtr<QORIndicator>::Adopt(new (std::nothrow) QORIndicator(nullptr, "Background"));
  return _backgroundIndicator.Get();
}

void QORVizViewer::ForgetViewer() {
  if (!_usableAreaSet) {
    GetUsableArea(_usable[0], _usable[1], _usable[2], _usable[3]);
    _usableAreaSet = true;
  }
  _viewer = nullptr;
}

QORCallbackManager* QORVizViewer::GetCallbackManager() const { return _viewer; }

void QORVizViewer::GetGraphicSize(float& width, float& height) const {
  width = height = 0.0f;
  if (_viewer) _viewer->GetGraphicSize(width, height);
}

QORMouseDevice* QORVizViewer::GetMouseDevice() const { return _viewer ? _viewer->GetMouseDevice() : nullptr; }
QORKeyboardDevice* QORVizViewer::GetKeyboardDevice() const { return _viewer ? _viewer->GetKeyboardDevice() : nullptr; }

void QORVizViewer::GetUsableArea(float& x, float& y, float& width, float& height, int) const {
  if (_usableAreaSet) {
    x = _usable[0];
    y = _usable[1];
    width = _usable[2];
    height = _usable[3];
    return;
  }
  x = y = 0.0f;
  GetGraphicSize(width, height);
}

HRESULT QORVizViewer::SetUsableArea(float x, float y, float width, float height) {
  const float area[4] = {x, y, width, height};
  for (float v : area)
    if (!std::isfinite(v)) return E_FAIL;
  if (width < 0.0f || height < 0.0f) return E_FAIL;
  float old[4];
  GetUsableArea(old[0], old[1], old[2], old[3]);
  for (int i = 0; i < 4; ++i) _usable[i] = area[i];
  _usableAreaSet = true;
  bool changed = false;
  for (int i = 0; i < 4; ++i) changed = changed || old[i] != area[i];
  if (changed && _viewer) _viewer->DispatchCallbacks(VIEWER_USABLE_AREA_CHANGED());
  return S_OK;
}

void QORVizViewer::GetBackgroundColor(float& red, float& green, float& blue) const {
  red = _background[0];
  green = _background[1];
  blue = _background[2];
}

HRESULT QORVizViewer::SetBackgroundColor(float red, float green, float blue) {
  const float colour[3] = {red, green, blue};
  for (float c : colour)
    if (!(c >= 0.0f && c <= 1.0f)) return E_FAIL;
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    changed = changed || _background[i] != colour[i];
    _background[i] = colour[i];
  }
  if (changed && _viewer) _viewer->DispatchCallbacks(QORViewer::VIEWER_BACKGROUND_CHANGED());
  return S_OK;
}

QOR2DViewpoint* QORVizViewer::GetOverlayViewpoint() {
  if (QOR2DViewpoint* overlay = QORSysDynamicCast<QOR2DViewpoint>(_overlay.Peek())) return overlay;
  if (!_viewer) return nullptr;
  QORSmartPtr<QOR2DViewpoint> overlay = QORSmartPtr<QOR2DViewpoint>::Adopt(new (std::nothrow) QOR2DViewpoint());
  if (!overlay || FAILED(_viewer->AddViewpoint(overlay, 1))) return nullptr;
  _overlay.Set(overlay);
  return overlay;  // held by the viewer
}

void QORVizViewer::Draw() {
  if (_viewer) _viewer->Draw();
}
