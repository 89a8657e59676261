// QORCmdAccess: a node of the application's command tree (command containers, starters, separators), with its father, its children and its next sibling.
#pragma once

#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORVar.h"

#include <vector>

// A father holds one reference on each child; a child knows its father without holding it.
// What the application customises (menus, toolbars, the mouse menus) is such a tree under the
// command workshop (QORCmdWorkshop::GetFirstChild). User-interface thread only.
class QORCmdAccess : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORCmdAccess)

 public:
  explicit QORCmdAccess(const QORString& name = QORString(""));

  const QORString& GetName() const { return _name; }
  // Borrowed; null when none.
  QORCmdAccess* GetFather() const { return _father; }
  QORCmdAccess* GetFirstChild() const { return _children.empty() ? nullptr : _children.front().Get(); }
  // The sibling after this node under its father; null for the last or without father.
  QORCmdAccess* GetNext() const;
  int GetChildCount() const { return static_cast<int>(_children.size()); }

  // Adds child before position (one of the children), or last when position is null. S_OK;
  // E_INVALIDARG for a null child, the node itself, a child that has a father already, a node
  // above this one, or a position that is no child of this node.
  HRESULT AddChild(QORCmdAccess* child, QORCmdAccess* position = nullptr);
  // S_OK and the child released; S_FALSE when it is not a child.
  HRESULT RemoveChild(QORCmdAccess* child);

 protected:
  ~QORCmdAccess() override;

 private:
  QORString _name;
  QORCmdAccess* _father = nullptr;
  std::vector<QORSmartPtr<QORCmdAccess>> _children;
};
