// Custom representations: identity, creation and the primitives they hold.
#include "QOR3DCustomRep.h"

#include "QORGraphicPrimitive.h"

#include <algorithm>
#include <new>

// Keeps an ordered list of graphic primitives, each with its own attributes; primitives are added
// and removed by pointer and read by index. A primitive belongs to the representation from the
// moment it is added: the destructor destroys those still listed, while one taken out earlier is
// left alone.
QOR_IMPLEMENT_CLASS(QOR3DCustomRep, QOR3DRep, "QORSceneGraph")

QOR3DCustomRep* QOR3DCustomRep::CreateRep() { return new (std::nothrow) QOR3DCustomRep(); }

QOR3DCustomRep::QOR3DCustomRep() = default;

QOR3DCustomRep::~QOR3DCustomRep() {
  for (Held& held : _primitives) held.primitive->Destroy();
}

HRESULT QOR3DCustomRep::AddGP(QORGraphicPrimitive* primitive, const QORGraphicAttributeSet& attributes) {
  if (!primitive) return E_FAIL;
  auto same = [primitive](const Held& h) { return h.primitive == primitive; };
  // A primitive listed twice would be destroyed twice by the destructor, so a duplicate is refused
  // and the attributes of the first entry stay.
  if (std::any_of(_primitives.begin(), _primitives.end(), same)) return E_FAIL;
  _primitives.push_back({primitive, attributes});
  return S_OK;
}

HRESULT QOR3DCustomRep::RemoveGP(QORGraphicPrimitive* primitive) {
  auto it = std::find_if(_primitives.begin(), _primitives.end(),
                         [primitive](const Held& h) { return h.primitive == primitive; });
  if (it == _primitives.end()) return E_FAIL;
  // The primitive is not destroyed here, so whoever removes it must see to it. Later entries move
  // down: after index 1 is removed, the former index 2 is found at 1.
  _primitives.erase(it);
  return S_OK;
}

QORGraphicPrimitive* QOR3DCustomRep::GetGP(int index) const {
  return index >= 0 && index < GetGPSize() ? _primitives[static_cast<size_t>(index)].primitive : nullptr;
}

HRESULT QOR3DCustomRep::SetGPAttributes(int index, const QORGraphicAttributeSet& attributes) {
  if (index < 0 || index >= GetGPSize()) return E_FAIL;
  _primitives[static_cast<size_t>(index)].attributes = attributes;
  return S_OK;
}

QORGraphicAttributeSet QOR3DCustomRep::GetGPAttributes(int index) const {
  // A bad index gives default attributes, which look the same as those of a primitive that really
  // has the defaults.
  return index >= 0 && index < GetGPSize() ? _primitives[static_cast<size_t>(index)].attributes
                                           : QORGraphicAttributeSet();
}
