// The 3D representation base: identity.
#include "QOR3DRep.h"

QOR_IMPLEMENT_CLASS(QOR3DRep, QORRep, "QORSceneGraph")

QOR3DRep::QOR3DRep() = default;

QOR3DRep::~QOR3DRep() = default;
