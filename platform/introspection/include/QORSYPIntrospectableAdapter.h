// QORSYPIntrospectableAdapter: serves QORISYPIntrospectable for one object through its
// introspection meta-class, and announces the object's property changes to their listeners.
#pragma once

#include "QORISYPIntrospectable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A property name as an announcement takes it, without a copy: text (a null text is the empty
// name), a platform string or a view; it must outlive the announcement.
class QORSYPPropertyNameView {
 public:
  QORSYPPropertyNameView(const char* text) : _view(text ? std::string_view(text) : std::string_view()) {}
  QORSYPPropertyNameView(std::string_view text) : _view(text) {}
  QORSYPPropertyNameView(const std::string& text) : _view(text) {}
  template <class Derived>
  QORSYPPropertyNameView(const QORStringBase<Derived>& text) : _view(text.str()) {}
  std::string_view View() const { return _view; }

 private:
  std::string_view _view;
};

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
//
// Announcements run once per mouse move or animation step, so their road is short: the object
// remembers its adapter (QORBaseUnknown::GetMemo) after the first query, the adapter keeps its
// listeners by property, and nothing on the road allocates.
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
  // the object's class, remembered for the class the object has at that moment (an object
  // asked during its construction must not keep the meta-class of a base) and only as long as
  // no dictionary row and no meta-class is made (a library loaded later may give the class one).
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
  static HRESULT DispatchModifyPropertyOn(QORBaseUnknown* object, QORSYPPropertyNameView name, const char* file,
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
    QORSYPPropertyListener callback;
    bool alive;
  };
  // The listeners of one property in the order they were added, and the name they are given.
  // Both the group and each listener stay where they are while announcements run, whatever a
  // listener adds; removed ones are only marked dead until the outermost announcement ends.
  struct PropertyListeners {
    QORUnicodeString property;
    std::vector<std::unique_ptr<Listener>> listeners;
  };
  // The object's class meta-class as last looked up, and what it was looked up under.
  struct ClassMeta {
    const QORMetaObject* forClass;
    unsigned dictionaryGeneration;
    unsigned publishedGeneration;
    QORSYPMetaClass* meta;
  };
  // The announcement's road stays inside the library: hidden, so no call on it goes through
  // the dynamic linker's table.
#define QOR_SYP_ADAPTER_LOCAL_ __attribute__((visibility("hidden")))
  QOR_SYP_ADAPTER_LOCAL_ static QORSYPIntrospectableAdapter* AdapterOf(QORBaseUnknown* impl);
  // impl is GetImpl(), which the caller knows already.
  QOR_SYP_ADAPTER_LOCAL_ HRESULT Announce(std::string_view name, int flag, QORBaseUnknown* impl);
  QOR_SYP_ADAPTER_LOCAL_ PropertyListeners* FindListeners(std::string_view name) const {
    for (const auto& group : _listeners)
      if (QORSameShortText(group->property.str(), name)) return group.get();
    return nullptr;
  }
  QOR_SYP_ADAPTER_LOCAL_ const QORSYPProperty* Property(const QORUnicodeString& name);
  const QORSYPRoutedEventEntries* Entries();
  // Drops the dead listeners, unless an announcement runs.
  void Compact() {
    if (!_dispatching && _dead) Sweep();
  }
  QOR_SYP_ADAPTER_LOCAL_ void Sweep();
#undef QOR_SYP_ADAPTER_LOCAL_

  QORSYPMetaClass* _meta = nullptr;
  ClassMeta _classMeta{nullptr, 0, 0, nullptr};
  // The property last found by name, in the meta-class it was found through: a style or a
  // binding sets the same property again and again.
  const QORSYPMetaClass* _lastPropertyMeta = nullptr;
  const QORSYPProperty* _lastProperty = nullptr;
  std::vector<std::unique_ptr<PropertyListeners>> _listeners;
  QORSYPPropertyListenerCookie _nextCookie = 0;
  int _dispatching = 0;
  int _dead = 0;  // listeners marked dead and not yet compacted
};

#define QOR_SYP_DISPATCH_MODIFY_PROPERTY(object, name) \
  QORSYPIntrospectableAdapter::DispatchModifyPropertyOn(object, name, __FILE__, __LINE__)
// Stores a changed property value and announces it: QOR_SYP_CHANGE_PROPERTY(this, _texture, texture, "Texture").
#define QOR_SYP_CHANGE_PROPERTY(object, field, value, name) \
  QORSYPIntrospectableAdapter::ChangeProperty(object, field, value, name, __FILE__, __LINE__)
