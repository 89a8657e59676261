// QORSYPEventHandler: the base of the objects that routed events call.
#pragma once

#include "QORObjectMacros.h"
#include "QORSYPEventArgs.h"

// A handler is reference counted: whoever adds it to an object's handlers (AddHandler) holds
// a reference for as long as it stays added. Its virtual operations follow those of
// QORBaseUnknown in this order: HandleEvent, GetArgsMetaObject, IsTargetNull.
class QORSYPEventHandler : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORSYPEventHandler)

 public:
  // Called by the route with the object whose handlers run and the arguments of the event.
  virtual void HandleEvent(QORBaseUnknown* sender, QORSYPEventArgs* args) = 0;
  // The class of arguments the handler accepts; QORSYPEventArgs unless a handler says otherwise.
  virtual QORMetaObject* GetArgsMetaObject();
  // True when the handler has nothing to call any more (its target is gone).
  virtual bool IsTargetNull();

 protected:
  ~QORSYPEventHandler() override;
};
