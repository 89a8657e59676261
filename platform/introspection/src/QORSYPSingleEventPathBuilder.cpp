// The one-stop route.
#include "QORSYPSingleEventPathBuilder.h"

// Appends one stop pairing source with _support, or nothing when _support is null.
void QORSYPSingleEventPathBuilder::BuildPath(QORBaseUnknown* source, QORSYPEventRoute& route) {
  if (_support) route.push_back(QORSYPEventRouteItem{source, _support});
}
