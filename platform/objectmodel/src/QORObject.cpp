// The named model object.
#include "QORObject.h"

QOR_IMPLEMENT_CLASS(QORObject, QORBaseUnknown, "QORObjectModel")

QORObject::QORObject(const QORString& name, QORBaseUnknown* container) : _name(name), _container(container) {}

// Defined out of line, so the members' destruction is compiled in this file.
QORObject::~QORObject() = default;
