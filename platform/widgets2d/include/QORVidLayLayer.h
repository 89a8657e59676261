// QORVidLayLayer: a layout that lays its children over one another in one cell, the first at the bottom.
#pragma once

#include "QORVidLayCollection.h"
#include "QORVidLayGridConstraints.h"

// Children take QORVidLayGridConstraints (the cell's attachment and resizing); others are refused.
class QORVidLayLayer : public QORVidLayCollection {
  QOR_DECLARE_CLASS(QORVidLayLayer)

 public:
  explicit QORVidLayLayer(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // Adds the child on top with its constraints; S_OK or what was refused (then not added).
  HRESULT Add(QORVidWidget* child, QORVidLayGridConstraints* constraints);

  bool AcceptsConstraints(QORVidLayConstraints* constraints) const override;

  // The border around the cell, in pixels (0 at first).
  void SetBorder(float left, float top, float right, float bottom) {
    _border[0] = left;
    _border[1] = top;
    _border[2] = right;
    _border[3] = bottom;
  }
  float GetLeftBorder() const { return _border[0]; }
  float GetTopBorder() const { return _border[1]; }
  float GetRightBorder() const { return _border[2]; }
  float GetBottomBorder() const { return _border[3]; }

 protected:
  ~QORVidLayLayer() override;

 private:
  float _border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
