// QORVidLaySideAttachConstraints: places a widget by attaching its sides at pixel positions of its container.
#pragma once

#include "QORVidLayConstraints.h"

// Attachment kinds: 0 none, 1 the widget's left (horizontal) or top (vertical) side at the
// position, 2 its right or bottom side at the position.
class QORVidLaySideAttachConstraints : public QORVidLayConstraints {
  QOR_DECLARE_CLASS(QORVidLaySideAttachConstraints)

 public:
  QORVidLaySideAttachConstraints() = default;

  void SetAttachment(int horizontalKind, float x, int verticalKind, float y) {
    _hKind = horizontalKind;
    _x = x;
    _vKind = verticalKind;
    _y = y;
  }
  int GetHorizontalKind() const { return _hKind; }
  int GetVerticalKind() const { return _vKind; }
  float GetX() const { return _x; }
  float GetY() const { return _y; }
  // Offsets from the container's sides, in density-independent units, for whoever attaches a
  // dialog by its distance to the viewer's edges; all 0 at first, kept as given.
  float GetLeftOffset() const { return _left; }
  void SetLeftOffset(float offset) { _left = offset; }
  float GetRightOffset() const { return _right; }
  void SetRightOffset(float offset) { _right = offset; }
  float GetTopOffset() const { return _top; }
  void SetTopOffset(float offset) { _top = offset; }
  float GetBottomOffset() const { return _bottom; }
  void SetBottomOffset(float offset) { _bottom = offset; }
  // The upper-left corner of a widget of size (w, h) so attached.
  void ComputeCorner(float w, float h, float& x, float& y) const;

 protected:
  ~QORVidLaySideAttachConstraints() override;

 private:
  int _hKind = 0, _vKind = 0;
  float _x = 0.0f, _y = 0.0f;
  float _left = 0.0f, _right = 0.0f, _top = 0.0f, _bottom = 0.0f;
};
