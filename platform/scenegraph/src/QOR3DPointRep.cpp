// Point representations: identity, creation.
#include "QOR3DPointRep.h"

#include <new>

// Holds a point with its symbol; CreateRep allocates without throwing, so a caller gets null when
// memory runs out.
QOR_IMPLEMENT_CLASS(QOR3DPointRep, QOR3DRep, "QORSceneGraph")

QOR3DPointRep* QOR3DPointRep::CreateRep(const QORMathPointf& point, QORSymbolType symbol) {
  return new (std::nothrow) QOR3DPointRep(point, symbol);
}

QOR3DPointRep::QOR3DPointRep(const QORMathPointf& point, QORSymbolType symbol) : _point(point), _symbol(symbol) {}

QOR3DPointRep::~QOR3DPointRep() = default;
