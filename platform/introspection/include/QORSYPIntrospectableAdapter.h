// QORSYPIntrospectableAdapter: serves QORISYPIntrospectable for one object through its
// introspection meta-class, and announces the object's property changes to their listeners.
#pragma once

#include "QORISYPIntrospectable.h"

#include <memory>
#include <string>
#include <vector>

// The adapter works on GetImpl(): the object it extends when it is an extension
// (QORSYPIntrospectableExtension), itself when a class derives from it.
//
// How an object gets its adapter: an object whose class, or one of whose object-model base
// classes, has an introspection meta-class (QORSYPMetaClass::ForObject) gets one from the
// platform on its first QORISYPIntrospectable query, unless its class's own SYPIntro extension
// serves the interface; an object instantiated through its meta-class has one from the start;
// any other object can be given one with Attach.
//
// A component announces a change of its property with
//   QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Name");
// which finds its adapter (GetAdapter) and calls DispatchModifyProperty(name, 1), or reports
// "Bad Introspectable implementation!" through CheckFailure__ when the object has none.
class QORSYPIntrospectableAdapter : public QORISYPIntrospectable {
  QOR_DECLARE_CLASS(QORSYPIntrospectableAdapter)

 public:
  QORSYPIntrospectableAdapter();

  // QORISYPIntrospectable
  QORSYPMetaClass* GetSYPMetaClass() override;
  HRESULT GetProperty(const QORUnicodeString& name, QORBaseUnknown*& value) override;
  HRESULT SetProperty(const QORUnicodeString& name, QORBaseUnknown* value) override;
  bool ContainsProperty(const QORUnicodeString& name) override;
  HRESULT GetPropertyNames(QORListValQORUnicodeString& names) override;
  QORSYPPropertyListenerCookie AddPropertyListener(const QORUnicodeString& name,
                                                   QORSYPPropertyListener listener) override;
  HRESULT RemovePropertyListener(QORSYPPropertyListenerCookie cookie) override;
  QORSYPEvent* FindEvent(const QORUnicodeString& name) override;
  QORSYPEventHandlerFactory FindEventHandlerFactory(const QORUnicodeString& name) override;
  QORSYPEventHandler* CreateEventHandler(const QORUnicodeString& name) override;
  int AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags) override;
  int RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler) override;
  int Dispatch(QORSYPEventArgs* args) override;

  // Announces that property name of the object changed: calls its listeners with flag. The
  // object stays alive until the announcement returns. E_INVALIDARG for an empty name.
  HRESULT DispatchModifyProperty(const QORUnicodeString& name, int flag = 1);
  int GetPropertyListenerCount(const QORUnicodeString& name) const;

  // The meta-class the adapter uses: the one given (Attach, SetSYPMetaClass), else the one of
  // the object's class, looked up on each use (an object asked during its construction must
  // not keep the meta-class of a base).
  void SetSYPMetaClass(QORSYPMetaClass* meta) { _meta = meta; }

  // The object's introspection adapter, without a reference of its own (it lives as long as
  // the object); null when the object serves QORISYPIntrospectable through no adapter, or is
  // null, or is being destroyed.
  static QORSYPIntrospectableAdapter* GetAdapter(QORBaseUnknown* object);
  // Gives object an adapter seen through meta (null: its class's) when it has none; returns
  // its adapter, null for a null object or an extension (give the adapter to its implementation).
  static QORSYPIntrospectableAdapter* Attach(QORBaseUnknown* object, QORSYPMetaClass* meta);
  // The announcement of a component's setter: GetAdapter, then DispatchModifyProperty(name, 1);
  // without adapter, CheckFailure__ "Bad Introspectable implementation!" with file and line
  // (nothing when the object is being destroyed: nobody can listen to it any more).
  static HRESULT DispatchModifyPropertyOn(QORBaseUnknown* object, const QORUnicodeString& name, const char* file,
                                          int line);
  // The common setter: when value differs from field, stores it and announces name on object
  // (DispatchModifyPropertyOn with the caller's file and line). True when it changed.
  template <class T>
  static bool ChangeProperty(QORBaseUnknown* object, T& field, const T& value, const char* name, const char* file,
                             int line) {
    if (field == value) return false;
    field = value;
    DispatchModifyPropertyOn(object, name, file, line);
    return true;
  }

 protected:
  ~QORSYPIntrospectableAdapter() override;

 private:
  struct Listener {
    QORSYPPropertyListenerCookie cookie;
    std::string property;
    QORSYPPropertyListener callback;
    bool alive;
  };
  const QORSYPProperty* Property(const QORUnicodeString& name);
  const QORSYPRoutedEventEntries* Entries();
  void Compact();

  QORSYPMetaClass* _meta = nullptr;
  std::vector<std::shared_ptr<Listener>> _listeners;
  QORSYPPropertyListenerCookie _nextCookie = 0;
  int _dispatching = 0;
};

#define QOR_SYP_DISPATCH_MODIFY_PROPERTY(object, name) \
  QORSYPIntrospectableAdapter::DispatchModifyPropertyOn(object, name, __FILE__, __LINE__)
// Stores a changed property value and announces it: QOR_SYP_CHANGE_PROPERTY(this, _texture, texture, "Texture").
#define QOR_SYP_CHANGE_PROPERTY(object, field, value, name) \
  QORSYPIntrospectableAdapter::ChangeProperty(object, field, value, name, __FILE__, __LINE__)
