// A module loaded by name by the object-model tests whose one class calls a function that no
// loaded library defines: loading it must fail, not wait for the first creation to fault.
#include "QORModuleTable.h"
#include "QORObjectMacros.h"

QOR_MODULE_DECLARE(QORTestUnresolvedModuleObject)

// Declared, defined nowhere.
void QORTestNowhereDefined();

class QORTestUnresolvedCommand : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestUnresolvedCommand)
 public:
  QORTestUnresolvedCommand() { QORTestNowhereDefined(); }
};
QOR_IMPLEMENT_CLASS(QORTestUnresolvedCommand, QORBaseUnknown, "QORTestUnresolvedModule")
QOR_REGISTER_CLASS(QORTestUnresolvedModuleObject, QORTestUnresolvedCommand)

#define QORTEST_UNRESOLVED_ROWS(ROW) ROW(CLASS, QORTestUnresolvedCommand)
QOR_MODULE_TABLE(QORTestUnresolvedModuleObject, QORTestUnresolvedTable, QORTEST_UNRESOLVED_ROWS)
