// The customisation services of the command tree.
#include "QORAfrCustomizeServices.h"

#include <new>

// Edits the command tree by adding starters and taking nodes out. A new starter goes under parent,
// or under the container when parent is null, and is named after its command if no starter name is
// given; AddChild's refusal is passed on.
HRESULT QORAfrCustomizeServices::AddCommand(QORCmdContainer* container, const QORString& command, QORCmdAccess* parent,
                                            QORCmdAccess* position, double, const QORString& starterName) {
  if (!container || command.IsEmpty()) return E_INVALIDARG;
  QORSmartPtr<QORCmdStarter> starter = QORSmartPtr<QORCmdStarter>::Adopt(
      new (std::nothrow) QORCmdStarter(starterName.IsEmpty() ? command : starterName, command));
  if (!starter) return E_FAIL;
  return (parent ? parent : container)->AddChild(starter.Get(), position);
}

namespace {
// A node without a father, such as a root or one already taken out, gives E_FAIL.
HRESULT TakeOut(QORCmdAccess* access) {
  QORCmdAccess* father = access ? access->GetFather() : nullptr;
  return father && father->RemoveChild(access) == S_OK ? S_OK : E_FAIL;
}
}  // namespace

HRESULT QORAfrCustomizeServices::RemoveCommand(QORCmdStarter* starter) { return TakeOut(starter); }

HRESULT QORAfrCustomizeServices::RemoveGroup(QORCmdContainer* container) { return TakeOut(container); }
