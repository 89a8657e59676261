// Shared steps of the handle representations.
#include "QOR3DAppHandleRepUtils.h"

#include "QOR3DAppTorqueHandleCustomRep.h"
#include "QOR3DCustomRep.h"
#include "QOR3DFinalFilterBagRep.h"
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
