// QOR3DAppIndicatorGroup: a macro-input flag that stands for several macro-input flags, shown collapsed in their place or hidden while they show themselves.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppMacroInputFlag.h"
#include "QORList.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <memory>
#include <vector>

class QORVidCtlRect;
class QORVidLayLayer;

// Grouped (visible), the group flag stands where one member was and its expander holds one row
// per member with that member's content, the members hidden; a click, double-click or hover on a
// row acts as on the member itself. Ungrouped, the group is hidden and each member shows itself.
//
// Membership reads the same from both sides: Append makes the member know its group (leaving
// any other), Remove makes it forget it. Members and the group follow one another weakly, so
// whichever goes first leaves nothing behind that reaches it.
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
  int Size() const;
  void GetAllIndicators(QORListPtrQORBaseUnknown& out) const;
  bool IsMouseOver(QOR3DAppMacroInputFlag* member) const;

  virtual QORUnicodeString GetRole(const int& level);

  void ConnectToFrame() override;
  void SetIconBackgroundColor(const QORVidColor& colour) override;
  void ResetIconBackgroundColor() override;
  void OnCollapseGroup(QORBaseUnknown* sender, QORSYPEventArgs* args) override;
  void RequestDelayedDestruction() override;

  // Row callbacks: each acts for the member of the row whose rectangle sent it.
  void OnDoubleClickItem(QORCommand* from, QORNotification* notification, void* data);
  void OnReleaseItem(QORCommand* from, QORNotification* notification, void* data);
  void OnEntryItem(QORCommand* from, QORNotification* notification, void* data);
  void OnLeaveItem(QORCommand* from, QORNotification* notification, void* data);

 protected:
  ~QOR3DAppIndicatorGroup() override;

 private:
  friend class QOR3DAppMacroInputFlag;

  // One member's row in the expander, found by its member, never through the member's content
  // (which the member may change while grouped).
  struct Row {
    QORSysWeakRef<QOR3DAppMacroInputFlag> member;
    QORSmartPtr<QORVidLayLayer> layer;
    QORSmartPtr<QORVidCtlRect> rect;
    QORSmartPtr<QORVidWidget> content;
    QORCallback cookies[4] = {0, 0, 0, 0};
  };

  void SetVisible(unsigned char visible);
  void RefreshPosition();
  void AppendContent(QOR3DAppMacroInputFlag* member);
  void RemoveContent(QOR3DAppMacroInputFlag* member);
  // The member's content changed: its row, when it has one, shows the new content.
  void ContentChanged(QOR3DAppMacroInputFlag* member);
  bool IsListed(const QOR3DAppMacroInputFlag* member) const;
  // The members alive now, held, in the order of appending: walks run client code.
  std::vector<QORSmartPtr<QOR3DAppMacroInputFlag>> LiveMembers() const;
  // Drops the members that went, and their rows.
  void ForgetGoneMembers();
  Row* RowOf(const QOR3DAppMacroInputFlag* member);
  QORSmartPtr<QOR3DAppMacroInputFlag> RowMember(const QORCommand* rect) const;
  void EndRow(Row row);
  void EndGridWhenEmpty();

  QORUnicodeString _name;
  std::unique_ptr<QORVidColor> _iconBackgroundColor;
  std::vector<QORSysWeakRef<QOR3DAppMacroInputFlag>> _members;
  std::vector<Row> _rows;
  int _nextRow = 0;
  PositionningPolicy _policy = None;
  QORSysWeakRef<QOR3DAppMacroInputFlag> _recordedItem;
};
