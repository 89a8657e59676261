// The macro-input flag: its content, bar and expander widgets, its group membership, its opacity and its meta-class builder.
#include "QOR3DAppMacroInputFlag.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppIndicatorGroup.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidGPLabel.h"

#include <new>

QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppMacroInputFlag, QOR3DAppIndicatorFlag)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppMacroInputFlag)

QOR3DAppMacroInputFlag::QOR3DAppMacroInputFlag(QORCommand* father, const QORString& name)
    : QOR3DAppIndicatorFlag(father, name) {
  Init();
}

QOR3DAppMacroInputFlag::QOR3DAppMacroInputFlag() : QOR3DAppIndicatorFlag() { Init(); }

void QOR3DAppMacroInputFlag::Init() {
  SetTemplateName("QOR3DAppMacroInputFlag");
  SetCustomStyle("QOR3DAppIndicatorFlag.QORSYPStyle", "QOR3DAppMacroInputFlag", "");
}

QOR3DAppMacroInputFlag::~QOR3DAppMacroInputFlag() {
  LeaveGroup();
  _expanderWidget = _barWidget = _contentWidget = nullptr;
}

void QOR3DAppMacroInputFlag::LeaveGroup() {
  // Forgotten first, so that the group takes it out of its list instead of asking it to leave.
  QORSmartPtr<QOR3DAppIndicatorGroup> group = QORSmartPtr<QOR3DAppIndicatorGroup>::Adopt(_group.Get());
  _group.Reset();
  if (group) group->Remove(this);
}

QOR3DAppIndicatorGroup* QOR3DAppMacroInputFlag::GetGroup() const { return _group.Peek(); }

void QOR3DAppMacroInputFlag::SetContent(const QORUnicodeString& text) {
  QORVidGPLabel* label = new (std::nothrow) QORVidGPLabel(this, QORString("Content"), 0);
  if (!label) return;
  label->SetText(text);
  label->SetTextHeight(16);
  label->SetTextColor(QORVidColor(QORVidRGBA(0, 0, 0, 255)));
  label->SetCropPolicy(0);
  label->SetUseManipulatorFlag(0);
  // The text only shows: the pointer over it belongs to what lies under it, the row of a group
  // the flag was collapsed into.
  label->SetNeverPickedFlag(1);
  SetContentWidget(label);
  // Nothing else owns the label: the flag keeps its creation reference.
  _madeContent = QORSmartPtr<QORVidWidget>::Adopt(label);
}

void QOR3DAppMacroInputFlag::SetContentWidget(QORVidWidget* widget) {
  const bool changed = widget != _contentWidget;
  _contentWidget = widget;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ContentWidget");
  // While grouped, the member's row shows its content, not the member itself.
  if (QOR3DAppIndicatorGroup* group = GetGroup(); group && changed) group->ContentChanged(this);
}

void QOR3DAppMacroInputFlag::SetBarWidget(QORVidWidget* widget) {
  _barWidget = widget;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "BarWidget");
}

void QOR3DAppMacroInputFlag::SetExpanderWidget(QORVidWidget* widget) {
  _expanderWidget = widget;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ExpanderWidget");
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ExpanderVisibility");
  // A control brought in as expander takes its look now.
  if (QORVidCtl* control = QORSysDynamicCast<QORVidCtl>(widget)) control->ApplyTemplate();
}

void QOR3DAppMacroInputFlag::SetExpanderWidgetExpandState(int state) {
  QOR_SYP_CHANGE_PROPERTY(this, _expandState, state, "ExpanderWidgetExpandState");
}

// Recorded before the calls: Remove and Append send a member that does not already record the
// change back here, so it must record it first.
void QOR3DAppMacroInputFlag::SetGroup(QOR3DAppIndicatorGroup* group) {
  QORSmartPtr<QOR3DAppIndicatorGroup> former = QORSmartPtr<QOR3DAppIndicatorGroup>::Adopt(_group.Get());
  if (former.Get() == group) return;
  if (!group) _group.Reset();
  else if (!_group.Set(group)) return;
  if (former) former->Remove(this);
  if (group) group->Append(this);
}

void QOR3DAppMacroInputFlag::OnGroup() {}
void QOR3DAppMacroInputFlag::OnUngroup() {}

void QOR3DAppMacroInputFlag::OnCollapseGroup(QORBaseUnknown*, QORSYPEventArgs*) {
  if (QORSmartPtr<QOR3DAppIndicatorGroup> group = QORSmartPtr<QOR3DAppIndicatorGroup>::Adopt(_group.Get()))
    group->Group(this);
}

void QOR3DAppMacroInputFlag::OnExpandGroup(QORBaseUnknown*, QORSYPEventArgs*) {}

unsigned char QOR3DAppMacroInputFlag::IsTransparencyRequested() {
  if (_expanderWidget) {
    QORVidWidget* father = _expanderWidget->GetFatherWidget();
    if (father && father->GetVisibleFlag()) return 0;
  }
  return GetMouseOver() ? 0 : 1;
}

void QOR3DAppMacroInputFlag::RequestDelayedDestruction() {
  QORSmartPtr<QOR3DAppMacroInputFlag> self(this);
  LeaveGroup();
  _expanderWidget = _barWidget = _contentWidget = nullptr;
  QOR3DAppIndicatorFlag::RequestDelayedDestruction();
}

// The handlers call the virtual members through the member-function pointer, so that the same
// template button groups on a member and ungroups on a group.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppMacroInputFlag)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT_RO(QOR3DAppMacroInputFlag, BarWidget, QORVidWidget)
  QOR_SYP_PROPERTY_OBJECT_RO(QOR3DAppMacroInputFlag, ExpanderWidget, QORVidWidget)
  QOR_SYP_PROPERTY_OBJECT_RO(QOR3DAppMacroInputFlag, ContentWidget, QORVidWidget)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppMacroInputFlag, ExpanderVisibility)
  QOR_SYP_PROPERTY_INT(QOR3DAppMacroInputFlag, ExpanderWidgetExpandState)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppMacroInputFlag, OnCollapseGroup, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppMacroInputFlag, OnExpandGroup, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppMacroInputFlag), "QOR3DAppIndicatorFlag")
