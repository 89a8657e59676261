// QOR3DFinalFilterBagRep: a filter bag whose filters are the last word: bags above it cannot override them.
#pragma once

#include "QOR3DFilterBagRep.h"

class QOR3DFinalFilterBagRep : public QOR3DFilterBagRep {
  QOR_DECLARE_CLASS(QOR3DFinalFilterBagRep)

 public:
  QOR3DFinalFilterBagRep();

 protected:
  ~QOR3DFinalFilterBagRep() override;
};
