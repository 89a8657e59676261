// The route of widget events along the father chain.
#include "QORVidWidgetEventPath.h"

#include "QORVidWidget.h"

void QORVidWidgetEventPath::BuildPath(QORBaseUnknown* source, QORSYPEventRoute& route) {
  for (QORVidWidget* w = QORSysDynamicCast<QORVidWidget>(source); w; w = w->GetFatherWidget())
    route.push_back(QORSYPEventRouteItem{w, w->_handlers.get()});
}
