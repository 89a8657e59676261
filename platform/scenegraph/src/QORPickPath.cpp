// Pick paths: identity, their representations, path element, manipulator and hit.
#include "QORPickPath.h"

#include "QORManipulator.h"
#include "QORPathElement.h"
#include "QORRep.h"

QOR_IMPLEMENT_CLASS(QORPickPath, QORBaseUnknown, "QORSceneGraph")

QORPickPath::QORPickPath() = default;

QORPickPath::~QORPickPath() = default;

void QORPickPath::AddRep(QORRep* rep) {
  if (rep) _reps.emplace_back(rep);
}

QORRep* QORPickPath::GetRep(int index) const {
  return index >= 0 && index < GetSize() ? _reps[static_cast<size_t>(index)].Get() : nullptr;
}

void QORPickPath::ReserveReps(int count) {
  if (count > 0) _reps.reserve(static_cast<size_t>(count));
}

QORPathElement* QORPickPath::GetPathElement() const {
  if (!_element) _element = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  return _element.Get();
}

void QORPickPath::SetPathElement(QORPathElement* element) { _element = element; }

QORManipulator* QORPickPath::GetManipulator() const { return QORSysDynamicCast<QORManipulator>(_manipulator.Peek()); }

void QORPickPath::SetManipulator(QORManipulator* manipulator) { _manipulator.Set(manipulator); }

void QORPickPath::SetHit(const QORMathPoint& point, double depth, bool is2D, QORShape::Kind kind, int dimension) {
  _point = point;
  _depth = depth;
  _is2D = is2D;
  _kind = kind;
  _dimension = dimension;
}
