// QORISYPIntrospectable: an object seen by name, as styles and templates see it: its properties
// read and written through boxed values, its routed events and its handler methods.
#pragma once

#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORSYPEventArgs.h"
#include "QORSYPEventHandler.h"
#include "QORSYPMetaClass.h"
#include "QORVar.h"

#include <functional>

class QORISYPIntrospectable;

// Called when a property is announced modified: the object's introspectable, the property
// name and the flag given to the announcement.
typedef std::function<void(QORISYPIntrospectable* source, const QORUnicodeString& property, int flag)>
    QORSYPPropertyListener;
// Cookie of one listener; 0 is never a valid cookie.
typedef int QORSYPPropertyListenerCookie;

// Served for an object by its introspection adapter (QORSYPIntrospectableAdapter): an
// extension of the object (the class's generated SYPIntro extension, or the platform's own for
// every object whose class has an introspection meta-class), or the object itself when its
// class derives from the adapter. Ask it with QORISYPIntrospectable_var(object).
class QORISYPIntrospectable : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORISYPIntrospectable)

 public:
  // The introspection meta-class the object is seen through; null when it has none.
  virtual QORSYPMetaClass* GetSYPMetaClass() = 0;

  // The property's value, boxed, one reference the caller's (null for "no value").
  // E_INVALIDARG for a name the meta-class does not know, E_FAIL when it cannot be read.
  virtual HRESULT GetProperty(const QORUnicodeString& name, QORBaseUnknown*& value) = 0;
  // Writes the property from a boxed value (the caller keeps its reference). E_INVALIDARG for
  // an unknown name, E_ACCESSDENIED for a read-only property, E_FAIL when the value is not of
  // the property's type (nothing changes then).
  virtual HRESULT SetProperty(const QORUnicodeString& name, QORBaseUnknown* value) = 0;
  virtual bool ContainsProperty(const QORUnicodeString& name) = 0;
  // Every property name (QORSYPMetaClass::GetPropertyNames); E_FAIL without meta-class.
  virtual HRESULT GetPropertyNames(QORListValQORUnicodeString& names) = 0;

  // Listeners of the announcements of one property (DispatchModifyProperty of the adapter),
  // called in the order they were added. A listener removed during an announcement is not
  // called afterwards; one added during it waits for the next. Returns the cookie, 0 for an
  // empty name or listener.
  virtual QORSYPPropertyListenerCookie AddPropertyListener(const QORUnicodeString& name,
                                                           QORSYPPropertyListener listener) = 0;
  // S_OK when the cookie was a listener of this object, S_FALSE otherwise.
  virtual HRESULT RemovePropertyListener(QORSYPPropertyListenerCookie cookie) = 0;

  // The routed event the meta-class declares under name, null when none.
  virtual QORSYPEvent* FindEvent(const QORUnicodeString& name) = 0;
  // The factory of the handler method name, null when none.
  virtual QORSYPEventHandlerFactory FindEventHandlerFactory(const QORUnicodeString& name) = 0;
  // A new handler that calls the handler method name of this object (one reference, the
  // caller's); null when there is no such method or its factory refuses the object.
  virtual QORSYPEventHandler* CreateEventHandler(const QORUnicodeString& name) = 0;

  // The object's own routed-event entry points (QORSYPRoutedEventEntries): add or remove a
  // handler of one of its events, raise an event from it. 0 when its class has none.
  virtual int AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags) = 0;
  virtual int RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler) = 0;
  virtual int Dispatch(QORSYPEventArgs* args) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORISYPIntrospectable)
QOR_DECLARE_VAR(QORISYPIntrospectable)
