// QORSYPMetaClass: the introspection meta-class of a class: its properties, routed events and
// handler methods by name, its base introspection class and its instance creator.
#pragma once

#include "QORFillDictionary.h"
#include "QORList.h"
#include "QORSYPMetaClassRows.h"
#include "QORSYPProperty.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QORSYPMetaClassBuilder;

// Made by a QORSYPMetaClassBuilder (CreateMetaClass) and kept, one per class name, for the life
// of the process. ForName finds one by class name; when it is not made yet, the platform creates
// the builder "<class name>SYPMetaClassBuilder" by name through the class dictionary, which
// builds it. Members are looked up in the class first, then along its base introspection
// classes; the indexed accessors (0-based) give the class's own members in declaration order.
class QORSYPMetaClass {
 public:
  struct Event {
    std::string name;
    QORSYPEventGetter getter;
  };
  struct EventHandler {
    std::string name;
    QORMetaObject* argsMeta;
    QORSYPEventHandlerFactory factory;
  };

  // The meta-class of className, built on first use; null when no builder makes it.
  static QORSYPMetaClass* ForName(const char* className);
  // The meta-class of className if it was built, without building it.
  static QORSYPMetaClass* Find(const char* className);
  // The meta-class of object's class: the first class along its object-model meta-classes
  // (the object's class, then its bases) that has one; null when none has.
  static QORSYPMetaClass* ForObject(QORBaseUnknown* object);
  // ForName, then Instantiate.
  static QORBaseUnknown* InstantiateByName(const char* className);
  // Grows with every meta-class made: ForObject may answer otherwise afterwards.
  static unsigned GetPublishedGeneration() { return s_published_.load(std::memory_order_acquire); }

  QORSYPMetaClass(const QORSYPMetaClass&) = delete;
  QORSYPMetaClass& operator=(const QORSYPMetaClass&) = delete;

  const char* GetClassName() const { return _className.c_str(); }
  // The builder's two further name fields, as it was given them (empty for the library's).
  const char* GetNamespaceName() const { return _namespaceName.c_str(); }
  const char* GetNamespacePrefix() const { return _namespacePrefix.c_str(); }
  // "" when the class extends no introspection class.
  const char* GetBaseClassName() const { return _baseClassName.c_str(); }
  // The base introspection class, built on first use; null without base name, when no builder
  // makes it, or when it would lead back to this class.
  QORSYPMetaClass* GetBaseClass() const;
  // True when this class or one of its base introspection classes is named className.
  bool IsAKindOf(const char* className) const;

  QORCreateFunction GetInstanceCreator() const { return _creator; }
  // A new default instance (one reference), with its introspection adapter; null without
  // instance creator or when it yields nothing.
  QORBaseUnknown* Instantiate();

  int GetPropertyCount() const { return static_cast<int>(_properties.size()); }
  const QORSYPProperty* GetProperty(int index) const;
  const QORSYPProperty* FindProperty(const char* name) const;
  // The names of every property, the class's own in declaration order, then those of its
  // bases that it does not redeclare.
  void GetPropertyNames(QORListValQORUnicodeString& names) const;

  int GetEventCount() const { return static_cast<int>(_events.size()); }
  const Event* GetEvent(int index) const;
  const Event* FindEventDeclaration(const char* name) const;
  // The routed event declared under name, from its getter; null when none is declared or the
  // getter yields none.
  QORSYPEvent* FindEvent(const char* name) const;

  int GetEventHandlerCount() const { return static_cast<int>(_handlers.size()); }
  const EventHandler* GetEventHandler(int index) const;
  const EventHandler* FindEventHandler(const char* name) const;
  QORSYPEventHandlerFactory FindEventHandlerFactory(const char* name) const;

  // The routed-event entry points of the class or its nearest base that has them; null when
  // none has.
  const QORSYPRoutedEventEntries* FindRoutedEventEntries() const;

 private:
  friend class QORSYPMetaClassBuilder;
  QORSYPMetaClass(const char* className, const char* namespaceName, const char* namespacePrefix);
  ~QORSYPMetaClass() = default;
  // Enters meta in the registry; false (meta not taken) when its name is already there.
  static bool Publish(QORSYPMetaClass* meta);

  std::string _className, _namespaceName, _namespacePrefix, _baseClassName;
  QORCreateFunction _creator = nullptr;
  bool _hasEntries = false;
  QORSYPRoutedEventEntries _entries{};
  std::vector<QORSYPProperty> _properties;
  std::vector<Event> _events;
  std::vector<EventHandler> _handlers;
  mutable std::atomic<QORSYPMetaClass*> _base{nullptr};
  mutable bool _baseRefused = false;
  static std::atomic<unsigned> s_published_;
};
