// QORCmdWorkshop: the application's command workshop, on whose callbacks components publish application-wide notifications.
#pragma once

#include "QORCallbackManager.h"
#include "QORCmdContainer.h"
#include "QORObjectMacros.h"
#include "QORWeakRef.h"

#include <vector>

class QORCmdContainerView;

// One global workshop per process, made on first use. Subscribers follow a kind of notification
// published on it with AddCallback(subscriber, QORCmdWorkshop::GetGlobal(), "<notification
// class>", ...). The frame dispatches END_OF_FILLVIEWS (no notification) on the current
// layout's callback manager once it has filled its views for a new workbench.
class QORCmdWorkshop : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORCmdWorkshop)

 public:
  static const QORCallbackEvent END_OF_FILLVIEWS;

  // Borrowed; lives for the whole process.
  static QORCmdWorkshop* GetGlobal();

  // The workshop's command tree: its top-level nodes (first, then GetNext), added by the
  // application as it builds its menus. Borrowed.
  QORCmdAccess* GetFirstChild() const { return _tree ? _tree->GetFirstChild() : nullptr; }
  // Adds a top-level node last; see QORCmdAccess::AddChild.
  HRESULT AddChild(QORCmdAccess* child);
  // Takes every top-level node away (the end of a session's frame).
  void RemoveAllChildren();
  // The first container of that name in the tree, depth first; borrowed, null when none.
  QORCmdContainer* FindContainer(const QORString& name) const;

  // Enters a view of the container of its name, followed weakly; when that container is in the
  // tree and shown (HasViews), the view is built at once. S_OK, S_FALSE when entered already,
  // E_INVALIDARG for null or a view without a container name.
  HRESULT AddContainerView(QORCmdContainerView* view);
  HRESULT RemoveContainerView(QORCmdContainerView* view);
  // The living views of that container, in the order they were entered, each with a reference
  // held, so that the caller may walk them while they run code.
  std::vector<QORSmartPtr<QORCmdContainerView>> GetContainerViews(const QORString& containerName) const;

 protected:
  QORCmdWorkshop();
  ~QORCmdWorkshop() override;

 private:
  QORSmartPtr<QORCmdContainer> _tree;
  std::vector<QORSysWeakRef<QORCmdContainerView>> _views;
};
