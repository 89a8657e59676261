// The interactive set of objects: its objects, their walk and their representations.
#include "QORISO.h"

#include "QORI3DGeoVisu.h"

#include <algorithm>

// Keeps an ordered list of objects without duplicates, compared by address, and a walk position
// that is the index of the next object to give. Adding and removing bring both up to date before
// dispatching, so callbacks see the finished change; requests that change nothing dispatch
// nothing.
QOR_IMPLEMENT_CLASS(QORISO, QORCallbackManager, "QORAppFrame")

QORCallbackEvent QORISO::ISO_CHANGED() { return "QORISO_ISO_CHANGED"; }

QORISO::QORISO() = default;

QORISO::~QORISO() = default;

HRESULT QORISO::AddElement(QORBaseUnknown* object) {
  if (!object) return E_FAIL;
  if (IsElement(object)) return S_FALSE;
  _elements.emplace_back(object);
  DispatchCallbacks(ISO_CHANGED());
  return S_OK;
}

HRESULT QORISO::RemoveElement(QORBaseUnknown* object) {
  auto it = std::find_if(_elements.begin(), _elements.end(),
                         [object](const QORSmartPtr<QORBaseUnknown>& e) { return e.Get() == object; });
  if (it == _elements.end()) return S_FALSE;
  const size_t index = static_cast<size_t>(it - _elements.begin());
  // With A, B, C and a walk position of 2, C comes next; removing A shifts C to index 1, so the
  // position drops to 1. Removing C itself leaves 2, where its follower then stands.
  if (index < _walk) --_walk;
  QORSmartPtr<QORBaseUnknown> keep = *it;  // lives until the set is consistent again
  _elements.erase(it);
  DispatchCallbacks(ISO_CHANGED());
  return S_OK;
}

QORBaseUnknown* QORISO::GetElement(int position) const {
  return position >= 1 && position <= GetSize() ? _elements[static_cast<size_t>(position - 1)].Get() : nullptr;
}

int QORISO::IsElement(const QORBaseUnknown* object) const {
  return std::any_of(_elements.begin(), _elements.end(),
                     [object](const QORSmartPtr<QORBaseUnknown>& e) { return e.Get() == object; })
             ? 1
             : 0;
}

QORBaseUnknown* QORISO::GetNextElement() {
  if (_walk >= _elements.size()) return nullptr;
  return _elements[_walk++].Get();
}

QORRep* QORISO::GetRepOfElement(int position) const {
  QORBaseUnknown* object = GetElement(position);
  if (!object) return nullptr;
  QORI3DGeoVisu* visu = nullptr;
  if (FAILED(object->QueryInterface(IID_QORI3DGeoVisu, reinterpret_cast<void**>(&visu))) || !visu) return nullptr;
  QORRep* rep = visu->GetRep();
  // Gives back the reference that QueryInterface took, once the representation has been read.
  visu->Release();
  return rep;
}
