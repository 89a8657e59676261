// The global command workshop and the end-of-view-filling event name.
#include "QORCmdWorkshop.h"

QOR_IMPLEMENT_CLASS(QORCmdWorkshop, QORCallbackManager, "QORCommands")

const QORCallbackEvent QORCmdWorkshop::END_OF_FILLVIEWS = "QORCmdWorkshop_END_OF_FILLVIEWS";

QORCmdWorkshop::QORCmdWorkshop() = default;
QORCmdWorkshop::~QORCmdWorkshop() = default;

QORCmdWorkshop* QORCmdWorkshop::GetGlobal() {
  // Reachable for the life of the process: subscribers may outlive any session.
  static QORCmdWorkshop* global = new QORCmdWorkshop();
  return global;
}

HRESULT QORCmdWorkshop::AddChild(QORCmdAccess* child) {
  if (!_tree) _tree = QORSmartPtr<QORCmdContainer>::Adopt(new QORCmdContainer(QORString("")));
  return _tree->AddChild(child);
}

void QORCmdWorkshop::RemoveAllChildren() {
  if (!_tree) return;
  while (QORCmdAccess* child = _tree->GetFirstChild()) _tree->RemoveChild(child);
}

namespace {
QORCmdContainer* FindIn(QORCmdAccess* node, const QORString& name) {
  for (QORCmdAccess* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNext()) {
    QORCmdContainer* container = QORSysDynamicCast<QORCmdContainer>(child);
    if (container && container->GetName() == name) return container;
    if (QORCmdContainer* found = FindIn(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

QORCmdContainer* QORCmdWorkshop::FindContainer(const QORString& name) const { return FindIn(_tree.Get(), name); }
