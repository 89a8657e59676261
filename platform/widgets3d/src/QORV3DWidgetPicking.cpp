// QORV3DWidgetPicking: walks a top widget's tree for the viewer's picking.
#include "QORV3DWidgetPicking.h"

#include "QOR3DViewpoint.h"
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
// The kinds a pick asks of every widget it walks, each answered by the object model's kind
// query with one compare.
struct WidgetKinds {
  const QORMetaObject* handle = QORV3DCtlHandle::MetaObject();
  const QORMetaObject* primitive = QORV3DGraphicPrimitive::MetaObject();
  const QORMetaObject* embedded = QORV3DGPEmbeddedVid::MetaObject();
  const QORMetaObject* container = QORV3DLayContainer::MetaObject();
  const QORMetaObject* layout = QORV3DLay3D::MetaObject();
  const QORMetaObject* presenter = QORV3DLayPresenter::MetaObject();
  const QORMetaObject* top = QORV3DTopWidget::MetaObject();
};
const WidgetKinds& Kinds() {
  static const WidgetKinds kinds;
  return kinds;
}

// The frame of constraints (GetFrame), for a child of a father placed in the model by
// fatherFrame, with an origin given as a pixel offset from the anchor (the pixel flag) carried to
// the model length those pixels span on screen where the anchor is seen: the widget keeps its
// distance on screen whatever the zoom.
QORMathTransformation FrameSeen(const QORV3DLay3DConstraints& constraints, const QORMathTransformation& fatherFrame,
                                const QORPicker& picker) {
  if (!constraints.GetPxFlag()) return constraints.GetFrame();
  const QORMathAxis& axis = constraints.GetAxis();
  const QORMathVector offset(axis.GetOrigin());
  const double pixels = offset.Norm();
  if (!(pixels > 0.0)) return constraints.GetFrame();
  const QORMathPoint& anchor = constraints.GetAnchorPoint();
  // The father's own scaling along the offset, which the model length must not take twice.
  const double fatherScale = (fatherFrame * offset).Norm() / pixels;
  const double perPixel = picker.GetModelPerPixel(fatherFrame * anchor);
  const double factor = fatherScale > 0.0 ? perPixel / fatherScale : 0.0;
  return constraints.GetFrame(QORMathAxis(anchor + factor * offset, axis.GetFirstDirection(),
                                          axis.GetSecondDirection(), axis.GetThirdDirection()));
}

// One walk of a top widget's tree for the viewpoint being walked.
struct TreeWalk {
  QORPicker& picker;
  QORViewpoint* viewpoint;  // the picker's
  const WidgetKinds& kinds;
  std::vector<QORBaseUnknown*>& path;
};

// The viewpoint child is drawn in (its GetViewpoint), from that of holder, the container that
// holds it: a top widget attached to one is drawn in its own, any other widget in its father's,
// which is holder's unless the child was given another father meanwhile.
QORViewpoint* ViewpointOf(QORV3DWidget* child, const QORMetaObject* childKind, const QORV3DWidget* holder,
                          QORViewpoint* holderViewpoint, const WidgetKinds& kinds) {
  if (childKind->IsAKindOf(kinds.top))
    if (QORViewpoint* own = static_cast<QORV3DTopWidget*>(child)->GetOwnViewpoint()) return own;
  return child->GetFather() == holder ? holderViewpoint : child->GetViewpoint();
}

void OfferPrimitive(QORV3DGraphicPrimitive* primitive, const QORMathTransformation& frame,
                    QORManipulator* manipulator, TreeWalk& walk) {
  if (!primitive->GetVisibleFlag() || walk.picker.IsExcluded(primitive)) return;
  if (primitive->GetMetaObject()->IsAKindOf(walk.kinds.embedded))
    if (!static_cast<QORV3DGPEmbeddedVid*>(primitive)->GetUseManipulatorFlag()) manipulator = nullptr;
  walk.path.push_back(primitive);
  walk.picker.Offer(primitive->GetShape(), frame, walk.path, manipulator);
  walk.path.pop_back();
}

// Walks widget, shown and not excluded, of kind, placed in the model by frame and drawn in
// viewpoint (its GetViewpoint).
//
// Nothing is held on the way: the walk and what it hands its shapes to (the pick's test, a
// drawing's collector) run no callbacks and change nothing, so the tree stays as each container
// and widget holds it until the walk returns; children and primitives are read through their
// holders' checked accessors.
void Walk(QORV3DWidget* widget, const QORMetaObject* kind, const QORMathTransformation& frame,
          QORManipulator* manipulator, QORViewpoint* viewpoint, TreeWalk& walk) {
  const WidgetKinds& kinds = walk.kinds;
  if (kind->IsAKindOf(kinds.handle))
    if (QORManipulator* own = static_cast<QORV3DCtlHandle*>(widget)->GetManipulator()) manipulator = own;
  if (kind->IsAKindOf(kinds.primitive)) {
    OfferPrimitive(static_cast<QORV3DGraphicPrimitive*>(widget), frame, manipulator, walk);
    return;
  }
  walk.path.push_back(widget);
  for (int i = 0; i < widget->GetPrimitiveCount(); ++i)
    if (QORV3DGraphicPrimitive* p = widget->GetPrimitive(i)) OfferPrimitive(p, frame, manipulator, walk);
  if (kind->IsAKindOf(kinds.container)) {
    auto* container = static_cast<QORV3DLayContainer*>(widget);
    const QORV3DLay3D* layout = kind->IsAKindOf(kinds.layout) ? static_cast<QORV3DLay3D*>(widget) : nullptr;
    size_t hint = 0;
    for (int i = 0; i < container->GetChildWidgetCount(); ++i) {
      QORV3DWidget* child = container->GetChildWidget(i);
      if (!child || !child->GetVisibleFlag() || walk.picker.IsExcluded(child)) continue;
      const QORMetaObject* childKind = child->GetMetaObject();
      QORViewpoint* childViewpoint = ViewpointOf(child, childKind, widget, viewpoint, kinds);
      // A top widget shown through another viewpoint is that viewpoint's business.
      if (childKind->IsAKindOf(kinds.top) && childViewpoint != walk.viewpoint) continue;
      // Laid out by the layout's constraints for it, else by its own for a presenter; where it
      // has none (a layout's defaults among them), in its father's frame.
      const QORV3DLay3DConstraints* constraints = nullptr;
      if (layout) {
        if (const QORV3DLay3D::ChildPlacement* placed = layout->FindChildPlacement(child, hint))
          constraints = &placed->constraints;
      } else if (childKind->IsAKindOf(kinds.presenter)) {
        constraints = &static_cast<QORV3DLayPresenter*>(child)->GetLay3DConstraints();
      }
      if (constraints)
        Walk(child, childKind, frame * FrameSeen(*constraints, frame, walk.picker), manipulator, childViewpoint, walk);
      else
        Walk(child, childKind, frame, manipulator, childViewpoint, walk);
    }
  }
  walk.path.pop_back();
}
}  // namespace

QORMathTransformation QORV3DWidgetPicking::GetFrameInFather(const QORV3DWidget* widget) {
  if (!widget) return QORMathTransformation();
  auto* w = const_cast<QORV3DWidget*>(widget);
  const WidgetKinds& kinds = Kinds();
  QORV3DWidget* father = w->GetFatherWidget();
  // A widget that names a layout its father need not be one of its children (given that father
  // without being added): the layout is asked whether it holds it.
  const QORV3DLay3D* layout =
      father && father->GetMetaObject()->IsAKindOf(kinds.layout) ? static_cast<QORV3DLay3D*>(father) : nullptr;
  QORV3DLay3DConstraints held;
  if (layout && SUCCEEDED(layout->GetChildConstraints(w, held))) return held.GetFrame();
  if (w->GetMetaObject()->IsAKindOf(kinds.presenter))
    return static_cast<QORV3DLayPresenter*>(w)->GetLay3DConstraints().GetFrame();
  return QORMathTransformation();
}

QORMathTransformation QORV3DWidgetPicking::GetFrameInModel(const QORV3DWidget* widget) {
  QORMathTransformation frame;
  for (const QORV3DWidget* w = widget; w; w = w->GetFatherWidget()) frame = GetFrameInFather(w) * frame;
  return frame;
}

void QORV3DWidgetPicking::OfferTopWidget(QORBaseUnknown* owner, QORPicker& picker) {
  const WidgetKinds& kinds = Kinds();
  QORViewpoint* viewpoint = picker.GetViewpoint();
  // Nothing is offered while no viewpoint is walked.
  if (!owner || !viewpoint || !owner->GetMetaObject()->IsAKindOf(kinds.top)) return;
  auto* top = static_cast<QORV3DTopWidget*>(owner);
  if (top->GetViewpoint() != viewpoint) return;
  // A top widget inside another drawn in the same viewpoint is walked with it: a widget above
  // is drawn in the viewpoint of the nearest top widget attached at or above it, so one is when
  // a top widget above is attached to this viewpoint.
  for (QORV3DWidget* above = top->GetFatherWidget(); above; above = above->GetFatherWidget())
    if (above->GetMetaObject()->IsAKindOf(kinds.top) &&
        static_cast<QORV3DTopWidget*>(above)->GetOwnViewpoint() == viewpoint)
      return;
  if (!top->GetVisibleFlag() || picker.IsExcluded(top)) return;
  // The path is kept from pick to pick too; a pick started while one walks gets its own.
  static QORPickKeptSlot<std::vector<QORBaseUnknown*>> slot;
  QORPickKeptBuffer<std::vector<QORBaseUnknown*>> path(slot);
  TreeWalk walk{picker, viewpoint, kinds, *path};
  Walk(top, top->GetMetaObject(), GetFrameInModel(top), nullptr, viewpoint, walk);
}
