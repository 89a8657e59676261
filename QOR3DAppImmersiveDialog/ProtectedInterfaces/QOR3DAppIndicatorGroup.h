// QOR3DAppIndicatorGroup: a macro-input flag that stands for several macro-input flags, shown collapsed in their place or hidden while they show themselves.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppMacroInputFlag.h"
#include "QORList.h"

#include <memory>

// Grouped (visible), the group flag stands where one member was and its expander holds one row
// per member with that member's content, the members hidden; a click, double-click or hover on a
// row acts as on the member itself. Ungrouped, the group is hidden and each member shows itself.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppIndicatorGroup : public QOR3DAppMacroInputFlag {
  QOR_DECLARE_CLASS(QOR3DAppIndicatorGroup)

 public:
  // Where the next Group without a member puts the group: on the member with the smallest low x,
  // the largest high x, the smallest low y or the largest high y of its box; serves once.
  enum PositionningPolicy : int { None = 0, Leftmost = 1, Rightmost = 2, Topmost = 3, Bottommost = 4 };

  QOR3DAppIndicatorGroup(const QORUnicodeString& name, const unsigned char& visible);

  void Append(QOR3DAppMacroInputFlag* member);
  void Remove(QOR3DAppMacroInputFlag* member);
  void Group(QOR3DAppMacroInputFlag* member);
  void Ungroup();
  void SetIndicatorPosition(QOR3DAppMacroInputFlag* member);
  void SetPositionningPolicy(const PositionningPolicy& policy) { _policy = policy; }
  PositionningPolicy GetPositionningPolicy() const { return _policy; }
  int Size() const { return _members.Size(); }
  void GetAllIndicators(QORListPtrQORBaseUnknown& out) const;
  bool IsMouseOver(QOR3DAppMacroInputFlag* member) const { return member && member == _recordedItem; }

  virtual QORUnicodeString GetRole(const int& level);

  void ConnectToFrame() override;
  void SetIconBackgroundColor(const QORVidColor& colour) override;
  void ResetIconBackgroundColor() override;
  void OnCollapseGroup(QORBaseUnknown* sender, QORSYPEventArgs* args) override;
  void RequestDelayedDestruction() override;

  // Row callbacks, given the member as data.
  void OnDoubleClickItem(QORCommand* from, QORNotification* notification, void* data);
  void OnReleaseItem(QORCommand* from, QORNotification* notification, void* data);
  void OnEntryItem(QORCommand* from, QORNotification* notification, void* data);
  void OnLeaveItem(QORCommand* from, QORNotification* notification, void* data);

 protected:
  ~QOR3DAppIndicatorGroup() override;

 private:
  void SetVisible(unsigned char visible);
  void RefreshPosition();
  void AppendContent(QOR3DAppMacroInputFlag* member);
  void RemoveContent(QOR3DAppMacroInputFlag* member);
  QOR3DAppMacroInputFlag* Member(int position) const;

  QORUnicodeString _name;
  std::unique_ptr<QORVidColor> _iconBackgroundColor;
  QORListPtrQORBaseUnknown _members;
  int _nextRow = 0;
  PositionningPolicy _policy = None;
  QOR3DAppMacroInputFlag* _recordedItem = nullptr;
};
