// The 2D visualisation interface's identifier and its dictionary row.
#include "QORI2DGeoVisu.h"

#include "QORFillDictionary.h"

QOR_IMPLEMENT_INTERFACE(QORI2DGeoVisu, "{1E6B0C93-7A45-4F2D-B8C1-5D09E4A7F362}", "QORSceneGraph")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register(QORI2DGeoVisu::GetIID(), QORI2DGeoVisu::MetaObject());
  return true;
}();
}  // namespace
