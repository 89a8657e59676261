// QORVidLay2DSyncToViewpointConstraints: where a 2D widget synchronised with a viewpoint meets its 3D anchor.
#pragma once

#include "QORMathPoint2Df.h"
#include "QORMathPointf.h"
#include "QORVidLayConstraints.h"

// The widget is placed so that its connection point (in its own pixels) lies on the projection
// of the anchor point (model space). State flags are the placer's bits: bit 4
// (PointsChanged) marks points changed since the widget was last placed.
class QORVidLay2DSyncToViewpointConstraints : public QORVidLayConstraints {
  QOR_DECLARE_CLASS(QORVidLay2DSyncToViewpointConstraints)

 public:
  enum StateFlag { PointsChanged = 1 << 4 };

  QORVidLay2DSyncToViewpointConstraints() = default;

  const QORMathPointf& GetAnchorPoint() const { return _anchor; }
  void SetAnchorPoint(const QORMathPointf& anchor) { _anchor = anchor; }
  const QORMathPoint2Df& GetConnectionPoint() const { return _connection; }
  void SetConnectionPoint(const QORMathPoint2Df& connection) { _connection = connection; }

  unsigned int GetStateFlags() const { return _state; }
  void SetStateFlags(unsigned int flags) { _state = flags; }

 protected:
  ~QORVidLay2DSyncToViewpointConstraints() override;

 private:
  QORMathPointf _anchor;
  QORMathPoint2Df _connection;
  unsigned int _state = 0;
};
