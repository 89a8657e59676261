// QORSYPEventPathBuilder: the route of a raised routed event, and its dispatch along it.
#pragma once

#include "QORInlineVector.h"
#include "QORSYPEventHandlersSupport.h"

// One stop of a route: an object and the handlers added to it.
struct QORSYPEventRouteItem {
  QORBaseUnknown* object;
  QORSYPEventHandlersSupport* support;
};

// A route as a builder gives it: the stops of a usual route are kept in place, without an
// allocation per event.
typedef QORInlineVector<QORSYPEventRouteItem, 16> QORSYPEventRoute;

// A toolkit builds routes its own way (a widget and its parents); QORSYPSingleEventPathBuilder
// routes to the source alone.
class QORSYPEventPathBuilder {
 public:
  QORSYPEventPathBuilder() = default;
  QORSYPEventPathBuilder(const QORSYPEventPathBuilder&) = delete;
  QORSYPEventPathBuilder& operator=(const QORSYPEventPathBuilder&) = delete;
  virtual ~QORSYPEventPathBuilder();

  // The route of an event raised from source: source first, then outwards.
  virtual void BuildPath(QORBaseUnknown* source, QORSYPEventRoute& route) = 0;

  // Raises args from source: builds the route and calls the handlers of each stop with that
  // stop's object as sender and as the arguments' source (a bubbling event from the source
  // outwards, a tunnelling one inwards, a direct one at the first stop only). The objects of
  // the route stay alive until the dispatch returns. 0 when args or its event is null, else 1.
  int Dispatch(QORBaseUnknown* source, QORSYPEventArgs* args);
};
