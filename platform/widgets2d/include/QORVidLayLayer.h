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

 protected:
  ~QORVidLayLayer() override;
};
