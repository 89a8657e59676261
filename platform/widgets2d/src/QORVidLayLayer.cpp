// The layer layout: children over one another.
#include "QORVidLayLayer.h"

QOR_IMPLEMENT_CLASS(QORVidLayLayer, QORVidLayCollection, "QORWidgets2D")

QORVidLayLayer::QORVidLayLayer(QORCommand* father, const QORString& name) : QORVidLayCollection(father, name) {}

QORVidLayLayer::~QORVidLayLayer() = default;

bool QORVidLayLayer::AcceptsConstraints(QORVidLayConstraints* constraints) const {
  return QORSysDynamicCast<QORVidLayGridConstraints>(constraints) != nullptr;
}

HRESULT QORVidLayLayer::Add(QORVidWidget* child, QORVidLayGridConstraints* constraints) {
  if (!constraints) return E_INVALIDARG;
  HRESULT hr = AddChild(child);
  if (hr != S_OK) return hr;
  hr = SetConstraints(child, constraints);
  if (FAILED(hr)) RemoveChild(child);
  return hr;
}
