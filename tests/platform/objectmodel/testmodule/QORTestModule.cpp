// A small module loaded by name by the object-model tests: one entry of every registration kind.
#include "QORModuleTable.h"
#include "QORTestInterfaces.h"

QOR_MODULE_OBJECT(QORTestModuleObject, QORTestModuleTable)

namespace {
int g_created = 0;
}

// Created by name.
class QORTestCommand : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestCommand)
 public:
  QORTestCommand() { ++g_created; }
};
QOR_IMPLEMENT_CLASS(QORTestCommand, QORBaseUnknown, QORTEST_MODULE_NAME)
QOR_REGISTER_CLASS(QORTestModuleTable, QORTestModuleObject, QORTestCommand)

// Serves QORITestGreeter through a tie; created by name too, so the tests can reach it.
class QORTestGreeterImpl : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestGreeterImpl)
 public:
  HRESULT Greet(const QORString& who, QORString& out) {
    ++_count;
    out = QORString("hello ") + who;
    return S_OK;
  }
  int GetGreetCount() { return _count; }

 private:
  int _count = 0;
};
QOR_IMPLEMENT_CLASS(QORTestGreeterImpl, QORBaseUnknown, QORTEST_MODULE_NAME)
QOR_REGISTER_CLASS(QORTestModuleTable, QORTestModuleObject, QORTestGreeterImpl)
QOR_REGISTER_TIE(QORTestModuleTable, QORTestModuleObject, QORITestGreeter, QORTestGreeterImpl)

// Serves QORITestEditor itself.
class QORTestEditorImpl : public QORITestEditor {
  QOR_DECLARE_CLASS(QORTestEditorImpl)
 public:
  int GetPriority() override { return 7; }
};
QOR_IMPLEMENT_CLASS(QORTestEditorImpl, QORBaseUnknown, QORTEST_MODULE_NAME)
QOR_REGISTER_CLASS(QORTestModuleTable, QORTestModuleObject, QORTestEditorImpl)
QOR_REGISTER_BOA(QORTestModuleTable, QORTestModuleObject, QORITestEditor, QORTestEditorImpl)

// A class whose QORITestEditor is served by an extension built on demand.
class QORTestExtended : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestExtended)
 public:
  int _priority = 3;
};
QOR_IMPLEMENT_CLASS(QORTestExtended, QORBaseUnknown, QORTEST_MODULE_NAME)
QOR_REGISTER_CLASS(QORTestModuleTable, QORTestModuleObject, QORTestExtended)

class QORTestExtendedExt : public QORBaseExtensionOf<QORITestEditor> {
  QOR_DECLARE_CLASS(QORTestExtendedExt)
 public:
  explicit QORTestExtendedExt(QORBaseUnknown* impl) : QORBaseExtensionOf<QORITestEditor>(impl) {}
  int GetPriority() override { return static_cast<QORTestExtended*>(_impl)->_priority; }
};
QOR_IMPLEMENT_EXTENSION(QORTestExtendedExt, QORBaseUnknown, QORTestExtended, QORTEST_MODULE_NAME)
QOR_REGISTER_BOA(QORTestModuleTable, QORTestModuleObject, QORITestEditor, QORTestExtendedExt)

QOR_REGISTER_INTERFACE_ID(QORTestModuleTable, QORTestModuleObject, QORITestMarker)

static QORBaseUnknown* CreateTestController(int flavour) {
  QORBaseUnknown* o = new QORTestCommand();
  return flavour >= 0 ? o : (o->Release(), nullptr);
}
QOR_REGISTER_FUNCTION_CREATION(QORTestModuleTable, QORTestModuleObject, QORTestController, &CreateTestController)

// How many QORTestCommand objects were built, for the tests.
extern "C" __attribute__((visibility("default"))) int QORTestModuleCreatedCount() { return g_created; }
