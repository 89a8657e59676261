// The global command workshop and the end-of-view-filling event name.
#include "QORCmdWorkshop.h"

#include "QORCmdContainerView.h"

#include <algorithm>

// Holds the process-wide command tree and the register of container views. The tree hangs under an
// unnamed root container, created at the first AddChild, and FindContainer searches it by name.
// Views are held weakly and matched to containers by name, so either may arrive first: a container
// asks for its views when it creates them, and a view added later is built at once if its
// container is already showing.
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
// Depth first: a container nested under the first child is found before a namesake that is the
// second child.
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

HRESULT QORCmdWorkshop::AddContainerView(QORCmdContainerView* view) {
  if (!view || view->GetContainerName().IsEmpty()) return E_INVALIDARG;
  // Entries of views that have gone are dropped here, so the list does not keep growing.
  std::erase_if(_views, [](const QORSysWeakRef<QORCmdContainerView>& v) { return v.IsNull(); });
  // A view registered twice would be built twice.
  if (std::any_of(_views.begin(), _views.end(), [view](const auto& v) { return v.Peek() == view; })) return S_FALSE;
  _views.emplace_back(view);
  QORCmdContainer* container = FindContainer(view->GetContainerName());
  if (container && container->HasViews()) view->Build(container);
  return S_OK;
}

HRESULT QORCmdWorkshop::RemoveContainerView(QORCmdContainerView* view) {
  const size_t before = _views.size();
  std::erase_if(_views, [view](const QORSysWeakRef<QORCmdContainerView>& v) { return v.IsNull() || v.Peek() == view; });
  return view && _views.size() != before ? S_OK : S_FALSE;
}

// The views are returned with a reference each, so a caller can build or empty them even if one
// unregisters or is released by its owner meanwhile.
std::vector<QORSmartPtr<QORCmdContainerView>> QORCmdWorkshop::GetContainerViews(const QORString& containerName) const {
  std::vector<QORSmartPtr<QORCmdContainerView>> views;
  for (const QORSysWeakRef<QORCmdContainerView>& weak : _views) {
    QORSmartPtr<QORCmdContainerView> view = QORSmartPtr<QORCmdContainerView>::Adopt(weak.Get());
    if (view && view->GetContainerName() == containerName) views.push_back(view);
  }
  return views;
}
