// Small introspectable classes that the introspection tests build, register and drive.
#pragma once

#include "QORBoxingOf.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventFactory.h"
#include "QORSYPEventHandlersSupport.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPIntrospectableExtension.h"

#include <memory>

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
