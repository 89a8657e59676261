// Creation of a component by class name, seen through one interface.
#include "QORInstantiateComponent.h"

#include "QORFillDictionary.h"

HRESULT QORInstantiateComponent(const char* className, const IID& iid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!className || !*className) return E_INVALIDARG;
  QORBaseUnknown* object = QORObjectDictionary::CreateObject(className);
  if (!object) return E_FAIL;
  HRESULT hr = object->QueryInterface(iid, out);
  object->Release();
  if (FAILED(hr) || !*out) {
    *out = nullptr;
    return E_FAIL;
  }
  return S_OK;
}
