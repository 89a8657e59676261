// The items view: one row per model item from a row template, kept in step with the model, and its meta-class builder.
#include "QORVidCtlAbstractItemsView.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORVidLayStack.h"
#include "QORVidMdlDnDDataEventArgs.h"
#include "QORVidRoutedEvent.h"
#include "QORVidTemplateWidgets.h"
#include "QORSYPIntrospectableAdapter.h"

#include <algorithm>
#include <utility>

// Shows a list model as a stack of rows, each built from one style template bound to its item. A
// change of model, style sheet, template or model content leads to Synchronize, which reuses rows
// by item identity, builds missing ones and puts them back in model order. ComputeContentSize and
// ArrangeChildren then lay the rows out from top to bottom. The selection holds items rather than
// row numbers, so it follows them when rows move. Clicks and drops are entered by row through the
// Perform methods, which change the selection or the model and raise the routed events.
QOR_IMPLEMENT_CLASS(QORVidCtlAbstractItemsView, QORVidCtl, "QORWidgets2D")

QORVidCtlAbstractItemsView::QORVidCtlAbstractItemsView(QORCommand* father, const QORString& name)
    : QORVidCtl(father, name) {}

QORVidCtlAbstractItemsView::~QORVidCtlAbstractItemsView() {
  if (_model && _modelCookie) RemoveCallback(_model.Get(), _modelCookie);
  DropRows();
}

void QORVidCtlAbstractItemsView::SetModel(QORVidMdlStandardList* model) {
  if (model == _model.Get()) return;
  if (_model && _modelCookie) RemoveCallback(_model.Get(), _modelCookie);
  _modelCookie = 0;
  _model = model;
  if (_model)
    _modelCookie = AddCallback(_model.Get(), QORVidMdlStandardList::QORVID_MODEL_CHANGED,
                               &QORVidCtlAbstractItemsView::OnModelChanged);
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Model");
  // A full rebuild, because matching by item alone would carry rows over when both models hold the
  // same item.
  Synchronize(true);
}

void QORVidCtlAbstractItemsView::SetItemStyle(const QORUnicodeString& styleFile) {
  if (!QOR_SYP_CHANGE_PROPERTY(this, _itemStyle, styleFile, "ItemStyle")) return;
  Synchronize(true);
}

void QORVidCtlAbstractItemsView::SetItemTemplate(const QORUnicodeString& templateName) {
  if (!QOR_SYP_CHANGE_PROPERTY(this, _itemTemplate, templateName, "ItemTemplate")) return;
  Synchronize(true);
}

QORVidContainer* QORVidCtlAbstractItemsView::GetRowWidget(int row) const {
  return row >= 0 && row < GetRowCount() ? _rows[row].widget.Get() : nullptr;
}

QORBaseUnknown* QORVidCtlAbstractItemsView::GetRowItem(int row) const {
  return row >= 0 && row < GetRowCount() ? _rows[row].item.Get() : nullptr;
}

QORSYPTemplateData* QORVidCtlAbstractItemsView::GetRowTemplateData(int row) const {
  return row >= 0 && row < GetRowCount() ? _rows[row].data.Get() : nullptr;
}

QORBaseUnknown* QORVidCtlAbstractItemsView::FindRowElement(int row, const QORUnicodeString& name) const {
  QORSYPTemplateData* data = GetRowTemplateData(row);
  return data ? data->FindFromName(name) : nullptr;
}

void QORVidCtlAbstractItemsView::OnModelChanged(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                QORCallback) {
  Synchronize(false);
}

// Loads the sheet once per name and remembers failure as well as success: after a refused sheet,
// later model changes return false without another load until ItemStyle names a different one.
bool QORVidCtlAbstractItemsView::LoadStyle() {
  if (_style && _loadedStyle == _itemStyle) return true;
  if (_styleRefused && _loadedStyle == _itemStyle) return false;
  _style = nullptr;
  _loadedStyle = _itemStyle;
  QORSYPStyle* loaded = nullptr;
  _styleRefused = QORSYPStyle::Load(_itemStyle, loaded) != S_OK;
  if (!_styleRefused) _style = QORSmartPtr<QORSYPStyle>::Adopt(loaded);
  return !_styleRefused;
}

bool QORVidCtlAbstractItemsView::MakeRow(QORBaseUnknown* item, Row& row) {
  QORSYPTemplateData* made = nullptr;
  if (FAILED(_style->Instantiate(_itemTemplate, "", item, made)) || !made) return false;
  row.item = item;
  row.data = QORSmartPtr<QORSYPTemplateData>::Adopt(made);
  QORVidLayStack* line = new QORVidLayStack(nullptr, QORString("Row"));
  line->SetOrientation(1);
  row.widget = QORSmartPtr<QORVidContainer>::Adopt(line);
  // As in a control's own template, with the row in the control's place.
  QORVidPlaceTemplateWidgets<QORVidWidget, QORVidContainer>(made, row.widget.Get());
  ++_built;
  return true;
}

void QORVidCtlAbstractItemsView::Synchronize(bool rebuild) {
  // A row's bindings may change the model while rows are being built: the outer call goes again.
  if (_synchronizing) {
    // The running pass picks this up at its loop test; a rebuild once asked for is not lost to a
    // later plain request.
    _pending = true;
    _pendingRebuild = _pendingRebuild || rebuild;
    return;
  }
  // Holds the view through bindings, layout and selection handlers, which could otherwise release
  // it midway.
  QORSmartPtr<QORVidCtlAbstractItemsView> self(this);
  ++_synchronizing;
  _pendingRebuild = rebuild;
  do {
    _pending = false;
    if (std::exchange(_pendingRebuild, false)) DropRows();
    if (!_model || _itemStyle.IsEmpty() || _itemTemplate.IsEmpty() || !LoadStyle() || TemplateRefused()) {
      DropRows();
      // In a do-while loop, continue goes to the test, so a change that arrived while the rows
      // were dropped still gets its pass.
      continue;
    }
    std::vector<Row> previous;
    previous.swap(_rows);
    // Marks rows already taken, so an item listed twice in the model gets two separate rows.
    std::vector<bool> kept(previous.size(), false);
    std::vector<Row> next;
    bool refused = false;
    for (int r = 0; r < _model->GetRowCount() && !refused; ++r) {
      QORBaseUnknown* item = _model->GetItem(r);
      Row row;
      // Going from items A, B, C to C, A, D reuses the rows of C and A, builds one for D and
      // leaves B's behind in previous.
      for (size_t i = 0; i < previous.size() && !row.item; ++i)
        if (!kept[i] && previous[i].item.Get() == item) {
          kept[i] = true;
          row = std::move(previous[i]);
        }
      if (!row.item && !MakeRow(item, row)) refused = true;
      if (!refused) next.push_back(std::move(row));
    }
    if (refused) {
      // Reported once by the styling framework; not tried again until the sheet or template changes.
      _refusedStyle = _itemStyle;
      _refusedTemplate = _itemTemplate;
      next.clear();
    }
    // Rows go out of the view, then come back in model order.
    for (Row& row : previous)
      if (row.widget) RemoveChild(row.widget.Get());
    // Reused rows are still children at their old places, and AddChild would leave them there with
    // S_FALSE; taking them out first gives the new order.
    for (Row& row : next) RemoveChild(row.widget.Get());
    for (Row& row : next) AddChild(row.widget.Get());
    _rows = std::move(next);
  } while (_pending);
  // Lowered before Update, so a model change during the layout starts a pass of its own instead of
  // only setting _pending, which this call no longer reads.
  --_synchronizing;
  Update();
  // Items that left the model leave the selection.
  const size_t before = _selected.size();
  std::erase_if(_selected, [this](const QORBaseUnknown_var& item) { return !_model || _model->IndexOf(item.Get()) < 0; });
  if (_selected.size() != before) SelectionModified();
}

bool QORVidCtlAbstractItemsView::TemplateRefused() const {
  // Only the last refused pair is remembered: another sheet or template is tried at once, and
  // returning to the refused pair finds it still refused unless another refusal replaced it.
  return !_refusedTemplate.IsEmpty() && _refusedTemplate == _itemTemplate && _refusedStyle == _itemStyle;
}

void QORVidCtlAbstractItemsView::DropRows() {
  std::vector<Row> rows;
  rows.swap(_rows);
  for (Row& row : rows) RemoveChild(row.widget.Get());
}

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlAbstractItemsView, SelectionChanged, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlAbstractItemsView, DoubleClick, QORSYPEventArgs)

std::vector<int> QORVidCtlAbstractItemsView::GetSelectedRows() const {
  std::vector<int> rows;
  if (!_model) return rows;
  // Follows the order of selection, not of rows: selecting row 4 and then row 1 gives 4, 1.
  for (const QORBaseUnknown_var& item : _selected) {
    int row = _model->IndexOf(item.Get());
    if (row >= 0) rows.push_back(row);
  }
  return rows;
}

void QORVidCtlAbstractItemsView::SelectionModified() {
  QORSmartPtr<QORVidCtlAbstractItemsView> self(this);
  DispatchNewEvent(SelectionChanged());
}

void QORVidCtlAbstractItemsView::SelectRow(int row) {
  if (!_model || row < 0 || row >= _model->GetRowCount()) return;
  QORBaseUnknown* item = _model->GetItem(row);
  for (const QORBaseUnknown_var& selected : _selected)
    if (selected.Get() == item) return;
  _selected.emplace_back(item);
  SelectionModified();
}

void QORVidCtlAbstractItemsView::ClearSelection() {
  if (_selected.empty()) return;
  _selected.clear();
  SelectionModified();
}

int QORVidCtlAbstractItemsView::PerformClickRow(int row) {
  if (!GetEnableFlag() || !_model || row < 0 || row >= _model->GetRowCount()) return 0;
  QORBaseUnknown* item = _model->GetItem(row);
  // Clicking the sole selected row succeeds without an event; with two rows selected, clicking
  // either reduces the selection to it and raises one.
  if (_selected.size() == 1 && _selected.front().Get() == item) return 1;
  _selected.clear();
  _selected.emplace_back(item);
  SelectionModified();
  return 1;
}

int QORVidCtlAbstractItemsView::PerformDoubleClickRow(int row) {
  // The click comes first, so SelectionChanged, when raised, precedes DoubleClick, and a refused
  // click raises neither.
  if (!PerformClickRow(row)) return 0;
  DispatchNewEvent(DoubleClick());
  return 1;
}

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlAbstractItemsView, CanImportItems, QORVidMdlDnDDataEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlAbstractItemsView, ItemsDropped, QORVidMdlDnDDataEventArgs)

int QORVidCtlAbstractItemsView::PerformDropRow(int sourceRow, int targetRow, QORVidDnD::DropLocation location) {
  if (!GetEnableFlag() || !_model) return 0;
  const int count = _model->GetRowCount();
  if (sourceRow < 0 || sourceRow >= count || targetRow < 0 || targetRow >= count || sourceRow == targetRow) return 0;
  QORSmartPtr<QORVidCtlAbstractItemsView> self(this);
  // Held here because the model may drop its last reference to the source between removal and
  // insertion.
  QORBaseUnknown_var source(_model->GetItem(sourceRow));
  QORBaseUnknown_var target(_model->GetItem(targetRow));
  auto makeArgs = [&](QORSYPEvent* event) {
    QORSmartPtr<QORVidMdlDnDDataEventArgs> args(new QORVidMdlDnDDataEventArgs(event));
    args->Release();
    args->SetTarget(targetRow, target.Get(), location);
    args->AddDropped(sourceRow, source.Get());
    return args;
  };
  QORSmartPtr<QORVidMdlDnDDataEventArgs> ask = makeArgs(CanImportItems());
  Dispatch(ask.Get());
  // A handler refuses the drop by consuming the CanImportItems event; the move is then not made.
  if (ask->IsConsumed()) return 0;
  _model->RemoveItem(sourceRow);
  // The target is looked up again because the removal may have shifted it: in A, B, C, D, dropping
  // row 0 after row 2 leaves C at 1, inserts at 2 and gives B, C, A, D.
  int at = _model->IndexOf(target.Get());
  if (location == QORVidDnD::AfterItem) ++at;
  _model->InsertAt(at, source.Get());
  // This event reports the row numbers from before the move.
  QORSmartPtr<QORVidMdlDnDDataEventArgs> dropped = makeArgs(ItemsDropped());
  Dispatch(dropped.Get());
  return 1;
}

void QORVidCtlAbstractItemsView::Setup() {
  _selectOnRelease = true;
  _dndEffects = _dragMode = _dropMode = _dropLocations = 0;
  _setUp = true;
}

int QORVidCtlAbstractItemsView::GetRowOf(const QORVidWidget* row) const {
  for (int r = 0; r < GetRowCount(); ++r)
    if (row && _rows[r].widget.Get() == row) return r;
  return -1;
}

// Only rows count, not other children: rows of 80 x 20 and 100 x 30 without margins give 100 x 50.
QORMathVector2Df QORVidCtlAbstractItemsView::ComputeContentSize() {
  float width = 0.0f, height = 0.0f;
  for (const Row& row : _rows) {
    if (!row.widget->GetVisibleFlag()) continue;
    const QORMathVector2Df size = row.widget->GetDesiredDimensionWithMargins();
    width = std::max(width, size.GetX());
    height += size.GetY();
  }
  return QORMathVector2Df(width, height);
}

void QORVidCtlAbstractItemsView::ArrangeChildren() {
  float at = 0.0f;
  for (const Row& row : _rows) {
    QORVidWidget* widget = row.widget.Get();
    if (!widget->GetVisibleFlag()) continue;
    const float height = widget->GetDesiredDimension().GetY();
    PlaceChild(widget, widget->GetLeftMargin(), at + widget->GetTopMargin(),
               std::max(0.0f, GetDimension().GetX() - widget->GetLeftMargin() - widget->GetRightMargin()), height);
    // In a view 200 wide, a first row 20 high with margins of 5 at the sides and 2 above and below
    // is placed at 5, 2 with width 190, and the next row's room starts at 24.
    at += widget->GetTopMargin() + height + widget->GetBottomMargin();
  }
}

void QORVidCtlAbstractItemsView::CenterItem(int row) {
  // Only records the request; the count rises even when the same row is asked for again.
  _centered = row;
  ++_centerCount;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlAbstractItemsView)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(QORVidCtlAbstractItemsView, Model, QORVidMdlStandardList)
QOR_SYP_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORVidCtlAbstractItemsView, ItemStyle)
  QOR_SYP_PROPERTY_STRING(QORVidCtlAbstractItemsView, ItemTemplate)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlAbstractItemsView, SelectionChanged)
  QOR_SYP_EVENT(QORVidCtlAbstractItemsView, DoubleClick)
  QOR_SYP_EVENT(QORVidCtlAbstractItemsView, CanImportItems)
  QOR_SYP_EVENT(QORVidCtlAbstractItemsView, ItemsDropped)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlAbstractItemsView), "QORVidCtl")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlAbstractItemsViewSYPMetaClassBuilder",
                              &fctCreateQORVidCtlAbstractItemsViewSYPMetaClassBuilder);
  return true;
}();
}  // namespace
