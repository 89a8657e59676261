// QORInstantiateComponent: creates a platform component by class name and asks it for one interface.
#pragma once

#include "QORBaseUnknown.h"
#include "QORTypes.h"

// Creates an object of the class registered under className (QORObjectDictionary::CreateObject)
// and queries it for iid. S_OK with *out holding the interface (one reference, the caller's);
// E_FAIL with *out null when the class is unknown or does not serve the interface; E_INVALIDARG
// for a null name or out. The object lives as long as the interface does.
HRESULT QORInstantiateComponent(const char* className, const IID& iid, void** out);
