// The visualisation extension base: the current representation.
#include "QORExtIVisu.h"

QOR_IMPLEMENT_CLASS(QORExtIVisu, QORBaseUnknown, "QORSceneGraph")

QORExtIVisu::~QORExtIVisu() = default;

QORRep* QORExtIVisu::GiveRep() {
  if (!_rep) BuildRep();
  return _rep;
}
