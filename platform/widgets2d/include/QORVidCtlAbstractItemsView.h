// QORVidCtlAbstractItemsView: a control that shows each item of a list model as one row built from a row template.
#pragma once

#include "QORSYPStyle.h"
#include "QORSYPTemplateData.h"
#include "QORVidContainer.h"
#include "QORVidCtl.h"
#include "QORVidDnD.h"
#include "QORVidMdlStandardList.h"

#include <vector>

// The view holds one reference on its model and follows its changes (QORVID_MODEL_CHANGED): row r
// shows the item at row r of the model. A row is the template ItemTemplate of the style sheet
// ItemStyle (a name below resources/styles, as for QORVidCtl::SetCustomStyle) instantiated with
// the item as templated object, so the template's bindings follow the item's properties and its
// handlers call the item's handler methods. Its widgets are placed in a row of their own, left
// to right (nested ones in the container element above them), which is a child of the view;
// the rows stand one below the other in model order, each as wide as the view. A row stays
// built while its item stays in the model: a change of the model builds rows for new items only,
// and drops the rows of items that left. Setting the model, the sheet or the template rebuilds
// every row. A sheet or template that cannot be used is reported by the styling framework once
// (until the sheet or the template changes) and leaves the view without rows.
//
// Seen by styles through the meta-class "QORVidCtlAbstractItemsView" (base "QORVidCtl"):
// property Model (object "QORVidMdlStandardList"), ItemStyle and ItemTemplate (QORUnicodeString):
//   <Element Class="QORVidCtlAbstractItemsView" Name="List">
//     <Property Name="ItemStyle" Value="MyWidget.sypstyle"/>
//     <Property Name="ItemTemplate" Value="Row"/>
//     <Bind Property="Model" Source="ListModel"/>
//   </Element>
class QORVidCtlAbstractItemsView : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlAbstractItemsView)

 public:
  explicit QORVidCtlAbstractItemsView(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // Borrowed; null when none.
  QORVidMdlStandardList* GetModel() const { return _model.Get(); }
  void SetModel(QORVidMdlStandardList* model);
  const QORUnicodeString& GetItemStyle() const { return _itemStyle; }
  void SetItemStyle(const QORUnicodeString& styleFile);
  const QORUnicodeString& GetItemTemplate() const { return _itemTemplate; }
  void SetItemTemplate(const QORUnicodeString& templateName);

  // The rows built, one per model row while the view has a usable row template, else none.
  int GetRowCount() const { return static_cast<int>(_rows.size()); }
  // Borrowed; null outside 0..GetRowCount()-1.
  QORVidContainer* GetRowWidget(int row) const;
  QORBaseUnknown* GetRowItem(int row) const;
  QORSYPTemplateData* GetRowTemplateData(int row) const;
  // The row's template element of that name, borrowed; null when there is none.
  QORBaseUnknown* FindRowElement(int row, const QORUnicodeString& name) const;
  // How many rows the view has built in all, for checking that rows are kept rather than rebuilt.
  int GetBuiltRowCount() const { return _built; }

  // Selection. The selected rows, in the order they were selected. The selection follows the
  // items: an item that moves keeps its selection, one that leaves the model leaves it. Every change of the selection, by program or by the user, raises
  // SelectionChanged (bubbling, QORSYPEventArgs) from the view once the selection is consistent.
  static QORSYPEvent* SelectionChanged();
  // Raised by the user's double-click on a row (bubbling, QORSYPEventArgs); the selection is
  // that of the first click.
  static QORSYPEvent* DoubleClick();
  std::vector<int> GetSelectedRows() const;
  // Adds a row of the model to the selection; nothing for a row outside the model or already
  // selected.
  void SelectRow(int row);
  void ClearSelection();
  // What the user does: a click selects the row alone, a double-click clicks and then raises
  // DoubleClick. 1 when done, 0 for a row outside the model or a disabled view.
  int PerformClickRow(int row);
  int PerformDoubleClickRow(int row);
  // Scrolls so that the row is in the middle of the view; the headless view records the row
  // last centred (-1 before any) and how many times it was asked.
  void CenterItem(int row);
  int GetCenteredRow() const { return _centered; }
  int GetCenterCount() const { return _centerCount; }
  // Drag and drop of rows. Before a drop, CanImportItems (bubbling, QORVidMdlDnDDataEventArgs)
  // asks whether it may happen: a handler that consumes it refuses the drop. Then the view moves
  // the dropped row before (location QORVidDnD::BeforeItem) or after (AfterItem) the target row
  // in the model and raises ItemsDropped with the rows as they were at the drop. The user's
  // drop of one row: 1 when done, 0 when refused, disabled or outside the model.
  static QORSYPEvent* CanImportItems();
  static QORSYPEvent* ItemsDropped();
  int PerformDropRow(int sourceRow, int targetRow, QORVidDnD::DropLocation location);
  // Readies the view for the user's pointer, as its owner does once the view is built: the
  // choices below go back to the toolkit's defaults (a row selected on the release of the
  // button, no dragging, no dropping, no drop location), for the owner to set its own after,
  // and from then on the rows answer the mouse at their pixels (QORVidPointerEditor): a press
  // on a row where none of the row's own controls takes it clicks the row (at the press, or at
  // the release with the select-on-release flag), the second press of a double click
  // double-clicks it, and, with a drag mode, a row dragged onto another and released there is
  // dropped before or after it (the target's upper or lower half, among the drop locations
  // allowed). A view never set up shows its rows without taking the pointer.
  virtual void Setup();
  bool IsSetUp() const { return _setUp; }
  // The row whose widget is row, -1 when it is none of this view's.
  int GetRowOf(const QORVidWidget* row) const;
  // Drag-and-drop choices of the toolkit, kept as given: the possible effects, whether a press
  // selects only on release, the drag and drop modes and the set of drop locations
  // (QORVidDnD bits).
  void SetPossibleDnDEffects(int effects) { _dndEffects = effects; }
  int GetPossibleDnDEffects() const { return _dndEffects; }
  void SetSelectOnReleaseFlag(bool flag) { _selectOnRelease = flag; }
  bool GetSelectOnReleaseFlag() const { return _selectOnRelease; }
  void SetDragMode(int mode) { _dragMode = mode; }
  int GetDragMode() const { return _dragMode; }
  void SetDropMode(int mode) { _dropMode = mode; }
  int GetDropMode() const { return _dropMode; }
  void SetDropLocations(int locations) { _dropLocations = locations; }
  int GetDropLocations() const { return _dropLocations; }

 protected:
  ~QORVidCtlAbstractItemsView() override;
  QORMathVector2Df ComputeContentSize() override;
  void ArrangeChildren() override;

 private:
  struct Row {
    QORBaseUnknown_var item;
    QORSmartPtr<QORVidContainer> widget;
    QORSmartPtr<QORSYPTemplateData> data;
  };
  void OnModelChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  // Brings the rows in step with the model; rebuild drops every row first.
  void Synchronize(bool rebuild);
  void DropRows();
  bool LoadStyle();
  bool MakeRow(QORBaseUnknown* item, Row& row);
  bool TemplateRefused() const;

  QORSmartPtr<QORVidMdlStandardList> _model;
  QORCallback _modelCookie = 0;
  QORUnicodeString _itemStyle{""}, _itemTemplate{""};
  QORSmartPtr<QORSYPStyle> _style;
  QORUnicodeString _loadedStyle{""};
  bool _styleRefused = false;
  QORUnicodeString _refusedStyle{""}, _refusedTemplate{""};
  std::vector<Row> _rows;
  int _built = 0;
  int _synchronizing = 0;
  bool _pending = false;
  bool _pendingRebuild = false;
  void SelectionModified();
  std::vector<QORBaseUnknown_var> _selected;
  int _centered = -1, _centerCount = 0;
  int _dndEffects = 0, _dragMode = 0, _dropMode = 0, _dropLocations = 0;
  bool _selectOnRelease = true;
  bool _setUp = false;
};
