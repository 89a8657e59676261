// QORVidCtlAbstractItemsView: a control that shows each item of a list model as one row built from a row template.
#pragma once

#include "QORSYPStyle.h"
#include "QORSYPTemplateData.h"
#include "QORVidContainer.h"
#include "QORVidCtl.h"
#include "QORVidMdlStandardList.h"

#include <vector>

// The view holds one reference on its model and follows its changes (QORVID_MODEL_CHANGED): row r
// shows the item at row r of the model. A row is the template ItemTemplate of the style sheet
// ItemStyle (a name below resources/styles, as for QORVidCtl::SetCustomStyle) instantiated with
// the item as templated object, so the template's bindings follow the item's properties and its
// handlers call the item's handler methods. Its widgets are placed in a container of their own
// (nested ones in the container element above them), which is a child of the view. A row stays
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

 protected:
  ~QORVidCtlAbstractItemsView() override;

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
};
