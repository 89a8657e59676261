// QORMsgCatalog: the user-visible texts of the application, by catalogue name and key.
#pragma once

#include "QORString.h"
#include "QORTypes.h"

// Messages come from the catalogue files "<name>.QORMsg" that the installation ships (format
// and place: QORCatalogFile.h). A catalogue or key that does not exist gives the default text:
// callers that pass an empty default test the result for emptiness and fall back on a text of
// their own. Parameters replace {1} to {9} of the message (or of the default text).
class QORMsgCatalog {
 public:
  static QORUnicodeString BuildMessage(const QORString& catalog, const QORString& key,
                                       const QORUnicodeString* params = nullptr, int paramCount = 0,
                                       const QORUnicodeString& defaultText = QORUnicodeString(""));
  // Whether the catalogue exists and has key.
  static bool HasMessage(const QORString& catalog, const QORString& key);
};
