// Shared steps of the handle representations.
#include "QOR3DAppHandleRepUtils.h"

#include "QOR3DAppTorqueHandleCustomRep.h"
#include "QOR3DCustomRep.h"
#include "QOR3DFinalFilterBagRep.h"
#include "QOR3DViewpoint.h"
#include "QORVisZModeFilter.h"
#include "QORGraphicPrimitive.h"
#include "QORMathVector.h"

void QOR3DAppHandleRepUtils::EmptyCustomRep(QOR3DCustomRep* rep) {
  if (!rep) return;
  for (int i = rep->GetGPSize() - 1; i >= 0; --i) {
    QORGraphicPrimitive* gp = rep->GetGP(i);
    if (gp && SUCCEEDED(rep->RemoveGP(gp))) gp->Destroy();
  }
}

QORMathDirectionf QOR3DAppHandleRepUtils::ToRepFrame(const QORMathDirectionf& direction,
                                                     const QORMathTransformation& inverse) {
  QORMathVector v = direction.GetValue();
  if (FAILED(v.Normalize())) v = QORMathVector(1.0, 0.0, 0.0);
  v = inverse * v;
  if (FAILED(v.Normalize())) v = QORMathVector(1.0, 0.0, 0.0);
  return QORMathDirectionf(v);
}

namespace {
bool SameDirection(const QORMathDirectionf& a, const QORMathDirectionf& b) {
  return a.GetX() == b.GetX() && a.GetY() == b.GetY() && a.GetZ() == b.GetZ();
}
}  // namespace

void QOR3DAppHandleRepUtils::ViewFrameInRep(const QOR3DViewpoint& viewpoint, const QORMathTransformation& transformation,
                                            QORMathDirectionf& sight, QORMathDirectionf& up, QORMathDirectionf& right) {
  struct Answer {
    bool valid = false;
    QORMathTransformation transformation;
    QORMathDirectionf viewSight, viewUp;
    QORMathDirectionf sight, up, right;
  };
  // One per thread: the scene graph is the user-interface thread's, but nothing here needs that.
  thread_local Answer last;
  const QORMathDirectionf viewSight = viewpoint.GetSightDirection(), viewUp = viewpoint.GetUpDirection();
  if (!last.valid || !(last.transformation == transformation) || !SameDirection(last.viewSight, viewSight) ||
      !SameDirection(last.viewUp, viewUp)) {
    last.transformation = transformation;
    last.viewSight = viewSight;
    last.viewUp = viewUp;
    last.sight = viewSight;
    last.up = viewUp;
    last.right = viewpoint.GetRightDirection();
    QORMathTransformation inverse;
    if (SUCCEEDED(transformation.ComputeInverse(inverse))) {
      last.sight = ToRepFrame(last.sight, inverse);
      last.up = ToRepFrame(last.up, inverse);
      last.right = ToRepFrame(last.right, inverse);
    }
    last.valid = true;
  }
  sight = last.sight;
  up = last.up;
  right = last.right;
}

void QOR3DAppHandleRepUtils::AddHandleChildren(QOR3DFinalFilterBagRep* bag, QOR3DCustomRep*& visible,
                                               QOR3DCustomRep*& pick, bool torqueHandlePickChild, bool fixedSize) {
  visible = QOR3DCustomRep::CreateRep();
  pick = torqueHandlePickChild ? QOR3DAppTorqueHandleCustomRep::CreateRep() : QOR3DCustomRep::CreateRep();
  if (visible) {
    if (fixedSize) visible->SetWorldScalable(0);
    visible->SetPickMode(1);
    bag->AddChild(visible);
  }
  if (pick) {
    if (fixedSize) pick->SetWorldScalable(0);
    bag->AddChild(pick);
    pick->SetViewMode(256, 1, 0);
  }
  if (!fixedSize) return;
  if (QORVisZModeFilter* filter = QORVisZModeFilter::Create(0)) {
    bag->AddFilter(filter);
    filter->Release();
  }
}

void QOR3DAppHandleRepUtils::DestroyHandleChildren(QOR3DCustomRep*& visible, QOR3DCustomRep*& pick) {
  QOR3DCustomRep* children[2] = {visible, pick};
  visible = pick = nullptr;
  for (QOR3DCustomRep* child : children) {
    if (!child) continue;
    EmptyCustomRep(child);
    child->Destroy();
  }
}
