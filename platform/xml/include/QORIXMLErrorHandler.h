// QORIXMLErrorHandler: what a document builder tells its caller about a document it refuses.
#pragma once

#include "QORString.h"

// Implemented by the caller and given to Parse for its duration; not reference counted.
class QORIXMLErrorHandler {
 public:
  virtual ~QORIXMLErrorHandler() = default;
  // One call per refused parse: the file, what is wrong, and where (1-based line and column of
  // the byte where reading stopped; 0 and 0 when the file could not be read at all).
  virtual void Error(const QORUnicodeString& path, const QORUnicodeString& message, int line, int column) = 0;
};
