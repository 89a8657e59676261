// QORPickPath: the representations crossed by a pick, from the top bag down to the picked representation.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

#include <vector>

class QORRep;

// The path holds a reference on each representation, top first.
class QORPickPath : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORPickPath)

 public:
  QORPickPath();

  void AddRep(QORRep* rep);
  int GetSize() const { return static_cast<int>(_reps.size()); }
  // The representation at 0 (the top) to GetSize() - 1 (the picked one), null elsewhere.
  QORRep* GetRep(int index) const;

 protected:
  ~QORPickPath() override;

 private:
  std::vector<QORSmartPtr<QORRep>> _reps;
};
