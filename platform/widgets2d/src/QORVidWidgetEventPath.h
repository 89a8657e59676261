// QORVidWidgetEventPath: the route of a routed event raised from a widget: the widget, then its father widgets.
#pragma once

#include "QORSYPEventPathBuilder.h"

class QORVidWidgetEventPath : public QORSYPEventPathBuilder {
 public:
  // Stops at the first father that is not a widget; a widget without handlers is a stop
  // without support.
  void BuildPath(QORBaseUnknown* source, QORSYPEventRoute& route) override;
};
