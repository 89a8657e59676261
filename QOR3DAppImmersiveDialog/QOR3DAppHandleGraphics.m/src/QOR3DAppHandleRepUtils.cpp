// Shared steps of the handle representations.
#include "QOR3DAppHandleRepUtils.h"

#include "QOR3DAppTorqueHandleCustomRep.h"
#include "QOR3DCustomRep.h"
#include "QOR3DFinalFilterBagRep.h"
#include "QOR3DLineGP.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DViewpoint.h"
#include "QORVisZModeFilter.h"
#include "QORGraphicPrimitive.h"
#include "QORMathVector.h"

#include <algorithm>
#include <new>

// Lets handle representations be rebuilt at every view change without throwing their primitives
// away. A build places its primitives at rising indices from 0; each placement looks up what is
// held at its index, moves it when the shape still fits, and otherwise cuts the list back to that
// index and adds a new one there. The build ends by cutting off whatever lies past its last index,
// and emptying is the same cut at 0. View directions are brought into a representation's frame
// through a per-thread memory of the last answer, and the pair of children under each handle bag
// is made and destroyed here too.
void QOR3DAppHandleRepUtils::EmptyCustomRep(QOR3DCustomRep* rep) { KeepGPs(rep, 0); }

// Normalizes on both sides of the mapping because inverse may carry a scale: with a scale of 2,
// (0, 0, 1) would come out as (0, 0, 2) and is brought back to length 1.
QORMathDirectionf QOR3DAppHandleRepUtils::ToRepFrame(const QORMathDirectionf& direction,
                                                     const QORMathTransformation& inverse) {
  QORMathVector v = direction.GetValue();
  if (FAILED(v.Normalize())) v = QORMathVector(1.0, 0.0, 0.0);
  v = inverse * v;
  if (FAILED(v.Normalize())) v = QORMathVector(1.0, 0.0, 0.0);
  return QORMathDirectionf(v);
}

namespace {
// The primitive at index when it is of kind, else null after removing it and all after it, so
// that the caller adds the new one at index.
QORGraphicPrimitive* HeldAt(QOR3DCustomRep* rep, int index, QORGraphicPrimitive::Kind kind) {
  // The kind test is what makes the callers' static_cast valid, so a caller must cast to the class
  // that belongs to the kind it asked for.
  QORGraphicPrimitive* gp = rep->GetGP(index);
  if (gp && gp->GetKind() == kind) return gp;
  QOR3DAppHandleRepUtils::KeepGPs(rep, index);
  return nullptr;
}
}  // namespace

// Walks from the last primitive down, so a removal does not shift the indices still to be visited.
// With 3 primitives and count 1, i takes 2 and then 1, and index 0 stays. The test i >= 0 also
// covers a negative count.
void QOR3DAppHandleRepUtils::KeepGPs(QOR3DCustomRep* rep, int count) {
  if (!rep) return;
  for (int i = rep->GetGPSize() - 1; i >= count && i >= 0; --i) {
    QORGraphicPrimitive* gp = rep->GetGP(i);
    // A primitive is destroyed only once the representation has let it go; if the removal fails it
    // stays in place, and alive.
    if (gp && SUCCEEDED(rep->RemoveGP(gp))) gp->Destroy();
  }
}

void QOR3DAppHandleRepUtils::PlaceLine(QOR3DCustomRep* rep, int index, const float* points, int pointCount,
                                       const QORGraphicAttributeSet& attributes) {
  if (!rep) return;
  if (auto* held = static_cast<QOR3DLineGP*>(HeldAt(rep, index, QORGraphicPrimitive::Line))) {
    // The flag and the open state must equal what the constructor call below passes (1 and 0),
    // since MovePoints is given only the points. A failed move also falls through to a new line.
    if (held->GetLineFlag() == 1 && !held->IsClosed() && SUCCEEDED(held->MovePoints(points, pointCount))) {
      rep->SetGPAttributes(index, attributes);
      return;
    }
    // The held line is of the right kind, so HeldAt left it in place; it has to go before the new
    // one is added, or the new one would land after it.
    KeepGPs(rep, index);
  }
  if (QOR3DLineGP* line = new (std::nothrow) QOR3DLineGP(points, pointCount, 1, 0)) rep->AddGP(line, attributes);
}

void QOR3DAppHandleRepUtils::PlaceFace(QOR3DCustomRep* rep, int index, const float* vertices, int vertexFloatCount,
                                       const float normal[3], int triangleCount, const int* triangleIndices,
                                       const QORGraphicAttributeSet& attributes) {
  if (!rep) return;
  if (auto* held = static_cast<QOR3DPlanarFaceGP*>(HeldAt(rep, index, QORGraphicPrimitive::PlanarFace))) {
    const std::vector<int>& indices = held->GetTriangleIndices();
    // Only the vertices and the normal are updated in place, so everything else must already match
    // the constructor call below. The size is compared before std::equal reads triangleIndices,
    // which must hold 3 * triangleCount entries.
    const bool sameShape = held->GetTriangleCount() == triangleCount && held->GetStripCount() == 0 &&
                           held->GetFanCount() == 0 && held->GetNormalStride() == 3 && held->GetFormat() == 21 &&
                           indices.size() == static_cast<size_t>(3 * triangleCount) &&
                           std::equal(indices.begin(), indices.end(), triangleIndices);
    // If the vertices move but the normal is refused, the half-updated face is not kept: control
    // falls through and a new one is built.
    if (sameShape && SUCCEEDED(held->MoveVertices(vertices, vertexFloatCount)) && SUCCEEDED(held->SetNormal(normal))) {
      rep->SetGPAttributes(index, attributes);
      return;
    }
    KeepGPs(rep, index);
  }
  if (QOR3DPlanarFaceGP* face = new (std::nothrow) QOR3DPlanarFaceGP(vertices, vertexFloatCount, normal, triangleCount,
                                                                     triangleIndices, 0, nullptr, nullptr, 0, nullptr,
                                                                     nullptr, 3, 21))
    rep->AddGP(face, attributes);
}

void QOR3DAppHandleRepUtils::PlaceMarker(QOR3DCustomRep* rep, int index, const float point[3], QORSymbolType symbol,
                                         const QORGraphicAttributeSet& attributes) {
  if (!rep) return;
  if (auto* held = static_cast<QOR3DMarkerGP*>(HeldAt(rep, index, QORGraphicPrimitive::Marker))) {
    // Symbol and flag are fixed when the marker is made here, so another symbol means another
    // marker.
    if (held->GetSymbol() == symbol && held->GetFlag() == 1 && SUCCEEDED(held->MovePoints(point, 1))) {
      rep->SetGPAttributes(index, attributes);
      return;
    }
    KeepGPs(rep, index);
  }
  if (QOR3DMarkerGP* marker = new (std::nothrow) QOR3DMarkerGP(point, 1, symbol, 1)) rep->AddGP(marker, attributes);
}

namespace {
// Exact comparison without a tolerance: the smallest change of view counts as a new one, so a kept
// answer is reused only for identical input.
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
  // valid is false until the first call on a thread has filled the answer, so the default members
  // are never taken for a result.
  if (!last.valid || !(last.transformation == transformation) || !SameDirection(last.viewSight, viewSight) ||
      !SameDirection(last.viewUp, viewUp)) {
    last.transformation = transformation;
    last.viewSight = viewSight;
    last.viewUp = viewUp;
    // The viewpoint's own directions go in first; they remain the answer when the inverse below
    // cannot be computed.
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
    // The pick child alone gets this view mode; the visible child alone gets a pick mode.
    pick->SetViewMode(256, 1, 0);
  }
  if (!fixedSize) return;
  if (QORVisZModeFilter* filter = QORVisZModeFilter::Create(0)) {
    bag->AddFilter(filter);
    // Gives up the reference from Create once the filter has been handed to the bag.
    filter->Release();
  }
}

void QOR3DAppHandleRepUtils::DestroyHandleChildren(QOR3DCustomRep*& visible, QOR3DCustomRep*& pick) {
  // The pointers are copied because the parameters are references to the caller's members, which
  // the next line clears.
  QOR3DCustomRep* children[2] = {visible, pick};
  visible = pick = nullptr;
  for (QOR3DCustomRep* child : children) {
    if (!child) continue;
    EmptyCustomRep(child);
    child->Destroy();
  }
}
