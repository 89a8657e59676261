// QOR3DRep: the base of the representations drawn in 3D space.
#pragma once

#include "QORObjectMacros.h"
#include "QORRep.h"

class QOR3DRep : public QORRep {
  QOR_DECLARE_CLASS(QOR3DRep)

 public:
  QOR3DRep();

 protected:
  ~QOR3DRep() override;
};
