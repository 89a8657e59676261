// QOR2DBagRep: a 2D representation that groups others, as drawn in a 2D viewpoint such as a viewer's overlay.
#pragma once

#include "QORRep.h"
#include "QORTypes.h"

#include <vector>

// The bag holds one reference on each child, in the order they were added. Destroying the bag
// (Destroy) destroys the children it still holds.
class QOR2DBagRep : public QORRep {
  QOR_DECLARE_CLASS(QOR2DBagRep)

 public:
  // A new bag with one reference, the caller's (given back by Destroy); null when none is made.
  static QOR2DBagRep* CreateRep();

  QOR2DBagRep();

  // S_OK; S_FALSE when the child is here already; E_FAIL for null, the bag itself or a destroyed
  // representation.
  HRESULT AddChild(QORRep* child);
  // S_OK; E_FAIL when the child is not here.
  HRESULT RemoveChild(QORRep* child);
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  // Without a reference added; null outside 0 to GetChildCount() - 1.
  QORRep* GetChild(int index) const;

  void Destroy() override;

 protected:
  ~QOR2DBagRep() override;

 private:
  std::vector<QORRep*> _children;
};
