// QORPathElement: the objects of a path and the box of what it designates.
#include "QORPathElement.h"

#include <algorithm>
#include <cmath>

// Keeps an ordered list of held objects and, independent of them, an optional axis-aligned box.
// Callers count positions from 1, the vector from 0. The box is valid only while _hasBox is set,
// and Empty drops it together with the objects.
QOR_IMPLEMENT_CLASS(QORPathElement, QORBaseUnknown, "QORSceneGraph")

QORPathElement::QORPathElement(QORBaseUnknown* object) { AddChildElement(object); }

QORPathElement::~QORPathElement() = default;

void QORPathElement::AddChildElement(QORBaseUnknown* object) {
  if (object) _objects.emplace_back(object);
}

void QORPathElement::Reserve(int count) {
  if (count > 0) _objects.reserve(static_cast<size_t>(count));
}

void QORPathElement::Empty() {
  _objects.clear();
  _hasBox = false;
}

QORBaseUnknown* QORPathElement::GetElement(int position) const {
  if (position < 1 || position > GetSize()) return nullptr;
  return _objects[static_cast<size_t>(position - 1)].Get();
}

bool QORPathElement::IsEqual(const QORPathElement* other) const {
  if (!other) return false;
  if (other == this) return true;
  // Two distinct empty paths are not equal, though an empty path equals itself.
  if (_objects.empty() || other->GetSize() != GetSize()) return false;
  for (size_t i = 0; i < _objects.size(); ++i)
    if (_objects[i].Get() != other->_objects[i].Get()) return false;
  return true;
}

HRESULT QORPathElement::SetBoundingBox(const QORMathPoint& corner, const QORMathPoint& opposite) {
  // Checked before anything is written, so a failed call leaves the earlier box as it was. The
  // corners may come in either order: (3,0,0) and (1,2,0) give low (1,0,0) and high (3,2,0).
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(corner[i]) || !std::isfinite(opposite[i])) return E_FAIL;
  _low = QORMathPoint(std::min(corner.GetX(), opposite.GetX()), std::min(corner.GetY(), opposite.GetY()),
                      std::min(corner.GetZ(), opposite.GetZ()));
  _high = QORMathPoint(std::max(corner.GetX(), opposite.GetX()), std::max(corner.GetY(), opposite.GetY()),
                       std::max(corner.GetZ(), opposite.GetZ()));
  _hasBox = true;
  return S_OK;
}

HRESULT QORPathElement::GetBoundingBox(QORMathPoint& low, QORMathPoint& high) const {
  if (!_hasBox) return E_FAIL;
  low = _low;
  high = _high;
  return S_OK;
}

bool QORPathElement::ExtendBoundingBox(bool hasBox, QORMathPoint& low, QORMathPoint& high) const {
  // hasBox says whether low and high already hold a box. Passing each result on as the next call's
  // hasBox gathers the boxes of several paths.
  if (!_hasBox) return hasBox;
  if (!hasBox) {
    low = _low;
    high = _high;
    return true;
  }
  low = QORMathPoint(std::min(low.GetX(), _low.GetX()), std::min(low.GetY(), _low.GetY()),
                     std::min(low.GetZ(), _low.GetZ()));
  high = QORMathPoint(std::max(high.GetX(), _high.GetX()), std::max(high.GetY(), _high.GetY()),
                      std::max(high.GetZ(), _high.GetZ()));
  return true;
}
