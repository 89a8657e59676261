// QOR3DAppMacroInputFlag: an indicator flag that also shows a content widget, optional bar and expander widgets, and can belong to an indicator group.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppIndicatorFlag.h"
#include "QORVar.h"
#include "QORWeakRef.h"

class QOR3DAppIndicatorGroup;
class QORVidWidget;

// Its look is the template "QOR3DAppMacroInputFlag" of "QOR3DAppIndicatorFlag.QORSYPStyle",
// whose group button calls OnCollapseGroup: on a member it collapses the members into their
// group, on a group it expands them again. Setters store and announce on every call, except
// SetExpanderWidgetExpandState, which announces a change only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppMacroInputFlag : public QOR3DAppIndicatorFlag {
  QOR_DECLARE_CLASS(QOR3DAppMacroInputFlag)

 public:
  QOR3DAppMacroInputFlag(QORCommand* father, const QORString& name);
  QOR3DAppMacroInputFlag();

  // A new text label named "Content" becomes the content widget (each call makes a new one;
  // the flag keeps the last label it made alive).
  void SetContent(const QORUnicodeString& text);
  void SetContentWidget(QORVidWidget* widget);
  QORVidWidget* GetContentWidget() const { return _contentWidget; }
  void SetBarWidget(QORVidWidget* widget);
  QORVidWidget* GetBarWidget() const { return _barWidget; }
  // Announces "ExpanderWidget" then "ExpanderVisibility", and has the styling framework load the
  // new expander's resources.
  void SetExpanderWidget(QORVidWidget* widget);
  QORVidWidget* GetExpanderWidget() const { return _expanderWidget; }
  int GetExpanderVisibility() const { return _expanderWidget ? 1 : 0; }
  void SetExpanderWidgetExpandState(int state);
  int GetExpanderWidgetExpandState() const { return _expandState; }

  // Leaves the group it is in (Remove), joins the new one (Append) when it differs. The group
  // is followed weakly: null once it is gone.
  void SetGroup(QOR3DAppIndicatorGroup* group);
  QOR3DAppIndicatorGroup* GetGroup() const;

  virtual void OnGroup();
  virtual void OnUngroup();
  virtual void OnCollapseGroup(QORBaseUnknown* sender, QORSYPEventArgs* args);
  virtual void OnExpandGroup(QORBaseUnknown* sender, QORSYPEventArgs* args);

  // An open expander (its father widget visible) keeps the flag opaque.
  unsigned char IsTransparencyRequested() override;

  void RequestDelayedDestruction() override;

 protected:
  ~QOR3DAppMacroInputFlag() override;

 private:
  void Init();
  void LeaveGroup();

  QORVidWidget* _expanderWidget = nullptr;
  QORVidWidget* _barWidget = nullptr;
  QORVidWidget* _contentWidget = nullptr;
  QORSysWeakRef<QOR3DAppIndicatorGroup> _group;
  int _expandState = 0;
  QORSmartPtr<QORVidWidget> _madeContent;
};
