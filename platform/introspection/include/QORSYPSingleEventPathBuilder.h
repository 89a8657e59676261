// QORSYPSingleEventPathBuilder: a route of one stop, the source with the handlers it was given.
#pragma once

#include "QORSYPEventPathBuilder.h"

class QORSYPSingleEventPathBuilder : public QORSYPEventPathBuilder {
 public:
  // support: the handlers of the source (not owned); null makes an empty route.
  explicit QORSYPSingleEventPathBuilder(QORSYPEventHandlersSupport* support) : _support(support) {}

  void BuildPath(QORBaseUnknown* source, QORSYPEventRoute& route) override;

 private:
  QORSYPEventHandlersSupport* _support;
};
