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

#include <new>

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppIndicatorGroup, QOR3DAppMacroInputFlag)

namespace {
QORSmartPtr<QORVidLayGridConstraints> Constraints(int row) {
  return QORSmartPtr<QORVidLayGridConstraints>::Adopt(new (std::nothrow)
                                                          QORVidLayGridConstraints(row, 0, 1, 1, 1, 1, 1, 1));
}
}  // namespace

QOR3DAppIndicatorGroup::QOR3DAppIndicatorGroup(const QORUnicodeString& name, const unsigned char& visible)
    : QOR3DAppMacroInputFlag(), _name(name) {
  SetContent(name);
  SetIcon(QORUnicodeString("I_QOR3DAppUngroup.png"));
  SetVisible(visible);
}

QOR3DAppIndicatorGroup::~QOR3DAppIndicatorGroup() { _recordedItem = nullptr; }

QOR3DAppMacroInputFlag* QOR3DAppIndicatorGroup::Member(int position) const {
  if (position < 1 || position > _members.Size()) return nullptr;
  return static_cast<QOR3DAppMacroInputFlag*>(_members[position]);
}

void QOR3DAppIndicatorGroup::SetVisible(unsigned char visible) {
  if (QORVidFraDialogBox* dialog = GetDialogBox()) dialog->SetVisibleFlag(visible);
  SetVisibleFlag(visible);
}

void QOR3DAppIndicatorGroup::Append(QOR3DAppMacroInputFlag* member) {
  if (GetVisibleFlag() && member) AppendContent(member);
  _members.Append(member);
  if (_iconBackgroundColor && member) member->SetIconBackgroundColor(*_iconBackgroundColor);
}

void QOR3DAppIndicatorGroup::Remove(QOR3DAppMacroInputFlag* member) {
  if (GetVisibleFlag() && member) RemoveContent(member);
  _members.RemoveValue(member);
  if (member) member->ResetIconBackgroundColor();
}

void QOR3DAppIndicatorGroup::Group(QOR3DAppMacroInputFlag* member) {
  if (GetVisibleFlag()) return;
  if (member) SetIndicatorPosition(member);
  else RefreshPosition();
  const int count = _members.Size();
  for (int i = 1; i <= count; ++i) {
    QOR3DAppMacroInputFlag* m = QORSysDynamicCast<QOR3DAppMacroInputFlag>(Member(i));
    if (!m) continue;
    m->OnGroup();
    AppendContent(m);
  }
  SetVisible(1);
}

void QOR3DAppIndicatorGroup::Ungroup() {
  if (!GetVisibleFlag()) return;
  const int count = _members.Size();
  for (int i = 1; i <= count; ++i) {
    QOR3DAppMacroInputFlag* m = QORSysDynamicCast<QOR3DAppMacroInputFlag>(Member(i));
    if (!m) continue;
    m->OnUngroup();
    RemoveContent(m);
  }
  SetVisible(0);
}

void QOR3DAppIndicatorGroup::SetIndicatorPosition(QOR3DAppMacroInputFlag* member) {
  if (!member) return;
  const QORMathVectorf t = member->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation();
  SetPositionOnScreen(QORMathPoint2Df(t.GetX(), t.GetY()));
  ConnectToFrame();
}

void QOR3DAppIndicatorGroup::RefreshPosition() {
  if (_policy == None) return;
  QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance();
  if (!manager) return;
  QOR3DAppMacroInputFlag* chosen = nullptr;
  double best = 0.0;
  for (int i = 1; i <= _members.Size(); ++i) {
    QOR3DAppMacroInputFlag* m = Member(i);
    if (!m) continue;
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
  out.RemoveAll();
  out.Append(_members);
}

QORUnicodeString QOR3DAppIndicatorGroup::GetRole(const int& level) {
  if (level == 0) return _name;
  if (QOR3DAppIndicatorGroup* outer = GetGroup()) return outer->GetRole(level - 1);
  return QORUnicodeString("");
}

void QOR3DAppIndicatorGroup::ConnectToFrame() {
  const unsigned char avoidOverlap = 0;
  if (QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance())
    manager->ConnectIndicator(this, avoidOverlap);
}

void QOR3DAppIndicatorGroup::SetIconBackgroundColor(const QORVidColor& colour) {
  QOR3DAppIndicatorFlag::SetIconBackgroundColor(colour);
  _iconBackgroundColor = std::make_unique<QORVidColor>(colour);
  for (int i = 1; i <= _members.Size(); ++i)
    if (QOR3DAppMacroInputFlag* m = Member(i)) m->SetIconBackgroundColor(colour);
}

void QOR3DAppIndicatorGroup::ResetIconBackgroundColor() {
  _iconBackgroundColor.reset();
  for (int i = 1; i <= _members.Size(); ++i)
    if (QOR3DAppMacroInputFlag* m = Member(i)) m->ResetIconBackgroundColor();
  QOR3DAppIndicatorFlag::ResetIconBackgroundColor();
}

void QOR3DAppIndicatorGroup::OnCollapseGroup(QORBaseUnknown*, QORSYPEventArgs*) { Ungroup(); }

void QOR3DAppIndicatorGroup::RequestDelayedDestruction() {
  QORSmartPtr<QOR3DAppIndicatorGroup> self(this);
  ResetIconBackgroundColor();
  while (_members.Size() > 0) {
    QOR3DAppMacroInputFlag* first = Member(1);
    const int before = _members.Size();
    if (first && first->GetGroup() == this) first->SetGroup(nullptr);
    if (_members.Size() == before) _members.RemovePosition(1);
  }
  QOR3DAppMacroInputFlag::RequestDelayedDestruction();
}

// Rows.

void QOR3DAppIndicatorGroup::AppendContent(QOR3DAppMacroInputFlag* member) {
  if (!member) return;
  QORVidLayGrid* grid = QORSysDynamicCast<QORVidLayGrid>(GetExpanderWidget());
  if (!grid) {
    // The grid lives on its own reference until its last row goes.
    grid = new (std::nothrow) QORVidLayGrid(this, QORString("Rows"));
    if (!grid) return;
    grid->SetBackgroundTexture(QORUnicodeString("I_QOR3DAppOptionsBackground.png"));
    grid->SetCellSpacing(5);
    SetExpanderWidget(grid);
    _nextRow = 0;
  }
  QORVidLayLayer* layer = new (std::nothrow) QORVidLayLayer();
  if (!layer) return;
  QORSmartPtr<QORVidLayGridConstraints> c = Constraints(0);
  QORVidCtlRect* rect = new (std::nothrow) QORVidCtlRect(this, QORString("Rect"), 1);
  if (rect) {
    rect->SetCursorShape(7);
    layer->Add(rect, c);
    AddAnalyseNotificationCB(rect, QORVidCtlRect::GetDoubleClickNotificationName(),
                             &QOR3DAppIndicatorGroup::OnDoubleClickItem, member);
    AddAnalyseNotificationCB(rect, QORVidCtlRect::GetMouseReleaseNotificationName(),
                             &QOR3DAppIndicatorGroup::OnReleaseItem, member);
    AddAnalyseNotificationCB(rect, QORVidCtlRect::GetMouseEntryNotificationName(),
                             &QOR3DAppIndicatorGroup::OnEntryItem, member);
    AddAnalyseNotificationCB(rect, QORVidCtlRect::GetMouseLeaveNotificationName(),
                             &QOR3DAppIndicatorGroup::OnLeaveItem, member);
  }
  if (QORVidWidget* content = member->GetContentWidget()) layer->Add(content, c);
  grid->Add(layer, Constraints(_nextRow));
  ++_nextRow;
  member->SetVisibleFlag(0);
}

void QOR3DAppIndicatorGroup::RemoveContent(QOR3DAppMacroInputFlag* member) {
  if (member && member == _recordedItem) _recordedItem = nullptr;
  QORVidLayGrid* grid = QORSysDynamicCast<QORVidLayGrid>(GetExpanderWidget());
  QORVidWidget* content = member ? member->GetContentWidget() : nullptr;
  QORVidLayLayer* layer = content ? QORSysDynamicCast<QORVidLayLayer>(content->GetFatherWidget()) : nullptr;
  if (member && grid && layer) {
    QORSmartPtr<QORVidLayLayer> keep(layer);
    member->SetContentWidget(content);
    grid->RemoveChild(layer);
    if (QORVidCtlRect* rect = QORSysDynamicCast<QORVidCtlRect>(layer->GetChildWidget(0))) {
      RemoveAnalyseNotificationCB(rect, QORVidCtlRect::GetDoubleClickNotificationName(),
                                  &QOR3DAppIndicatorGroup::OnDoubleClickItem, member);
      RemoveAnalyseNotificationCB(rect, QORVidCtlRect::GetMouseReleaseNotificationName(),
                                  &QOR3DAppIndicatorGroup::OnReleaseItem, member);
      RemoveAnalyseNotificationCB(rect, QORVidCtlRect::GetMouseEntryNotificationName(),
                                  &QOR3DAppIndicatorGroup::OnEntryItem, member);
      RemoveAnalyseNotificationCB(rect, QORVidCtlRect::GetMouseLeaveNotificationName(),
                                  &QOR3DAppIndicatorGroup::OnLeaveItem, member);
      QORSmartPtr<QORVidCtlRect> keepRect(rect);
      layer->RemoveChild(rect);
      rect->RequestDelayedDestruction();
    }
    // The content goes back to its flag, out of the row.
    layer->RemoveChild(content);
    layer->RequestDelayedDestruction();
  }
  if (grid && grid->GetNbRows() == 0) {
    grid->RequestDelayedDestruction();
    SetExpanderWidget(nullptr);
  }
  if (member) member->SetVisibleFlag(1);
}

void QOR3DAppIndicatorGroup::OnDoubleClickItem(QORCommand*, QORNotification*, void* data) {
  if (QOR3DAppMacroInputFlag* member = static_cast<QOR3DAppMacroInputFlag*>(data)) member->OnDoubleClick();
}

void QOR3DAppIndicatorGroup::OnReleaseItem(QORCommand*, QORNotification*, void* data) {
  if (QOR3DAppMacroInputFlag* member = static_cast<QOR3DAppMacroInputFlag*>(data)) member->OnRelease();
}

void QOR3DAppIndicatorGroup::OnEntryItem(QORCommand*, QORNotification*, void* data) {
  QOR3DAppMacroInputFlag* member = static_cast<QOR3DAppMacroInputFlag*>(data);
  if (_recordedItem) _recordedItem->SetMouseOver(0);
  _recordedItem = member;
  if (member) member->SetMouseOver(1);
}

void QOR3DAppIndicatorGroup::OnLeaveItem(QORCommand*, QORNotification*, void* data) {
  QOR3DAppMacroInputFlag* member = static_cast<QOR3DAppMacroInputFlag*>(data);
  if (!member) return;
  _recordedItem = member;
  member->SetMouseOver(0);
}
