// Base of routed-event handlers.
#include "QORSYPEventHandler.h"

// Supplies the base answers of routed-event handlers: arguments of the general QORSYPEventArgs
// class, and a target that is not null.
QOR_IMPLEMENT_CLASS(QORSYPEventHandler, QORBaseUnknown, "QORIntrospection")

QORMetaObject* QORSYPEventHandler::GetArgsMetaObject() { return QORSYPEventArgs::MetaObject(); }

bool QORSYPEventHandler::IsTargetNull() { return false; }

QORSYPEventHandler::~QORSYPEventHandler() = default;
