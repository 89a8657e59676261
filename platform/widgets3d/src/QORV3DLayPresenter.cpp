// The 3D presenter: its layout constraints, with its meta-class builder.
#include "QORV3DLayPresenter.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORV3DMathBoxing.h"

// Keeps a set of layout constraints that can be set as a whole or by origin, pixel flag or
// transformation. The setters all go through Change, which stores the result and announces it only
// when it differs from the current one.
QOR_IMPLEMENT_CLASS(QORV3DLayPresenter, QORV3DLayContainer, "QORWidgets3D")

QORV3DLayPresenter::QORV3DLayPresenter(QORCommand* father, const QORString& name) : QORV3DLayContainer(father, name) {}

QORV3DLayPresenter::~QORV3DLayPresenter() = default;

void QORV3DLayPresenter::Change(const QORV3DLay3DConstraints& constraints, const char* field) {
  if (constraints == _constraints) return;
  // Stored before the announcements, so a listener that reads back gets the new constraints.
  _constraints = constraints;
  // A change of one field is announced twice, first by its own name and then as
  // "Lay3DConstraints". Setting the whole passes no field and announces only the latter, not the
  // separate parts.
  if (field) QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, field);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Lay3DConstraints");
}

void QORV3DLayPresenter::SetLay3DConstraints(const QORV3DLay3DConstraints& constraints) { Change(constraints, nullptr); }

void QORV3DLayPresenter::SetLay3DOrigin(const QORMathPoint& origin) {
  // Works on a copy, since Change needs the old constraints intact to compare with.
  QORV3DLay3DConstraints c = _constraints;
  // The origin is part of the axis, so the axis is taken out, moved and put back, which keeps the
  // rest of it.
  QORMathAxis axis = c.GetAxis();
  axis.SetOrigin(origin);
  c.SetAxis(axis);
  Change(c, "Lay3DOrigin");
}

void QORV3DLayPresenter::SetLay3DPxFlag(int flag) {
  QORV3DLay3DConstraints c = _constraints;
  c.SetPxFlag(flag);
  Change(c, "Lay3DPxFlag");
}

void QORV3DLayPresenter::SetLay3DTransformation(const QORMathTransformation& transformation) {
  QORV3DLay3DConstraints c = _constraints;
  c.SetTransformation(transformation);
  Change(c, "Lay3DTransformation");
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DLayPresenter)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DLayPresenter, Lay3DConstraints, QORV3DLay3DConstraints)
  QOR_SYP_PROPERTY(QORV3DLayPresenter, Lay3DOrigin, QORMathPoint)
  QOR_SYP_PROPERTY(QORV3DLayPresenter, Lay3DTransformation, QORMathTransformation)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORV3DLayPresenter, Lay3DPxFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DLayPresenter), "QORV3DWidget",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DLayPresenterSYPMetaClassBuilder", &fctCreateQORV3DLayPresenterSYPMetaClassBuilder);
  return true;
}();
}  // namespace
