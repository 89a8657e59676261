// QOR3DPLMBagRep: the bag representation of a product of the model, under which its parts are drawn.
#pragma once

#include "QOR3DBagRep.h"

// The scene shows each product as a filter bag whose first child is its product bag; whoever
// shows the model elsewhere (a mirror image) re-uses the product bags.
class QOR3DPLMBagRep : public QOR3DBagRep {
  QOR_DECLARE_CLASS(QOR3DPLMBagRep)

 public:
  QOR3DPLMBagRep();

 protected:
  ~QOR3DPLMBagRep() override;
};
