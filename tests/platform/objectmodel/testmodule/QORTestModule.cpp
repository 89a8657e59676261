// A small module loaded by name by the object-model tests: one entry of every registration kind.
#include "QORModuleTable.h"
#include "QORTestInterfaces.h"

QOR_MODULE_DECLARE(QORTestModuleObject)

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
QOR_REGISTER_CLASS(QORTestModuleObject, QORTestCommand)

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
QOR_REGISTER_CLASS(QORTestModuleObject, QORTestGreeterImpl)
QOR_REGISTER_TIE(QORTestModuleObject, QORITestGreeter, QORTestGreeterImpl)

// Serves QORITestEditor itself.
class QORTestEditorImpl : public QORITestEditor {
  QOR_DECLARE_CLASS(QORTestEditorImpl)
 public:
  int GetPriority() override { return 7; }
};
QOR_IMPLEMENT_CLASS(QORTestEditorImpl, QORBaseUnknown, QORTEST_MODULE_NAME)
QOR_REGISTER_CLASS(QORTestModuleObject, QORTestEditorImpl)
QOR_REGISTER_BOA(QORTestModuleObject, QORITestEditor, QORTestEditorImpl)

// A class whose QORITestEditor is served by an extension built on demand.
class QORTestExtended : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestExtended)
 public:
  int _priority = 3;
};
QOR_IMPLEMENT_CLASS(QORTestExtended, QORBaseUnknown, QORTEST_MODULE_NAME)
QOR_REGISTER_CLASS(QORTestModuleObject, QORTestExtended)

class QORTestExtendedExt : public QORBaseExtensionOf<QORITestEditor> {
  QOR_DECLARE_CLASS(QORTestExtendedExt)
 public:
  explicit QORTestExtendedExt(QORBaseUnknown* impl) : QORBaseExtensionOf<QORITestEditor>(impl) {}
  int GetPriority() override { return static_cast<QORTestExtended*>(_impl)->_priority; }
};
QOR_IMPLEMENT_EXTENSION(QORTestExtendedExt, QORBaseUnknown, QORTestExtended, QORTEST_MODULE_NAME)
QOR_REGISTER_BOA(QORTestModuleObject, QORITestEditor, QORTestExtendedExt)

QOR_REGISTER_INTERFACE_ID(QORTestModuleObject, QORITestMarker)

static QORBaseUnknown* CreateTestController(int flavour) {
  QORBaseUnknown* o = new QORTestCommand();
  return flavour >= 0 ? o : (o->Release(), nullptr);
}
QOR_REGISTER_FUNCTION_CREATION(QORTestModuleObject, QORTestController, &CreateTestController)

// One entry of every kind, kinds interleaved, so the tests see the table's order kept.
#define QORTEST_MODULE_ROWS(ROW)                 \
  ROW(CLASS, QORTestCommand)                     \
  ROW(CLASS, QORTestGreeterImpl)                 \
  ROW(TIE, QORITestGreeter, QORTestGreeterImpl)  \
  ROW(CLASS, QORTestEditorImpl)                  \
  ROW(BOA, QORITestEditor, QORTestEditorImpl)    \
  ROW(CLASS, QORTestExtended)                    \
  ROW(BOA, QORITestEditor, QORTestExtendedExt)   \
  ROW(INTERFACE_ID, QORITestMarker)              \
  ROW(FUNCTION_CREATION, QORTestController)
QOR_MODULE_TABLE(QORTestModuleObject, QORTestModuleTable, QORTEST_MODULE_ROWS)

// How many QORTestCommand objects were built, for the tests.
extern "C" __attribute__((visibility("default"))) int QORTestModuleCreatedCount() { return g_created; }
