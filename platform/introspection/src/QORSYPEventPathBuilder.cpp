// Dispatch of a routed event along the route a builder gives.
#include "QORSYPEventPathBuilder.h"

#include <algorithm>

QORSYPEventPathBuilder::~QORSYPEventPathBuilder() = default;

int QORSYPEventPathBuilder::Dispatch(QORBaseUnknown* source, QORSYPEventArgs* args) {
  if (!args || !args->GetEvent()) return 0;
  QORSYPEventRoute route;
  BuildPath(source, route);
  const int routing = args->GetEvent()->GetRoutingStrategy();
  if (routing == QORSYPRoutingDirect) route.Truncate(1);
  if (routing == QORSYPRoutingTunnel) std::reverse(route.begin(), route.end());

  // A handler may release the last reference of an object of the route (its support with
  // it); the route's objects are kept until the end. An object already being destroyed has no
  // reference left to keep.
  QORInlineVector<QORBaseUnknown*, 16> kept;
  for (const QORSYPEventRouteItem& item : route) {
    if (item.object && item.object->GetImpl()->GetRefCount() > 0) {
      item.object->AddRef();
      kept.push_back(item.object);
    }
  }
  args->SetOriginalSource(source);
  for (const QORSYPEventRouteItem& item : route) {
    if (!item.support) continue;
    args->SetSource(item.object);
    item.support->CallHandlers(item.object, args);
  }
  for (QORBaseUnknown* o : kept) o->Release();
  return 1;
}
