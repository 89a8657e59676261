// The 3D visualisation interface: its identifier and meta-class.
#include "QORI3DGeoVisu.h"

QOR_IMPLEMENT_INTERFACE(QORI3DGeoVisu, "{A4C1F2D7-5B3E-4E89-9D0A-71B6C3E8F215}", "QORSceneGraph")

#include "QORFillDictionary.h"

namespace {
// In this file, after the identifier, which the row reads.
const bool g_registered = [] {
  QORFillDictionary::Register(QORI3DGeoVisu::GetIID(), QORI3DGeoVisu::MetaObject());
  return true;
}();
}  // namespace
