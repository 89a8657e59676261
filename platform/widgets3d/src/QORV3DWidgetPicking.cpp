// QORV3DWidgetPicking: walks a top widget's tree for the viewer's picking.
#include "QORV3DWidgetPicking.h"

#include "QOR3DViewpoint.h"
#include "QORMath3x3Matrix.h"
#include "QORMathAxis.h"
#include "QORPicker.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DGPEmbeddedVid.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3D.h"
#include "QORV3DLayPresenter.h"
#include "QORV3DTopWidget.h"

#include <vector>

namespace {
// The widget as a T when the object model says it is one: a pick asks this of every widget it
// walks, and the kind query costs far less than a dynamic cast.
template <class T>
T* KindOf(QORV3DWidget* widget) {
  static const QORMetaObject* const kind = T::MetaObject();
  return widget && widget->GetMetaObject()->IsAKindOf(kind) ? static_cast<T*>(widget) : nullptr;
}

// Local coordinates of the axis into the space it is given in, then the transformation over it.
QORMathTransformation FrameOf(const QORV3DLay3DConstraints& constraints) {
  const QORMathAxis& axis = constraints.GetAxis();
  const QORMathTransformation local(
      QORMath3x3Matrix(axis.GetFirstDirection(), axis.GetSecondDirection(), axis.GetThirdDirection()),
      QORMathVector(axis.GetOrigin()));
  return constraints.GetTransformation() * local;
}

// The constraints child is laid out by in its father, which is layout when that is a 3D layout
// (else null); false when it has none.
bool ConstraintsInFather(QORV3DWidget* child, const QORV3DLay3D* layout, QORV3DLay3DConstraints& constraints) {
  if (layout && SUCCEEDED(layout->GetChildConstraints(child, constraints))) return true;
  if (auto* presenter = KindOf<QORV3DLayPresenter>(child)) {
    constraints = presenter->GetLay3DConstraints();
    return true;
  }
  return false;
}

QORMathTransformation FrameInFather(QORV3DWidget* child, const QORV3DLay3D* layout) {
  QORV3DLay3DConstraints constraints;
  return ConstraintsInFather(child, layout, constraints) ? FrameOf(constraints) : QORMathTransformation();
}

// As FrameInFather, for a father placed in the model by fatherFrame, with an origin given as a
// pixel offset from the anchor (the pixel flag) carried to the model length those pixels span on
// screen where the anchor is seen: the widget keeps its distance on screen whatever the zoom.
QORMathTransformation FrameInFatherSeen(QORV3DWidget* child, const QORV3DLay3D* layout,
                                        const QORMathTransformation& fatherFrame, const QORPicker& picker) {
  QORV3DLay3DConstraints constraints;
  if (!ConstraintsInFather(child, layout, constraints)) return QORMathTransformation();
  const QORMathAxis& axis = constraints.GetAxis();
  const QORMathVector offset(axis.GetOrigin());
  const double pixels = offset.Norm();
  if (constraints.GetPxFlag() && pixels > 0.0) {
    const QORMathPoint& anchor = constraints.GetAnchorPoint();
    // The father's own scaling along the offset, which the model length must not take twice.
    const double fatherScale = (fatherFrame * offset).Norm() / pixels;
    const double perPixel = picker.GetModelPerPixel(fatherFrame * anchor);
    const double factor = fatherScale > 0.0 ? perPixel / fatherScale : 0.0;
    constraints.SetAxis(QORMathAxis(anchor + factor * offset, axis.GetFirstDirection(), axis.GetSecondDirection(),
                                    axis.GetThirdDirection()));
  }
  return FrameOf(constraints);
}

void OfferPrimitive(QORV3DGraphicPrimitive* primitive, const QORMathTransformation& frame,
                    std::vector<QORBaseUnknown*>& path, QORManipulator* manipulator, QORPicker& picker) {
  if (!primitive->GetVisibleFlag() || picker.IsExcluded(primitive)) return;
  if (auto* embedded = KindOf<QORV3DGPEmbeddedVid>(primitive))
    if (!embedded->GetUseManipulatorFlag()) manipulator = nullptr;
  path.push_back(primitive);
  picker.Offer(primitive->GetShape(), frame, path, manipulator);
  path.pop_back();
}

void Walk(QORV3DWidget* widget, const QORMathTransformation& frame, std::vector<QORBaseUnknown*>& path,
          QORManipulator* manipulator, QORPicker& picker) {
  if (!widget->GetVisibleFlag() || picker.IsExcluded(widget)) return;
  if (auto* handle = KindOf<QORV3DCtlHandle>(widget))
    if (handle->GetManipulator()) manipulator = handle->GetManipulator();
  if (auto* primitive = KindOf<QORV3DGraphicPrimitive>(widget)) {
    OfferPrimitive(primitive, frame, path, manipulator, picker);
    return;
  }
  path.push_back(widget);
  // Held while offered: nothing here runs callbacks, but the tree belongs to others. The walk
  // runs at every mouse move, so its widgets are held on one stack kept from pick to pick: each
  // level pushes its own above its caller's, reads them by index (a deeper level may grow the
  // stack) and lets them go before it returns.
  thread_local std::vector<QORSmartPtr<QORV3DWidget>> held;
  const size_t base = held.size();
  for (int i = 0; i < widget->GetPrimitiveCount(); ++i) held.emplace_back(widget->GetPrimitive(i));
  const size_t primitivesEnd = held.size();
  for (size_t i = base; i < primitivesEnd; ++i)
    if (QORV3DWidget* p = held[i].Get())
      OfferPrimitive(static_cast<QORV3DGraphicPrimitive*>(p), frame, path, manipulator, picker);
  if (auto* container = KindOf<QORV3DLayContainer>(widget)) {
    const QORV3DLay3D* layout = KindOf<QORV3DLay3D>(widget);
    for (int i = 0; i < container->GetChildWidgetCount(); ++i) held.emplace_back(container->GetChildWidget(i));
    const size_t childrenEnd = held.size();
    for (size_t i = primitivesEnd; i < childrenEnd; ++i) {
      QORV3DWidget* child = held[i].Get();
      if (!child) continue;
      // A top widget shown through another viewpoint is that viewpoint's business.
      if (KindOf<QORV3DTopWidget>(child) && child->GetViewpoint() != picker.GetViewpoint()) continue;
      Walk(child, frame * FrameInFatherSeen(child, layout, frame, picker), path, manipulator, picker);
    }
  }
  held.resize(base);
  path.pop_back();
}
}  // namespace

QORMathTransformation QORV3DWidgetPicking::GetFrameInFather(const QORV3DWidget* widget) {
  if (!widget) return QORMathTransformation();
  auto* w = const_cast<QORV3DWidget*>(widget);
  return FrameInFather(w, QORSysDynamicCast<QORV3DLay3D>(w->GetFatherWidget()));
}

QORMathTransformation QORV3DWidgetPicking::GetFrameInModel(const QORV3DWidget* widget) {
  QORMathTransformation frame;
  for (const QORV3DWidget* w = widget; w; w = w->GetFatherWidget()) frame = GetFrameInFather(w) * frame;
  return frame;
}

void QORV3DWidgetPicking::OfferTopWidget(QORBaseUnknown* owner, QORPicker& picker) {
  auto* top = QORSysDynamicCast<QORV3DTopWidget>(owner);
  if (!top || top->GetViewpoint() != picker.GetViewpoint()) return;
  // A top widget inside another drawn in the same viewpoint is walked with it.
  for (QORV3DWidget* above = top->GetFatherWidget(); above; above = above->GetFatherWidget())
    if (above->GetViewpoint() == picker.GetViewpoint()) return;
  // The path is kept from pick to pick too; a pick started while one walks gets its own.
  thread_local std::vector<QORBaseUnknown*> kept;
  std::vector<QORBaseUnknown*> own;
  std::vector<QORBaseUnknown*>& path = kept.empty() ? kept : own;
  Walk(top, GetFrameInModel(top), path, nullptr, picker);
  path.clear();
}
