// The manipulator parameters of a graphic primitive as its properties, for the "GPManip" element of a handle's look.
#include "QORCheck.h"
#include "QORSYPBuilderMacros.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DMathBoxing.h"

#include <cmath>

// Each property reads and writes one field of the primitive's QORV3DManipulatorParameters, so
// that a sheet sets how a handle moves and a binding makes it follow its owner (the step
// activation following a robot's step flag). Announced by nobody: the parameters are read when a
// drag begins, not watched.
//   ManipulationType       int ("int", boxed): 0 none, 1 line, 2 plane, 3 rotation, 4 free;
//                          another value is refused
//   StepActivation         int ("bool")
//   ManipulationOrigin     QORMathPoint
//   ManipulationDirection  QORMathVector: finite and not null, else refused
//   RotationPoint          QORMathPoint: the origin under the name a free manipulation (type 4)
//                          gives it, the point it turns about
//   TranslationIncrement   double: model units, for lines and planes moved in steps
//   RotationIncrement      double: degrees, for rotations moved in steps
// An increment must be finite; one of 0 or below is kept and means free motion, as the
// editor reads it (QORV3DManipulatorParameters::GetActiveIncrement), so a binding may switch
// stepping off through it.
// Points and vectors must be finite. The use-manipulator flag is a property of the primitives
// that can be only shown (QORV3DGPEmbeddedVid's "UseManipulatorFlag"). The rows are added to
// the primitive's introspection class "QORV3DGraphicPrimitive" beside its own builder's rows.
namespace {

typedef QORV3DManipulatorParameters Params;

QORV3DGraphicPrimitive* Target(QORBaseUnknown* object) {
  return QORSYPCastTarget<QORV3DGraphicPrimitive>(object, __FILE__, __LINE__);
}

template <class T>
bool Finite(const T& v) {
  return std::isfinite(v.GetX()) && std::isfinite(v.GetY()) && std::isfinite(v.GetZ());
}
bool AnyPoint(const QORMathPoint& p) { return Finite(p); }
bool ADirection(const QORMathVector& v) {
  return Finite(v) && (v.GetX() != 0 || v.GetY() != 0 || v.GetZ() != 0);
}
bool AType(const int& type) { return type >= Params::None && type <= 4; }
bool AnIncrement(const double& increment) { return std::isfinite(increment); }

template <class T, auto Getter>
QORBaseUnknown* GetBoxed(QORBaseUnknown* object) {
  QORV3DGraphicPrimitive* gp = Target(object);
  return gp ? QORBoxingOf<T>::Box((gp->GetManipulatorParameters().*Getter)()) : nullptr;
}
template <class T, auto Setter, bool (*Accepts)(const T&)>
HRESULT SetBoxed(QORBaseUnknown* object, QORBaseUnknown* value) {
  QORV3DGraphicPrimitive* gp = Target(object);
  T v{};
  if (!gp || QORBoxingOf<T>::Unbox(value, v) != S_OK || !Accepts(v)) return E_FAIL;
  Params p = gp->GetManipulatorParameters();
  (p.*Setter)(v);
  gp->SetManipulatorParameters(p);
  return S_OK;
}

template <auto Getter>
int GetFlag(QORBaseUnknown* object) {
  QORV3DGraphicPrimitive* gp = Target(object);
  return gp && (gp->GetManipulatorParameters().*Getter)() ? 1 : 0;
}
template <auto Setter>
void SetFlag(QORBaseUnknown* object, int value) {
  QORV3DGraphicPrimitive* gp = Target(object);
  if (!gp) return;
  Params p = gp->GetManipulatorParameters();
  (p.*Setter)(value != 0);
  gp->SetManipulatorParameters(p);
}

#define QORV3D_PARAM_ROW(Name, Type, Get, Set, Accepts) \
  QOR_SYP_ROW(Name, #Type, "", 1, (&GetBoxed<Type, &Params::Get>), (&SetBoxed<Type, &Params::Set, Accepts>))
#define QORV3D_FLAG_ROW(Name, Get, Set) \
  QOR_SYP_ROW(Name, "int", "bool", 1, (&GetFlag<&Params::Get>), (&SetFlag<&Params::Set>))

const QORSYPPropertyRow kRows[] = {
    QORV3D_PARAM_ROW("ManipulationType", int, GetType, SetType, &AType)
    QORV3D_PARAM_ROW("ManipulationOrigin", QORMathPoint, GetOrigin, SetOrigin, &AnyPoint)
    QORV3D_PARAM_ROW("ManipulationDirection", QORMathVector, GetDirection, SetDirection, &ADirection)
    QORV3D_PARAM_ROW("RotationPoint", QORMathPoint, GetOrigin, SetOrigin, &AnyPoint)
    QORV3D_PARAM_ROW("TranslationIncrement", double, GetTranslationIncrement, SetTranslationIncrement, &AnIncrement)
    QORV3D_PARAM_ROW("RotationIncrement", double, GetRotationIncrement, SetRotationIncrement, &AnIncrement)
};
const QORSYPPropertyRow_int kFlagRows[] = {
    QORV3D_FLAG_ROW("StepActivation", GetStepActivation, SetStepActivation)
};

const bool g_registered = [] {
  QORSYPMetaClassBuilder::AddClassProperties("QORV3DGraphicPrimitive", static_cast<int>(std::size(kRows)), kRows);
  QORSYPMetaClassBuilder::AddClassProperties_int("QORV3DGraphicPrimitive", static_cast<int>(std::size(kFlagRows)),
                                                 kFlagRows);
  return true;
}();

}  // namespace
