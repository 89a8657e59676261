// Final filter bags: identity.
#include "QOR3DFinalFilterBagRep.h"

// Gives the final filter bag its class identity, construction and destruction, and nothing more.
QOR_IMPLEMENT_CLASS(QOR3DFinalFilterBagRep, QOR3DFilterBagRep, "QORSceneGraph")

QOR3DFinalFilterBagRep::QOR3DFinalFilterBagRep() = default;

QOR3DFinalFilterBagRep::~QOR3DFinalFilterBagRep() = default;
