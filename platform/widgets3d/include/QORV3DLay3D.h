// QORV3DLay3D: a 3D layout that places each of its children by constraints of its own.
#pragma once

#include "QORV3DLay3DConstraints.h"
#include "QORV3DLayContainer.h"

#include <vector>

// The layout keeps one set of constraints per child (a default set until one is given), in the
// layout's own space; a template gives them, the owner of the layout reads them (a robot takes
// each handle's frame from there) and may change them. Constraints of a widget that is not a
// child are refused; a child's constraints go with it when it leaves.
class QORV3DLay3D : public QORV3DLayContainer {
  QOR_DECLARE_CLASS(QORV3DLay3D)

 public:
  explicit QORV3DLay3D(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // S_OK; E_INVALIDARG when child is not a child of this layout.
  HRESULT SetChildConstraints(QORV3DWidget* child, const QORV3DLay3DConstraints& constraints);
  HRESULT GetChildConstraints(QORV3DWidget* child, QORV3DLay3DConstraints& constraints) const;
  // What the layout keeps for a child whose constraints were set (which keep their own frame).
  struct ChildPlacement {
    QORV3DWidget* child;
    QORV3DLay3DConstraints constraints;
  };
  // The placement of child, borrowed until its constraints are set again or it leaves; null when
  // none were set (a child then has the default constraints, whose frame is the identity) or
  // child is not a child. hint is where the search starts, left just after the placement found:
  // a walk over the children in the order their constraints were set finds each at once.
  const ChildPlacement* FindChildPlacement(const QORV3DWidget* child, size_t& hint) const;

 protected:
  ~QORV3DLay3D() override;
  void ChildRemoved(QORV3DWidget* child) override;

 private:
  bool IsChild(const QORV3DWidget* child) const;
  std::vector<ChildPlacement> _entries;
};
