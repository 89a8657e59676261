// The indicator group: its members, collapsing them into rows of its expander and expanding them again, placement and colours.
#include "QOR3DAppIndicatorGroup.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppIndicatorManager.h"
#include "QORMathBox2D.h"
#include "QORVidCtlRect.h"
#include "QORVidFraDialogBox.h"
#include "QORVidLayGrid.h"
#include "QORVidLayGridConstraints.h"
#include "QORVidLayLayer.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {
// A row shows a member's content in place of the member's look, which held it until now: the
// look lets it go, so that it can show it again once the row ends.
void TakeFromItsHolder(QORVidWidget* content) {
  // A content with no father, or with one that is not a container, is left as it is.
  if (QORVidContainer* holder = QORSysDynamicCast<QORVidContainer>(content->GetFatherWidget()))
    holder->RemoveChild(content);
}
}  // namespace

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppIndicatorGroup, QOR3DAppMacroInputFlag)

namespace {
QORSmartPtr<QORVidLayGridConstraints> Constraints(int row) {
  // Adopt takes over the reference from new; a failed allocation gives a null pointer. Only the
  // row varies between callers.
  return QORSmartPtr<QORVidLayGridConstraints>::Adopt(new (std::nothrow)
                                                          QORVidLayGridConstraints(row, 0, 1, 1, 1, 1, 1, 1));
}
}  // namespace

QOR3DAppIndicatorGroup::QOR3DAppIndicatorGroup(const QORUnicodeString& name, const unsigned char& visible)
    : QOR3DAppMacroInputFlag(), _name(name) {
  SetContent(name);
  SetIcon(QORUnicodeString("I_QOR3DAppUngroup.png"));
  // No dialog exists yet, so this only sets the flag. A group created visible counts as collapsed
  // from the start, and members appended to it go straight into rows.
  SetVisible(visible);
}

QOR3DAppIndicatorGroup::~QOR3DAppIndicatorGroup() { _recordedItem.Reset(); }

bool QOR3DAppIndicatorGroup::IsListed(const QOR3DAppMacroInputFlag* member) const {
  // Compares addresses without taking references. A member that is gone peeks as null and so
  // cannot match.
  return member && std::any_of(_members.begin(), _members.end(),
                               [member](const QORSysWeakRef<QOR3DAppMacroInputFlag>& m) { return m.Peek() == member; });
}

// Returns a snapshot holding counted references. Loops over it can call members that leave the
// group or destroy others without upsetting the iteration or losing the flag in hand.
std::vector<QORSmartPtr<QOR3DAppMacroInputFlag>> QOR3DAppIndicatorGroup::LiveMembers() const {
  std::vector<QORSmartPtr<QOR3DAppMacroInputFlag>> live;
  for (const QORSysWeakRef<QOR3DAppMacroInputFlag>& m : _members)
    if (QOR3DAppMacroInputFlag* member = m.Get()) live.push_back(QORSmartPtr<QOR3DAppMacroInputFlag>::Adopt(member));
  return live;
}

void QOR3DAppIndicatorGroup::ForgetGoneMembers() {
  std::erase_if(_members, [](const QORSysWeakRef<QOR3DAppMacroInputFlag>& m) { return m.IsNull(); });
  std::vector<Row> gone;
  for (auto it = _rows.begin(); it != _rows.end();) {
    if (it->member.IsNull()) {
      // Gone rows are moved out of the list before any is ended, so calls made while their widgets
      // go cannot find them or disturb this loop.
      gone.push_back(std::move(*it));
      it = _rows.erase(it);
    } else {
      ++it;
    }
  }
  for (Row& row : gone) EndRow(std::move(row));
  if (!gone.empty()) EndGridWhenEmpty();
}

// Counts living members only, so it can be smaller than the list until ForgetGoneMembers next
// runs.
int QOR3DAppIndicatorGroup::Size() const {
  return static_cast<int>(std::count_if(_members.begin(), _members.end(),
                                        [](const QORSysWeakRef<QOR3DAppMacroInputFlag>& m) { return !m.IsNull(); }));
}

bool QOR3DAppIndicatorGroup::IsMouseOver(QOR3DAppMacroInputFlag* member) const {
  return member && member == _recordedItem.Peek();
}

// The visible flag doubles as the collapsed state: Group and Ungroup return early on it, and
// Append and Remove use it to decide whether a member needs a row. The dialog is kept in step.
void QOR3DAppIndicatorGroup::SetVisible(unsigned char visible) {
  if (QORVidFraDialogBox* dialog = GetDialogBox()) dialog->SetVisibleFlag(visible);
  SetVisibleFlag(visible);
}

void QOR3DAppIndicatorGroup::Append(QOR3DAppMacroInputFlag* member) {
  if (!member) return;
  // Joining goes through the member, which leaves its former group and comes back here.
  if (member->GetGroup() != this) {
    member->SetGroup(this);
    return;
  }
  ForgetGoneMembers();
  if (IsListed(member)) return;
  // In a collapsed group the newcomer gets its row at once, which also hides it; otherwise it
  // stays visible until Group runs.
  if (GetVisibleFlag()) AppendContent(member);
  _members.emplace_back(member);
  // The colour given to the group earlier is passed on to late joiners.
  if (_iconBackgroundColor) member->SetIconBackgroundColor(*_iconBackgroundColor);
}

void QOR3DAppIndicatorGroup::Remove(QOR3DAppMacroInputFlag* member) {
  if (!member) return;
  // Leaving goes through the member too, which forgets this group and comes back here.
  if (member->GetGroup() == this) {
    member->SetGroup(nullptr);
    return;
  }
  // A member that is being destroyed is no longer reachable weakly: it goes with the others
  // that went, and nothing more is asked of it.
  ForgetGoneMembers();
  if (!IsListed(member)) return;
  // Group makes the rows before it turns the group visible, so the flag alone would miss the row
  // of a member that leaves in between.
  if (GetVisibleFlag() || RowOf(member)) RemoveContent(member);
  std::erase_if(_members, [member](const QORSysWeakRef<QOR3DAppMacroInputFlag>& m) { return m.Peek() == member; });
  member->ResetIconBackgroundColor();
}

void QOR3DAppIndicatorGroup::Group(QOR3DAppMacroInputFlag* member) {
  if (GetVisibleFlag()) return;
  ForgetGoneMembers();
  // The place is read while the members still show. A given member decides it; without one the
  // pending policy does, if any.
  if (member) SetIndicatorPosition(member);
  else RefreshPosition();
  for (const QORSmartPtr<QOR3DAppMacroInputFlag>& m : LiveMembers()) {
    // An earlier member's OnGroup may have let this one go.
    if (!IsListed(m)) continue;
    // Called before the row takes the member's content, so that the row is made from whatever
    // content the member has after it.
    m->OnGroup();
    AppendContent(m);
  }
  // Last, once the rows are there to show.
  SetVisible(1);
}

void QOR3DAppIndicatorGroup::Ungroup() {
  if (!GetVisibleFlag()) return;
  ForgetGoneMembers();
  for (const QORSmartPtr<QOR3DAppMacroInputFlag>& m : LiveMembers()) {
    if (!IsListed(m)) continue;
    m->OnUngroup();
    RemoveContent(m);
  }
  SetVisible(0);
}

void QOR3DAppIndicatorGroup::SetIndicatorPosition(QOR3DAppMacroInputFlag* member) {
  if (!member) return;
  const QORMathVectorf t = member->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation();
  // The position has to be set before connecting, as the manager builds the attachment from it. A
  // group that already has a dialog only gets it moved. The depth of the translation is dropped.
  SetPositionOnScreen(QORMathPoint2Df(t.GetX(), t.GetY()));
  ConnectToFrame();
}

void QOR3DAppIndicatorGroup::RefreshPosition() {
  // The policy is used once: it is cleared after a successful placement, so later groupings stay
  // where the group is. Without a manager or a living member it stays pending.
  if (_policy == None) return;
  QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance();
  if (!manager) return;
  QORSmartPtr<QOR3DAppMacroInputFlag> chosen;
  double best = 0.0;
  for (const QORSmartPtr<QOR3DAppMacroInputFlag>& m : LiveMembers()) {
    QORMathBox2D box;
    manager->ComputeIndicatorBox(box, m);
    double key = 0.0;
    switch (_policy) {
      case Leftmost: key = box.GetLowX(); break;
      case Rightmost: key = -box.GetHighX(); break;
      case Topmost: key = box.GetLowY(); break;
      case Bottommost: key = -box.GetHighY(); break;
      case None: break;
    }
    // The smallest key wins, with high sides negated to fit: for Rightmost, boxes ending at 300
    // and 500 give -300 and -500, so the second is chosen. On a tie the earlier member stays.
    if (!chosen || key < best) {
      chosen = m;
      best = key;
    }
  }
  if (!chosen) return;
  SetIndicatorPosition(chosen);
  _policy = None;
}

void QOR3DAppIndicatorGroup::GetAllIndicators(QORListPtrQORBaseUnknown& out) const {
  // The caller's list is replaced, not extended, and members that are gone are skipped.
  out.RemoveAll();
  for (const QORSysWeakRef<QOR3DAppMacroInputFlag>& m : _members)
    if (QOR3DAppMacroInputFlag* member = m.Peek()) out.Append(member);
}

QORUnicodeString QOR3DAppIndicatorGroup::GetRole(const int& level) {
  // Level 0 is this group's name and each further level asks the group around it. With A inside B,
  // level 0 gives A, 1 gives B and 2 an empty string; a negative level also ends empty.
  if (level == 0) return _name;
  if (QOR3DAppIndicatorGroup* outer = GetGroup()) return outer->GetRole(level - 1);
  return QORUnicodeString("");
}

void QOR3DAppIndicatorGroup::ConnectToFrame() {
  // Overlap avoidance is off, so the group keeps the exact place it was given.
  const unsigned char avoidOverlap = 0;
  if (QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance())
    manager->ConnectIndicator(this, avoidOverlap);
}

void QOR3DAppIndicatorGroup::SetIconBackgroundColor(const QORVidColor& colour) {
  QOR3DAppIndicatorFlag::SetIconBackgroundColor(colour);
  // A copy is kept for members that join later.
  _iconBackgroundColor = std::make_unique<QORVidColor>(colour);
  for (const QORSmartPtr<QOR3DAppMacroInputFlag>& m : LiveMembers()) m->SetIconBackgroundColor(colour);
}

void QOR3DAppIndicatorGroup::ResetIconBackgroundColor() {
  _iconBackgroundColor.reset();
  for (const QORSmartPtr<QOR3DAppMacroInputFlag>& m : LiveMembers()) m->ResetIconBackgroundColor();
  QOR3DAppIndicatorFlag::ResetIconBackgroundColor();
}

void QOR3DAppIndicatorGroup::OnCollapseGroup(QORBaseUnknown*, QORSYPEventArgs*) { Ungroup(); }

void QOR3DAppIndicatorGroup::RequestDelayedDestruction() {
  // The members' calls and the base teardown may drop the last outside reference, so the group
  // holds itself until the end.
  QORSmartPtr<QOR3DAppIndicatorGroup> self(this);
  ResetIconBackgroundColor();
  // Each Remove goes through the member and comes back to edit the list, hence the snapshot.
  // Members regain their content and visibility here, before the group's own widgets go.
  for (const QORSmartPtr<QOR3DAppMacroInputFlag>& m : LiveMembers()) Remove(m);
  _members.clear();
  // With the list empty, this ends the rows whose member was destroyed without leaving.
  ForgetGoneMembers();
  QOR3DAppMacroInputFlag::RequestDelayedDestruction();
}

// Rows.

QOR3DAppIndicatorGroup::Row* QOR3DAppIndicatorGroup::RowOf(const QOR3DAppMacroInputFlag* member) {
  // A row whose member is gone peeks as null and would otherwise match a null argument. The
  // pointer returned is valid only until the rows change.
  if (!member) return nullptr;
  for (Row& row : _rows)
    if (row.member.Peek() == member) return &row;
  return nullptr;
}

// Finds the member by the rectangle that sent the notification. The result is counted, so the
// member outlives whatever its handlers set off.
QORSmartPtr<QOR3DAppMacroInputFlag> QOR3DAppIndicatorGroup::RowMember(const QORCommand* rect) const {
  for (const Row& row : _rows)
    if (rect && row.rect.Get() == rect) return QORSmartPtr<QOR3DAppMacroInputFlag>::Adopt(row.member.Get());
  return QORSmartPtr<QOR3DAppMacroInputFlag>();
}

void QOR3DAppIndicatorGroup::AppendContent(QOR3DAppMacroInputFlag* member) {
  // A member has at most one row; a second request is ignored.
  if (!member || RowOf(member)) return;
  QORVidLayGrid* grid = QORSysDynamicCast<QORVidLayGrid>(GetExpanderWidget());
  if (!grid) {
    // The grid lives on its own reference until its last row goes.
    grid = new (std::nothrow) QORVidLayGrid(this, QORString("Rows"));
    if (!grid) return;
    grid->SetBackgroundTexture(QORUnicodeString("I_QOR3DAppOptionsBackground.png"));
    grid->SetCellSpacing(5);
    SetExpanderWidget(grid);
    // Row numbers start again with each new grid.
    _nextRow = 0;
  }
  // The layer and the rectangle live on their own references until their row ends.
  Row row;
  row.member.Set(member);
  row.layer = new (std::nothrow) QORVidLayLayer();
  // Without a layer there is no row, and the member stays visible on its own.
  if (!row.layer) return;
  // Rectangle and content share these constraints and so the same cell of the layer: the rectangle
  // reports the mouse for the content lying with it.
  QORSmartPtr<QORVidLayGridConstraints> c = Constraints(0);
  row.rect = new (std::nothrow) QORVidCtlRect(this, QORString("Rect"), 1);
  if (row.rect) {
    row.rect->SetCursorShape(7);
    row.layer->Add(row.rect, c);
    // The cookies are kept so that EndRow can remove the callbacks.
    row.cookies[0] = AddAnalyseNotificationCB(row.rect, QORVidCtlRect::GetDoubleClickNotificationName(),
                                              &QOR3DAppIndicatorGroup::OnDoubleClickItem);
    row.cookies[1] = AddAnalyseNotificationCB(row.rect, QORVidCtlRect::GetMouseReleaseNotificationName(),
                                              &QOR3DAppIndicatorGroup::OnReleaseItem);
    row.cookies[2] = AddAnalyseNotificationCB(row.rect, QORVidCtlRect::GetMouseEntryNotificationName(),
                                              &QOR3DAppIndicatorGroup::OnEntryItem);
    row.cookies[3] = AddAnalyseNotificationCB(row.rect, QORVidCtlRect::GetMouseLeaveNotificationName(),
                                              &QOR3DAppIndicatorGroup::OnLeaveItem);
  }
  // A member may have no content; its row then has only the rectangle.
  row.content = member->GetContentWidget();
  if (row.content) {
    TakeFromItsHolder(row.content);
    row.layer->Add(row.content, c);
  }
  grid->Add(row.layer, Constraints(_nextRow));
  // Grows as long as the grid lives and never reuses a number: after rows 0, 1 and 2, removing row
  // 1 still makes the next one row 3, so two members cannot land in the same row.
  ++_nextRow;
  _rows.push_back(std::move(row));
  // The row now stands in for the member, so the flag itself is hidden.
  member->SetVisibleFlag(0);
}

void QOR3DAppIndicatorGroup::ContentChanged(QOR3DAppMacroInputFlag* member) {
  Row* row = RowOf(member);
  // Without a row there is nothing to swap, and RemoveContent counts on this when it announces the
  // content again.
  if (!row || !row->layer) return;
  QORVidWidget* content = member->GetContentWidget();
  if (row->content.Get() == content) return;
  // The old content leaves the layer before the row forgets it; a null new content leaves the
  // rectangle alone in the row.
  if (row->content) row->layer->RemoveChild(row->content);
  row->content = content;
  if (content) {
    TakeFromItsHolder(content);
    row->layer->Add(content, Constraints(0));
  }
}

void QOR3DAppIndicatorGroup::RemoveContent(QOR3DAppMacroInputFlag* member) {
  // Forgotten, so that the next row entered does not send a mouse-out to a member that has left.
  if (member && member == _recordedItem.Peek()) _recordedItem.Reset();
  auto it = std::find_if(_rows.begin(), _rows.end(), [member](const Row& r) { return member && r.member.Peek() == member; });
  if (it != _rows.end()) {
    // Out of the list and out of its row first: announcing the content again below must not
    // find the row, and the flag's look can show only a content that no row holds.
    Row row = std::move(*it);
    _rows.erase(it);
    EndRow(std::move(row));
    member->SetContentWidget(member->GetContentWidget());
  }
  // Runs even when no row was found, and the member is shown again in that case too.
  EndGridWhenEmpty();
  if (member) member->SetVisibleFlag(1);
}

// Takes the row by value, so its references last until the end even though the list no longer
// holds it.
void QOR3DAppIndicatorGroup::EndRow(Row row) {
  if (!row.layer) return;
  if (QORVidLayGrid* grid = QORSysDynamicCast<QORVidLayGrid>(GetExpanderWidget())) grid->RemoveChild(row.layer);
  if (row.rect) {
    // Callbacks go before the rectangle does, so no late notification from it reaches the group.
    for (QORCallback cookie : row.cookies) RemoveAnalyseNotificationCB(cookie);
    row.layer->RemoveChild(row.rect);
    row.rect->RequestDelayedDestruction();
  }
  // The content goes back to its flag, out of the row.
  if (row.content && row.content->GetFatherWidget() == row.layer.Get()) row.layer->RemoveChild(row.content);
  row.layer->RequestDelayedDestruction();
}

void QOR3DAppIndicatorGroup::EndGridWhenEmpty() {
  QORVidLayGrid* grid = QORSysDynamicCast<QORVidLayGrid>(GetExpanderWidget());
  if (grid && grid->GetNbRows() == 0) {
    grid->RequestDelayedDestruction();
    // With no expander, the next AppendContent builds a fresh grid.
    SetExpanderWidget(nullptr);
  }
}

void QOR3DAppIndicatorGroup::OnDoubleClickItem(QORCommand* from, QORNotification*, void*) {
  if (QORSmartPtr<QOR3DAppMacroInputFlag> member = RowMember(from)) member->OnDoubleClick();
}

void QOR3DAppIndicatorGroup::OnReleaseItem(QORCommand* from, QORNotification*, void*) {
  if (QORSmartPtr<QOR3DAppMacroInputFlag> member = RowMember(from)) member->OnRelease();
}

void QOR3DAppIndicatorGroup::OnEntryItem(QORCommand* from, QORNotification*, void*) {
  QORSmartPtr<QOR3DAppMacroInputFlag> member = RowMember(from);
  if (!member) return;
  // The member recorded earlier is told first that the mouse has left it, since an entry may
  // arrive without a leave before it. This way two rows do not stay lit together.
  if (QORSmartPtr<QOR3DAppMacroInputFlag> previous = QORSmartPtr<QOR3DAppMacroInputFlag>::Adopt(_recordedItem.Get()))
    previous->SetMouseOver(0);
  _recordedItem.Set(member);
  member->SetMouseOver(1);
}

void QOR3DAppIndicatorGroup::OnLeaveItem(QORCommand* from, QORNotification*, void*) {
  QORSmartPtr<QOR3DAppMacroInputFlag> member = RowMember(from);
  if (!member) return;
  _recordedItem.Set(member);
  member->SetMouseOver(0);
}
