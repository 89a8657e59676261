// The product bag representation.
#include "QOR3DPLMBagRep.h"

QOR_IMPLEMENT_CLASS(QOR3DPLMBagRep, QOR3DBagRep, "QORSceneGraph")

QOR3DPLMBagRep::QOR3DPLMBagRep() = default;

QOR3DPLMBagRep::~QOR3DPLMBagRep() = default;
