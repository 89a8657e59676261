// A module loaded by name by the introspection tests: meta-class builders registered in its
// table, with weak-reference handlers bound to handler names.
#include "QORModuleTable.h"
#include "QORObjectMacros.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventArgs.h"

#define QORTEST_HANDLER_MODULE "QORTestHandlerModule"

QOR_MODULE_DECLARE(QORTestHandlerModuleObject)

namespace {
int g_presses = 0;
}

// A handler target created by name, as styles instantiate widgets.
class QORTestPressTarget : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestPressTarget)
 public:
  void OnPress(QORBaseUnknown*, QORSYPEventArgs*) { ++g_presses; }
};
QOR_IMPLEMENT_CLASS(QORTestPressTarget, QORBaseUnknown, QORTEST_HANDLER_MODULE)
QOR_REGISTER_CLASS(QORTestHandlerModuleObject, QORTestPressTarget)

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestPressTarget)
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORTestPressTarget, OnPress, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORTestPressTarget), nullptr)
QOR_REGISTER_BUILDER(QORTestHandlerModuleObject, QORTestPressTarget)

// An extension with a handler of its own: it cannot be referenced weakly.
class QORTestPressExtension : public QORBaseExtension {
  QOR_DECLARE_CLASS(QORTestPressExtension)
 public:
  explicit QORTestPressExtension(QORBaseUnknown* impl) : QORBaseExtension(impl) {}
  void OnPress(QORBaseUnknown*, QORSYPEventArgs*) { ++g_presses; }
};
QOR_IMPLEMENT_EXTENSION(QORTestPressExtension, QORBaseUnknown, QORTestPressTarget, QORTEST_HANDLER_MODULE)

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestPressExtension)
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORTestPressExtension, OnPress, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, nullptr)
QOR_REGISTER_BUILDER(QORTestHandlerModuleObject, QORTestPressExtension)

#define QORTEST_HANDLER_MODULE_ROWS(ROW) \
  ROW(CLASS, QORTestPressTarget)         \
  ROW(BUILDER, QORTestPressTarget)       \
  ROW(BUILDER, QORTestPressExtension)
QOR_MODULE_TABLE(QORTestHandlerModuleObject, QORTestHandlerModuleTable, QORTEST_HANDLER_MODULE_ROWS)

// What the tests read back through the loader.
extern "C" __attribute__((visibility("default"))) int QORTestHandlerModulePresses() { return g_presses; }
// An extension object attached to a new target; the caller holds the target's reference.
extern "C" __attribute__((visibility("default"))) QORBaseUnknown* QORTestHandlerModuleNewExtension(
    QORBaseUnknown** target) {
  QORBaseUnknown* impl = new QORTestPressTarget();
  QORBaseUnknown* ext = new QORTestPressExtension(impl);
  impl->AttachBound(QORTestPressExtension::MetaObject(), nullptr, ext);
  *target = impl;
  return ext;
}
