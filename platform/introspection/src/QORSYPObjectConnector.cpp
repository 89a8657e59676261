// Object connectors: the model object, and handlers of the model added to the events of a view's parts.
#include "QORSYPObjectConnector.h"

#include "QORISYPIntrospectable.h"

// Connects a model to the parts of a view by adding handlers, made by the model or by another
// given object, to events of source objects. RegisterEventListening records each connection,
// Attach makes and adds its handler, and Detach removes and releases it. Connections registered
// without a handler object follow the model, and SetModelObject moves them to the new one.
QOR_IMPLEMENT_CLASS(QORSYPObjectConnector, QORBaseUnknown, "QORIntrospection")

QORSYPObjectConnector::QORSYPObjectConnector(int weakModelObject, int handlerFlags)
    : _weakModel(weakModelObject != 0), _handlerFlags(handlerFlags) {}

QORSYPObjectConnector::~QORSYPObjectConnector() { DetachViewFromItsModelObject(); }

QORBaseUnknown* QORSYPObjectConnector::GetModelObject() const {
  return _weakModel ? _weakModelObject.Peek() : _strongModelObject.Get();
}

// On success the listening holds the handler's reference until Detach; on failure it is left
// unchanged.
bool QORSYPObjectConnector::Attach(Listening& listening, QORBaseUnknown* object) {
  QORBaseUnknown* source = listening.source.Peek();
  if (!object || !source || object->GetImpl()->GetRefCount() == 0) return false;
  QORISYPIntrospectable_var handlerSide(object->GetImpl());
  QORISYPIntrospectable_var sourceSide(source);
  if (!handlerSide || !sourceSide) return false;
  QORSYPEventHandler* handler = handlerSide->CreateEventHandler(QORUnicodeString(listening.handlerName));
  if (!handler) return false;
  if (!sourceSide->AddHandler(listening.event, handler, _handlerFlags)) {
    handler->Release();
    return false;
  }
  listening.handler = handler;
  return true;
}

void QORSYPObjectConnector::Detach(Listening& listening) {
  if (!listening.handler) return;
  // Get adds a reference, released below, which keeps the source alive while the handler is
  // removed. A source already gone gives null, and only the handler is released.
  QORBaseUnknown* source = listening.source.Get();
  if (source) {
    if (QORISYPIntrospectable_var sourceSide{source}) sourceSide->RemoveHandler(listening.event, listening.handler);
    source->Release();
  }
  listening.handler->Release();
  listening.handler = nullptr;
}

HRESULT QORSYPObjectConnector::SetModelObject(QORBaseUnknown* model) {
  QORBaseUnknown* impl = model ? model->GetImpl() : nullptr;
  if (impl == GetModelObject()) return S_FALSE;
  if (_weakModel) {
    _weakModelObject.Set(impl);
  } else {
    _strongModelObject = impl;
  }
  for (size_t i = 0; i < _listenings.size();) {
    Listening& l = _listenings[i];
    if (!l.followsModel) {
      ++i;
      continue;
    }
    Detach(l);
    if (impl && Attach(l, impl)) {
      ++i;
    } else {
      // Without a model, or with one that cannot supply the handler, the listening is dropped for
      // good, and a later model does not bring it back. The next element moves into place i, so i
      // is not raised.
      _listenings.erase(_listenings.begin() + static_cast<ptrdiff_t>(i));
    }
  }
  return S_OK;
}

HRESULT QORSYPObjectConnector::RegisterEventListening(const QORUnicodeString& eventName, QORBaseUnknown* source,
                                                      const QORUnicodeString& handlerName,
                                                      QORBaseUnknown* handlerObject) {
  if (!source || eventName.IsEmpty() || handlerName.IsEmpty()) return E_INVALIDARG;
  QORBaseUnknown* sourceImpl = source->GetImpl();
  if (sourceImpl->GetRefCount() == 0) return E_FAIL;
  QORISYPIntrospectable_var sourceSide(sourceImpl);
  QORSYPEvent* event = sourceSide ? sourceSide->FindEvent(eventName) : nullptr;
  if (!event) return E_FAIL;
  QORBaseUnknown* handlerImpl = handlerObject ? handlerObject->GetImpl() : nullptr;

  Listening listening;
  listening.eventName = eventName.str();
  listening.handlerName = handlerName.str();
  listening.event = event;
  listening.source.Set(sourceImpl);
  listening.followsModel = handlerImpl == nullptr;
  if (handlerImpl) listening.handlerObject.Set(handlerImpl);
  // Attached before the search for an equal listening, so that a failed registration leaves the
  // existing one working.
  if (!Attach(listening, handlerImpl ? handlerImpl : GetModelObject())) return E_FAIL;

  for (Listening& l : _listenings) {
    if (l.eventName == listening.eventName && l.source.Peek() == sourceImpl && l.handlerName == listening.handlerName &&
        l.followsModel == listening.followsModel && l.handlerObject.Peek() == listening.handlerObject.Peek()) {
      // Registering the same event, source, handler name and handler object again replaces the old
      // handler, so the event does not call it twice.
      Detach(l);
      l = std::move(listening);
      return S_OK;
    }
  }
  _listenings.push_back(std::move(listening));
  return S_OK;
}

// Removes every listening for this event and source, whatever its handler, and returns S_FALSE
// when there was none.
HRESULT QORSYPObjectConnector::UnregisterEventListening(const QORUnicodeString& eventName, QORBaseUnknown* source) {
  if (!source || eventName.IsEmpty()) return E_INVALIDARG;
  QORBaseUnknown* sourceImpl = source->GetImpl();
  HRESULT result = S_FALSE;
  for (size_t i = 0; i < _listenings.size();) {
    Listening& l = _listenings[i];
    if (l.eventName == eventName.str() && l.source.Peek() == sourceImpl) {
      Detach(l);
      _listenings.erase(_listenings.begin() + static_cast<ptrdiff_t>(i));
      result = S_OK;
    } else {
      ++i;
    }
  }
  return result;
}

void QORSYPObjectConnector::DetachViewFromItsModelObject() {
  // Has to come before the clearing, since Detach needs the listening to take its handler off the
  // source.
  for (Listening& l : _listenings) Detach(l);
  _listenings.clear();
  _weakModelObject.Reset();
  _strongModelObject.Reset();
}
