// QORRscCatalog: resource values of the application (icon names, button and key assignments), by catalogue name and key.
#pragma once

#include "QORString.h"
#include "QORTypes.h"

// Resources come from the catalogue files "<name>.QORRsc" that the installation ships (format
// and place: QORCatalogFile.h); parameters replace {1} to {9} of the value.
class QORRscCatalog {
 public:
  // S_OK with the value of key; E_FAIL, value = defaultValue (a null string by default), when
  // the catalogue or the key does not exist.
  static HRESULT BuildResource(const QORString& catalog, const QORString& key, QORString& value,
                               const QORString* params = nullptr, int paramCount = 0,
                               const QORString& defaultValue = QORString());
};
