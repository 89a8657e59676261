// Pick paths: identity, their representations, path element, manipulator and hit.
#include "QORPickPath.h"

#include "QORManipulator.h"
#include "QORPathElement.h"
#include "QORRep.h"

QOR_IMPLEMENT_CLASS(QORPickPath, QORBaseUnknown, "QORSceneGraph")

QORPickPath::QORPickPath() = default;

QORPickPath::~QORPickPath() = default;

unsigned long QORPickPath::Release() {
  const bool kept = _kept;
  const unsigned long n = QORBaseUnknown::Release();
  if (n != 1 || !kept) return n;
  // Only the keeper holds it now. What goes may run code (a representation's last reference):
  // held meanwhile, it is not taken for another pick, nor freed under itself.
  QORBaseUnknown::AddRef();
  Empty();
  return QORBaseUnknown::Release();
}

void QORPickPath::Empty() {
  // In the order the path's death lets them go.
  _manipulator.Reset();
  if (_element && _element->IsHeldOnlyBy(1))
    _element->Empty();
  else
    _element.Reset();
  _reps.clear();
  SetHit(QORMathPoint(), 0.0, false, QORShape::None, 2);
}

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

QORPickPathKeeper::~QORPickPathKeeper() {
  for (QORSmartPtr<QORPickPath>& slot : _kept) LetGo(slot);
}

void QORPickPathKeeper::LetGo(QORSmartPtr<QORPickPath>& slot) {
  if (!slot) return;
  // Not kept any more before the reference goes, so that a client's last one keeps its answer.
  slot->_kept = false;
  slot.Reset();
}

QORPickPath* QORPickPathKeeper::Take() {
  for (QORSmartPtr<QORPickPath>& slot : _kept)
    if (slot && slot->IsHeldOnlyBy(1)) {
      slot->Empty();
      slot->AddRef();
      return slot.Get();
    }
  QORSmartPtr<QORPickPath>* free = nullptr;
  for (QORSmartPtr<QORPickPath>& slot : _kept)
    if (!slot) {
      free = &slot;
      break;
    }
  if (!free) {
    free = &_kept[_next];
    _next = (_next + 1) % _kept.size();
    LetGo(*free);
  }
  *free = QORSmartPtr<QORPickPath>::Adopt(new QORPickPath());
  (*free)->_kept = true;
  (*free)->AddRef();
  return free->Get();
}
