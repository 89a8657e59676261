// QOR3DPointRep: a 3D representation of one point drawn as a marker symbol.
#pragma once

#include "QOR3DMarkerGP.h"
#include "QOR3DRep.h"
#include "QORMathPointf.h"

class QOR3DPointRep : public QOR3DRep {
  QOR_DECLARE_CLASS(QOR3DPointRep)

 public:
  // A new representation with one reference, the caller's.
  static QOR3DPointRep* CreateRep(const QORMathPointf& point, QORSymbolType symbol);

  QOR3DPointRep(const QORMathPointf& point, QORSymbolType symbol);

  // Moves the point.
  void Modify(const QORMathPointf& point) { _point = point; }
  const QORMathPointf& GetPoint() const { return _point; }
  QORSymbolType GetSymbol() const { return _symbol; }

 protected:
  ~QOR3DPointRep() override;

 private:
  QORMathPointf _point;
  QORSymbolType _symbol;
};
