// Shared steps of the handle representations.
#include "QOR3DAppHandleRepUtils.h"

#include "QOR3DCustomRep.h"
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
