// Small introspectable classes that the introspection tests build, register and drive.
#pragma once

#include "QORBoxingOf.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventFactory.h"
#include "QORSYPEventHandlersSupport.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPIntrospectableExtension.h"

#include <memory>
#include <string>
#include <utility>

#define QORINTRO_TEST_MODULE "QORIntrospectionTests"

// The toolkit-like factory of the test classes' events.
QORSYPEventFactory* QORTestEventFactory();

// Arguments of another class than the base, for handlers that take only them.
class QORTestPressArgs : public QORSYPEventArgs {
  QOR_DECLARE_CLASS(QORTestPressArgs)
 public:
  explicit QORTestPressArgs(QORSYPEvent* event, int button = 1) : QORSYPEventArgs(event), _button(button) {}
  int GetButton() const { return _button; }

 private:
  int _button;
};

// Properties of every list, a read-only one, an event, handler methods, and handlers of its own.
class QORTestGadget : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestGadget)

 public:
  QORTestGadget() = default;

  const int& GetCount() const { return _count; }
  void SetCount(const int& value);
  unsigned char GetVisibleFlag() const { return _visible; }
  void SetVisibleFlag(const unsigned char& value);
  int GetSerial() const { return 42; }
  const QORUnicodeString& GetLabel() const { return _label; }
  void SetLabel(const QORUnicodeString& value);
  double GetSpeed() const { return _speed; }
  void SetSpeed(const double& value);
  bool GetEnabled() const { return _enabled; }
  void SetEnabled(bool value);

  static QORSYPEvent* Changed();
  static QORSYPEvent* Pressed();

  void OnPress(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnButton(QORBaseUnknown* sender, QORTestPressArgs* args);
  int GetPressCount() const { return _presses; }
  int GetLastButton() const { return _lastButton; }
  QORBaseUnknown* GetLastSender() const { return _lastSender; }

  // Routed-event entry points.
  int AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags);
  int RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler);
  int Dispatch(QORSYPEventArgs* args);

 protected:
  ~QORTestGadget() override;

 private:
  int _count = 0;
  unsigned char _visible = 0;
  QORUnicodeString _label{""};
  double _speed = 0.0;
  bool _enabled = false;
  int _presses = 0;
  int _lastButton = 0;
  QORBaseUnknown* _lastSender = nullptr;
  std::unique_ptr<QORSYPEventHandlersSupport> _support;
};

// Extends the gadget's introspection class with a property and a handler of its own.
class QORTestDerivedGadget : public QORTestGadget {
  QOR_DECLARE_CLASS(QORTestDerivedGadget)

 public:
  int GetExtra() const { return _extra; }
  void SetExtra(const int& value);
  void OnRelease(QORBaseUnknown* sender, QORSYPEventArgs* args);
  int GetReleaseCount() const { return _releases; }
  // An object-typed property: a borrowed pointer out, a pointer in.
  QORTestGadget* GetPartner() const { return _partner.Get(); }
  void SetPartner(QORTestGadget* partner) { _partner = partner; }

 private:
  QORSmartPtr<QORTestGadget> _partner;
  int _extra = 0;
  int _releases = 0;
};

// A class without meta-class builder.
class QORTestPlain : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestPlain)

 public:
  void SetValue(int value) {
    _value = value;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Value");
  }

 private:
  int _value = 0;
};

// An introspectable object served by its own generated SYPIntro extension.
class QORTestHandlerObject : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestHandlerObject)

 public:
  const QORUnicodeString& GetName() const { return _name; }
  void SetName(const QORUnicodeString& value);

 private:
  QORUnicodeString _name{""};
};
QOR_DECLARE_SYP_INTRO(QORTestHandlerObject)

// An extension of the gadget with a handler method, to bind a handler to an extension.
class QORTestGadgetExtension : public QORBaseExtension {
  QOR_DECLARE_CLASS(QORTestGadgetExtension)

 public:
  explicit QORTestGadgetExtension(QORBaseUnknown* impl) : QORBaseExtension(impl) {}
  void OnPress(QORBaseUnknown* sender, QORSYPEventArgs* args);
  int GetPressCount() const { return _presses; }

 private:
  int _presses = 0;
};

// Builder creation functions, as a module would register them.
QORBaseUnknown* fctCreateQORTestGadgetSYPMetaClassBuilder();
QORBaseUnknown* fctCreateQORTestDerivedGadgetSYPMetaClassBuilder();
QORBaseUnknown* fctCreateQORTestHandlerObjectSYPMetaClassBuilder();

// Registers the builders and the SYPIntro extension in the class dictionary, as the test
// module's table would; counts the builders created by name since.
void QORRegisterIntrospectionTestClasses();
int QORTestBuilderCreations(const char* className);

// What a test registers as a library loaded later would (dictionary rows, meta-classes) stays
// for the life of the process. A test that needs such a class new each time it runs (the
// binary run again in the same process) gives it a name of its own each time: QORTestFreshName
// is a name not given before in this process, NewClass makes the class so named, derived from
// Class unless another base is given, and a QORTestNamed<Class> is an object of such a class.
std::string QORTestFreshName(const char* stem);

template <class Class>
class QORTestNamed : public Class {
 public:
  template <class... Args>
  explicit QORTestNamed(QORMetaObject* meta, Args&&... args) : Class(std::forward<Args>(args)...), _meta(meta) {}
  QORMetaObject* GetMetaObject() const override { return _meta; }

  static QORMetaObject* NewClass(const std::string& name, const QORMetaObject* base = Class::MetaObject()) {
    return fct_RetrieveMetaObject(name.c_str(), QORMetaImplementation, base, QORNull, QORINTRO_TEST_MODULE,
                                  sizeof(QORTestNamed));
  }
  // An extension class of the class named extended, built on demand by make.
  static QORMetaObject* NewExtensionClass(const std::string& name, const std::string& extended,
                                          QORExtensionFactory make) {
    QORMetaObject* meta = fct_RetrieveMetaObject(name.c_str(), QORMetaExtension, Class::MetaObject(),
                                                 extended.c_str(), QORINTRO_TEST_MODULE, sizeof(QORTestNamed));
    if (meta) meta->SetExtensionFactory(make);
    return meta;
  }

 private:
  QORMetaObject* const _meta;
};
