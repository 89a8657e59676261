// Filter bags: identity and their filters.
#include "QOR3DFilterBagRep.h"

#include "QORVisZModeFilter.h"

// Adds an ordered list of filters to what a 3D bag already does.
QOR_IMPLEMENT_CLASS(QOR3DFilterBagRep, QOR3DBagRep, "QORSceneGraph")

QOR3DFilterBagRep::QOR3DFilterBagRep() = default;

QOR3DFilterBagRep::~QOR3DFilterBagRep() = default;

HRESULT QOR3DFilterBagRep::AddFilter(QORVisZModeFilter* filter) {
  if (!filter) return E_FAIL;
  // Duplicates are not looked for: a filter added twice is listed and counted twice.
  _filters.emplace_back(filter);
  return S_OK;
}

QORVisZModeFilter* QOR3DFilterBagRep::GetFilter(int index) const {
  return index >= 0 && index < GetFilterCount() ? _filters[static_cast<size_t>(index)].Get() : nullptr;
}
