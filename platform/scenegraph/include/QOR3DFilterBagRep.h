// QOR3DFilterBagRep: a 3D bag whose content is drawn through the filters it carries.
#pragma once

#include "QOR3DBagRep.h"
#include "QORTypes.h"
#include "QORVar.h"

#include <vector>

class QORVisZModeFilter;

// The bag holds a reference on each filter, in the order they were added.
class QOR3DFilterBagRep : public QOR3DBagRep {
  QOR_DECLARE_CLASS(QOR3DFilterBagRep)

 public:
  QOR3DFilterBagRep();

  // S_OK; E_FAIL for null.
  HRESULT AddFilter(QORVisZModeFilter* filter);
  int GetFilterCount() const { return static_cast<int>(_filters.size()); }
  QORVisZModeFilter* GetFilter(int index) const;

 protected:
  ~QOR3DFilterBagRep() override;

 private:
  std::vector<QORSmartPtr<QORVisZModeFilter>> _filters;
};
