// QORVidLayLayer: a layout that lays its children over one another in one cell, the first at the bottom.
#pragma once

#include "QORVidLayCollection.h"
#include "QORVidLayGridConstraints.h"

// Children take QORVidLayGridConstraints (the cell's attachment and resizing); others are refused.
// The cell is the layer within its border; the content is the largest child with its margins,
// and the border. A child without constraints fills the cell. Later children lie over earlier
// ones, so they answer a pixel first.
class QORVidLayLayer : public QORVidLayCollection {
  QOR_DECLARE_CLASS(QORVidLayLayer)

 public:
  explicit QORVidLayLayer(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // Adds the child on top with its constraints; S_OK or what was refused (then not added).
  HRESULT Add(QORVidWidget* child, QORVidLayGridConstraints* constraints);

  bool AcceptsConstraints(QORVidLayConstraints* constraints) const override;

  // The border around the cell, in pixels (0 at first).
  // Negative or non-finite widths are 0.
  void SetBorder(float left, float top, float right, float bottom);
  float GetLeftBorder() const { return _border[0]; }
  float GetTopBorder() const { return _border[1]; }
  float GetRightBorder() const { return _border[2]; }
  float GetBottomBorder() const { return _border[3]; }

 protected:
  ~QORVidLayLayer() override;
  QORMathVector2Df ComputeContentSize() override;
  void ArrangeChildren() override;

 private:
  float _border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
