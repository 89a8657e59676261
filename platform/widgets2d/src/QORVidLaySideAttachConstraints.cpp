// The side-attach constraints: the corner they give a widget.
#include "QORVidLaySideAttachConstraints.h"

QOR_IMPLEMENT_CLASS(QORVidLaySideAttachConstraints, QORVidLayConstraints, "QORWidgets2D")

QORVidLaySideAttachConstraints::~QORVidLaySideAttachConstraints() = default;

void QORVidLaySideAttachConstraints::ComputeCorner(float w, float h, float& x, float& y) const {
  x = _hKind == 2 ? _x - w : (_hKind == 1 ? _x : 0.0f);
  y = _vKind == 2 ? _y - h : (_vKind == 1 ? _y : 0.0f);
}
