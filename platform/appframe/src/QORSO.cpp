// QORSO: membership, emptying and the bounding box of a set of objects.
#include "QORSO.h"

#include <algorithm>

// Keeps path elements in order, matching by address first and then by IsEqual, so a different
// object describing the same path counts as present. Adding, removing and emptying alter the list
// first and then go through Changed, which dispatches only for a non-zero notify; calls that alter
// nothing return before reaching it.
QOR_IMPLEMENT_CLASS(QORSO, QORCallbackManager, "QORAppFrame")

QORCallbackEvent QORSO::SO_CHANGED() { return "QORSO_SO_CHANGED"; }

QORSO::QORSO(const QORString& name) : _name(name) {}

QORSO::~QORSO() = default;

QORPathElement* QORSO::GetElement(int position) const {
  if (position < 1 || position > GetSize()) return nullptr;
  return _elements[static_cast<size_t>(position - 1)].Get();
}

int QORSO::IsElement(const QORPathElement* element) const {
  if (!element) return 0;
  for (auto& e : _elements)
    if (e.Get() == element || e->IsEqual(element)) return 1;
  return 0;
}

void QORSO::Changed(int notify) {
  if (notify) DispatchCallbacks(SO_CHANGED());
}

HRESULT QORSO::AddElement(QORPathElement* element, int notify) {
  if (!element) return E_FAIL;
  if (IsElement(element)) return S_FALSE;
  _elements.emplace_back(element);
  Changed(notify);
  return S_OK;
}

HRESULT QORSO::RemoveElement(QORPathElement* element, int notify) {
  if (!element) return E_FAIL;
  auto it = std::find_if(_elements.begin(), _elements.end(), [element](const QORSmartPtr<QORPathElement>& e) {
    return e.Get() == element || e->IsEqual(element);
  });
  if (it == _elements.end()) return S_FALSE;
  // Kept until the set is consistent again: the set may hold the last reference.
  QORSmartPtr<QORPathElement> removed = *it;
  _elements.erase(it);
  Changed(notify);
  return S_OK;
}

void QORSO::Empty(int notify) {
  if (_elements.empty()) return;
  std::vector<QORSmartPtr<QORPathElement>> removed;
  // Swapping empties the set before callbacks run, and this function's references go only on
  // return; an element added by a callback lands in the fresh list and stays.
  removed.swap(_elements);
  Changed(notify);
}

HRESULT QORSO::GetBoundingBox(QORMathPoint& low, QORMathPoint& high) const {
  bool any = false;
  QORMathPoint lo, hi;
  // The flag goes in telling whether lo and hi already hold a box and comes back updated, so the
  // first box starts the union and later ones widen it.
  for (auto& e : _elements) any = e->ExtendBoundingBox(any, lo, hi);
  if (!any) return E_FAIL;
  low = lo;
  high = hi;
  return S_OK;
}
