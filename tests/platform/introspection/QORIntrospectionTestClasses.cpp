// The introspection tests' classes, their builders as tables of rows, and their registration.
#include "QORIntrospectionTestClasses.h"

#include "QORFillDictionary.h"
#include "QORSYPEventSlot.h"
#include "QORSYPSingleEventPathBuilder.h"

#include <atomic>
#include <map>
#include <string>

// All test events come from this one factory. As a local static it is built on first use, so
// callers need not care about the order in which files are initialised.
QORSYPEventFactory* QORTestEventFactory() {
  static QORSYPEventFactory factory;
  return &factory;
}

// QORTestPlain gets class data but no builder below, and QORTestHandlerObject alone gets the
// introspection class that the registration at the end binds to its interface.
QOR_IMPLEMENT_CLASS(QORTestPressArgs, QORSYPEventArgs, QORINTRO_TEST_MODULE)
QOR_IMPLEMENT_CLASS(QORTestGadget, QORBaseUnknown, QORINTRO_TEST_MODULE)
QOR_IMPLEMENT_CLASS(QORTestDerivedGadget, QORTestGadget, QORINTRO_TEST_MODULE)
QOR_IMPLEMENT_CLASS(QORTestPlain, QORBaseUnknown, QORINTRO_TEST_MODULE)
QOR_IMPLEMENT_CLASS(QORTestHandlerObject, QORBaseUnknown, QORINTRO_TEST_MODULE)
QOR_IMPLEMENT_SYP_INTRO(QORTestHandlerObject, QORINTRO_TEST_MODULE)
QOR_IMPLEMENT_EXTENSION(QORTestGadgetExtension, QORBaseUnknown, QORTestGadget, QORINTRO_TEST_MODULE)

QORTestGadget::~QORTestGadget() = default;

// An unchanged value returns early, so no notification goes out. A new one is stored before the
// dispatch, so a listener that reads the property sees it. The name in the dispatch has to match
// the property's row in the builder. The other setters work the same way.
void QORTestGadget::SetCount(const int& value) {
  if (value == _count) return;
  _count = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Count");
}
void QORTestGadget::SetVisibleFlag(const unsigned char& value) {
  if (value == _visible) return;
  _visible = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "VisibleFlag");
}
void QORTestGadget::SetLabel(const QORUnicodeString& value) {
  if (value == _label) return;
  _label = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Label");
}
void QORTestGadget::SetSpeed(const double& value) {
  // The comparison is exact. NaN differs even from itself, so setting it twice notifies twice.
  if (value == _speed) return;
  _speed = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Speed");
}
void QORTestGadget::SetEnabled(bool value) {
  if (value == _enabled) return;
  _enabled = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Enabled");
}

// Each event has a static slot of its own, shared by all gadgets. Changed bubbles and carries the
// plain arguments, while Pressed is direct and carries QORTestPressArgs, so the two differ in
// routing and in argument class.
QORSYPEvent* QORTestGadget::Changed() {
  static QORSYPEventSlot slot;
  return slot.Get(QORTestEventFactory(), "Changed", QORSYPRoutingBubble, QORSYPEventArgs::MetaObject(), MetaObject(),
                  __FILE__, __LINE__);
}
QORSYPEvent* QORTestGadget::Pressed() {
  static QORSYPEventSlot slot;
  return slot.Get(QORTestEventFactory(), "Pressed", QORSYPRoutingDirect, QORTestPressArgs::MetaObject(), MetaObject(),
                  __FILE__, __LINE__);
}

void QORTestGadget::OnPress(QORBaseUnknown* sender, QORSYPEventArgs*) {
  ++_presses;
  _lastSender = sender;
}
// Unlike OnPress, which ignores its arguments, this handler reads the button from them, so args
// must not be null.
void QORTestGadget::OnButton(QORBaseUnknown* sender, QORTestPressArgs* args) {
  ++_presses;
  _lastSender = sender;
  _lastButton = args->GetButton();
}

// The handler store is made with the first handler. Until then a gadget carries none, and Dispatch
// takes that as having nobody to call.
int QORTestGadget::AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags) {
  if (!_support) _support = std::make_unique<QORSYPEventHandlersSupport>();
  return _support->AddHandler(event, handler, flags);
}
// Makes the store here too, so that removing a handler before any was added is answered by the
// store's own result code.
int QORTestGadget::RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler) {
  if (!_support) _support = std::make_unique<QORSYPEventHandlersSupport>();
  return _support->RemoveHandler(event, handler);
}
// Returns 0 without arguments or a handler store. Otherwise the path is built on this gadget's own
// store, and the gadget itself is passed as the sender.
int QORTestGadget::Dispatch(QORSYPEventArgs* args) {
  if (!args || !_support) return 0;
  QORSYPSingleEventPathBuilder path(_support.get());
  return path.Dispatch(this, args);
}

void QORTestDerivedGadget::SetExtra(const int& value) {
  if (value == _extra) return;
  _extra = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Extra");
}
// Counts apart from the base class's presses, so a test can tell a handler declared in the derived
// class from an inherited one.
void QORTestDerivedGadget::OnRelease(QORBaseUnknown*, QORSYPEventArgs*) { ++_releases; }

void QORTestHandlerObject::SetName(const QORUnicodeString& value) {
  if (value == _name) return;
  _name = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Name");
}

void QORTestGadgetExtension::OnPress(QORBaseUnknown*, QORSYPEventArgs*) { ++_presses; }

// The builders, as the library writes them.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestGadget)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORTestGadget, Speed, double)
  QOR_SYP_PROPERTY(QORTestGadget, Enabled, bool)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORTestGadget, Count)
  QOR_SYP_PROPERTY_BOOL(QORTestGadget, VisibleFlag)
  QOR_SYP_PROPERTY_INT_RO(QORTestGadget, Serial)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORTestGadget, Label)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORTestGadget, Changed)
  QOR_SYP_EVENT(QORTestGadget, Pressed)
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORTestGadget, OnPress, QORSYPEventArgs)
  QOR_SYP_HANDLER(QORTestGadget, OnButton, QORTestPressArgs)
  QOR_SYP_HANDLER_METHOD(QORTestGadget, OnPressAgain, QORSYPEventArgs, OnPress)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORTestGadget), nullptr,
                                            QORSYPRoutedEventEntriesOf<QORTestGadget>::Get())

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestDerivedGadget)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(QORTestDerivedGadget, Partner, QORTestGadget)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORTestDerivedGadget, Extra)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORTestDerivedGadget, OnRelease, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORTestDerivedGadget), "QORTestGadget")

// No instance creator, no base: like the generated classes of non-widget handlers.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestHandlerObject)
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORTestHandlerObject, Name)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, nullptr)

namespace {
// A local static exists from the first call on, so builders can be counted even while other files
// are still being initialised.
std::map<std::string, int>& Creations() {
  static std::map<std::string, int> counts;
  return counts;
}
// Wraps a builder's creator so that its calls are counted. The dictionary takes a plain function
// pointer, which can carry no state, so the creator is a template argument and each one gets a
// wrapper of its own. A result that is not a meta class builder is passed on uncounted.
template <QORBaseUnknown* (*Create)()>
QORBaseUnknown* Counted() {
  QORBaseUnknown* builder = Create();
  if (auto* b = QORSysDynamicCast<QORSYPMetaClassBuilder>(builder)) ++Creations()[b->GetClassName()];
  return builder;
}
QORBaseUnknown* CreateBOAQORISYPIntrospectableQORTestHandlerObjectSYPIntro(QORBaseUnknown* o, QORBaseUnknown* e) {
  return QORCreateBOA<QORISYPIntrospectable, QORTestHandlerObjectSYPIntro>(o, e);
}
}  // namespace

// Builders are registered under the class name followed by "SYPMetaClassBuilder", each through its
// counting wrapper.
void QORRegisterIntrospectionTestClasses() {
  QORFillDictionary::Register("QORTestGadgetSYPMetaClassBuilder", &Counted<&fctCreateQORTestGadgetSYPMetaClassBuilder>);
  QORFillDictionary::Register("QORTestDerivedGadgetSYPMetaClassBuilder",
                              &Counted<&fctCreateQORTestDerivedGadgetSYPMetaClassBuilder>);
  QORFillDictionary::Register("QORTestHandlerObjectSYPMetaClassBuilder",
                              &Counted<&fctCreateQORTestHandlerObjectSYPMetaClassBuilder>);
  // The initialiser of a static runs once, so a repeated call registers the builders again but not
  // this interface.
  static const bool intro = [] {
    QORFillDictionary::Register(QORTestHandlerObjectSYPIntro::MetaObject(), QORISYPIntrospectable::MetaObject(),
                                &CreateBOAQORISYPIntrospectableQORTestHandlerObjectSYPIntro, nullptr, 1);
    return true;
  }();
  (void)intro;
}

// Looking up a class that was not counted adds an entry of 0 and returns it, so the answer for an
// unknown name is 0. The name must not be null, as it becomes a std::string.
int QORTestBuilderCreations(const char* className) { return Creations()[className]; }

// The counter is shared by all stems and runs for the whole process: "A" and then "B" give "ARun1"
// and "BRun2". Repeating a test in one process therefore gets new names, and the atomic counter
// keeps them distinct between threads.
std::string QORTestFreshName(const char* stem) {
  static std::atomic<int> given{0};
  return std::string(stem) + "Run" + std::to_string(++given);
}
