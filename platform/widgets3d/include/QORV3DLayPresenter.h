// QORV3DLayPresenter: a 3D container laid out by 3D layout constraints.
#pragma once

#include "QORV3DLay3DConstraints.h"
#include "QORV3DLayContainer.h"

// The presenter keeps its constraints; SetLay3DConstraints stores them and ApplyConstraints lays
// the widget out with them (counted: the headless toolkit has nothing to move on screen).
//
// Templates see the constraints through the introspection class "QORV3DLayPresenter" (base
// "QORV3DWidget"): "Lay3DConstraints" (QORV3DLay3DConstraints, every field at once, so that a
// binding to constraints a component computes carries all of them) and three of their fields on
// their own, "Lay3DOrigin" (QORMathPoint, the axis origin), "Lay3DPxFlag" (int, "bool") and
// "Lay3DTransformation" (QORMathTransformation). A setter that changes the constraints announces
// "Lay3DConstraints", and the field it set when it was one of the three; an unchanged value
// announces nothing.
class QORV3DLayPresenter : public QORV3DLayContainer {
  QOR_DECLARE_CLASS(QORV3DLayPresenter)

 public:
  explicit QORV3DLayPresenter(QORCommand* father = nullptr, const QORString& name = QORString(""));

  const QORV3DLay3DConstraints& GetLay3DConstraints() const { return _constraints; }
  void SetLay3DConstraints(const QORV3DLay3DConstraints& constraints);
  virtual void ApplyConstraints() { ++_applyCount; }
  int GetApplyConstraintsCount() const { return _applyCount; }

  QORMathPoint GetLay3DOrigin() const { return _constraints.GetAxis().GetOrigin(); }
  void SetLay3DOrigin(const QORMathPoint& origin);
  int GetLay3DPxFlag() const { return _constraints.GetPxFlag(); }
  void SetLay3DPxFlag(int flag);
  QORMathTransformation GetLay3DTransformation() const { return _constraints.GetTransformation(); }
  void SetLay3DTransformation(const QORMathTransformation& transformation);

 protected:
  ~QORV3DLayPresenter() override;

 private:
  // Stores constraints when they differ and announces them, and field when not null.
  void Change(const QORV3DLay3DConstraints& constraints, const char* field);

  QORV3DLay3DConstraints _constraints;
  int _applyCount = 0;
};
