// Arguments of routed events.
#include "QORSYPEventArgs.h"

QOR_IMPLEMENT_CLASS(QORSYPEventArgs, QORBaseUnknown, "QORIntrospection")

QORSYPEventArgs::QORSYPEventArgs(QORSYPEvent* event) : _event(event) {}

QORSYPEventArgs::~QORSYPEventArgs() = default;

void QORSYPEventArgs::Renew(QORSYPEvent* event) {
  _event = event;
  _source.Reset();
  _originalSource.Reset();
  _handled = false;
}

// Weak references refer to implementations: an extension is taken through its implementation.
void QORSYPEventArgs::SetSource(QORBaseUnknown* source) { _source.Set(source ? source->GetImpl() : nullptr); }

void QORSYPEventArgs::SetOriginalSource(QORBaseUnknown* source) {
  _originalSource.Set(source ? source->GetImpl() : nullptr);
}
