// QORI2DGeoVisu: the interface through which the visualisation asks a model object for its 2D representation.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"

class QORRep;

// Served by objects that have a 2D look; the vis manager asks it of the objects it attaches when
// the viewpoint draws in 2D. Representations are the scene graph's: no reference is handed out.
class QORI2DGeoVisu : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORI2DGeoVisu)

 public:
  virtual QORRep* GiveRep() = 0;
};
QOR_DECLARE_INTERFACE_IID(QORI2DGeoVisu)
