// QORV3DLayPresenter: a 3D container laid out by 3D layout constraints.
#pragma once

#include "QORV3DLay3DConstraints.h"
#include "QORV3DLayContainer.h"

// The presenter keeps its constraints; SetLay3DConstraints stores them and ApplyConstraints lays
// the widget out with them (counted: the headless toolkit has nothing to move on screen).
class QORV3DLayPresenter : public QORV3DLayContainer {
  QOR_DECLARE_CLASS(QORV3DLayPresenter)

 public:
  explicit QORV3DLayPresenter(QORCommand* father = nullptr, const QORString& name = QORString(""));

  const QORV3DLay3DConstraints& GetLay3DConstraints() const { return _constraints; }
  void SetLay3DConstraints(const QORV3DLay3DConstraints& constraints) { _constraints = constraints; }
  virtual void ApplyConstraints() { ++_applyCount; }
  int GetApplyConstraintsCount() const { return _applyCount; }

 protected:
  ~QORV3DLayPresenter() override;

 private:
  QORV3DLay3DConstraints _constraints;
  int _applyCount = 0;
};
