// The items view: a row per model item from a row template bound to its item, rows kept across model changes, and what cannot be built.
#include "QOR3DViewer.h"
#include "QORCheck.h"
#include "QORMouseDevice.h"
#include "QORTransaction.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPStyle.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVidCtlLabel.h"
#include "QORVidCtlSpinBox.h"
#include "QORVidPointerEditor.h"
#include "QORVidTestLog.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The item of a row: a name, a count, and the handler the row's field calls.
class QORTestItem : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestItem)

 public:
  QORTestItem() = default;
  explicit QORTestItem(const char* name) : _name(name) {}
  const QORUnicodeString& GetName() const { return _name; }
  // An equal name returns before the dispatch, so listeners hear of real changes only. The member
  // is assigned first because a listener may read the property back while being notified.
  void SetName(const QORUnicodeString& name) {
    if (name == _name) return;
    _name = name;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Name");
  }
  int GetCount() const { return _count; }
  // Follows the same rule as SetName. It also stops a value that comes back through a binding:
  // when the field writes 30 and 30 arrives again, nothing more is announced.
  void SetCount(int count) {
    if (count == _count) return;
    _count = count;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Count");
  }
  void OnEdited(QORBaseUnknown* sender, QORSYPEventArgs*) {
    ++edits;
    lastSender = sender;
  }
  int edits = 0;
  // Kept for comparing addresses; it holds no reference and must not be dereferenced once the row
  // may be gone.
  QORBaseUnknown* lastSender = nullptr;

 private:
  QORUnicodeString _name{""};
  int _count = 0;
};
QOR_IMPLEMENT_CLASS(QORTestItem, QORBaseUnknown, "QORWidgets2DTests")

// A control whose template holds a list of its items.
class QORTestListCtl : public QORVidCtl {
  QOR_DECLARE_CLASS(QORTestListCtl)

 public:
  // Adopt takes over the reference that comes with new, so no matching Release is needed.
  QORTestListCtl() { _items = QORSmartPtr<QORVidMdlStandardList>::Adopt(new QORVidMdlStandardList()); }
  QORVidMdlStandardList* GetItems() const { return _items.Get(); }
  // The announcement is what lets a binding on Items pass the new list on. It comes after the
  // assignment, so a reader sees the new list.
  void SetItems(QORVidMdlStandardList* items) {
    if (items == _items.Get()) return;
    _items = items;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Items");
  }

 private:
  QORSmartPtr<QORVidMdlStandardList> _items;
};
QOR_IMPLEMENT_CLASS(QORTestListCtl, QORVidCtl, "QORWidgets2DTests")

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestItem)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORTestItem, Count)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORTestItem, Name)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORTestItem, OnEdited, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, nullptr)

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestListCtl)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT(QORTestListCtl, Items, QORVidMdlStandardList)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORTestListCtl), "QORVidCtl")

namespace {

class QORVidCtlAbstractItemsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registers the builders defined by the macros above, each under its class name plus a fixed
    // suffix, before a test binds a property of either class by name.
    QORFillDictionary::Register("QORTestItemSYPMetaClassBuilder", &fctCreateQORTestItemSYPMetaClassBuilder);
    QORFillDictionary::Register("QORTestListCtlSYPMetaClassBuilder", &fctCreateQORTestListCtlSYPMetaClassBuilder);
    const char* previous = QORGetEnvValue("QORInstallPath");
    _hadInstall = previous != nullptr;
    // The text is copied before the variable is overwritten, since the returned pointer may refer
    // to the environment's own storage. The separate flag tells an unset variable from one set to
    // an empty text.
    if (previous) _previousInstall = previous;
    const std::string install = (std::filesystem::path(QOR_WIDGETS2D_TEST_DIR) / "styles").string();
    // Style sheets named by the tests are looked up from here, so this has to be done before a
    // test sets a style.
    QORSetEnv("QORInstallPath", install.c_str());
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    model = QORSmartPtr<QORVidMdlStandardList>::Adopt(new QORVidMdlStandardList());
    view = QORSmartPtr<QORVidCtlAbstractItemsView>::Adopt(new QORVidCtlAbstractItemsView(nullptr, "List"));
  }
  void TearDown() override {
    // The view goes before the model it shows, and both go before the log is cleared, so a report
    // made during their destruction does not reach the next test.
    view.Reset();
    model.Reset();
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
    // Null is passed if the variable was not set before, so that the following tests do not find
    // an empty path instead of none.
    QORSetEnv("QORInstallPath", _hadInstall ? _previousInstall.c_str() : nullptr);
  }
  // The caller may drop the returned pointer: the model keeps the item alive, as the tests that
  // ignore the result rely on.
  QORSmartPtr<QORTestItem> Add(const char* name) {
    QORSmartPtr<QORTestItem> item = QORSmartPtr<QORTestItem>::Adopt(new QORTestItem(name));
    model->Append(item.Get());
    return item;
  }
  // Sheet and template name are in place before the model arrives, so the rows are built once,
  // when there is something to show.
  void ShowRows() {
    view->SetItemStyle("QORTestItems.sypstyle");
    view->SetItemTemplate("Row");
    view->SetModel(model.Get());
  }
  // Gives null if the row has no element of that name or if it is of another type, so tests check
  // the result before using it.
  QORVidCtlLabel* Label(int row) const { return QORSysDynamicCast<QORVidCtlLabel>(view->FindRowElement(row, "Name")); }
  QORVidCtlSpinBox* Field(int row) const {
    return QORSysDynamicCast<QORVidCtlSpinBox>(view->FindRowElement(row, "Count"));
  }
  // The label texts of the rows, in row order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // A missing label becomes a visible text, so the comparison fails with a readable list instead
    // of a null access.
    for (int r = 0; r < view->GetRowCount(); ++r) names.push_back(Label(r) ? Label(r)->GetText().str() : "<none>");
    return names;
  }

  QORSmartPtr<QORVidMdlStandardList> model;
  QORSmartPtr<QORVidCtlAbstractItemsView> view;
  bool _quiet = false;
  bool _hadInstall = false;
  std::string _previousInstall;
};

}  // namespace

TEST_F(QORVidCtlAbstractItemsViewTest, RowsFollowTheModelAndAreKeptWhileTheirItemStays) {
  QORSmartPtr<QORTestItem> a = Add("A"), b = Add("B");
  ShowRows();
  ASSERT_EQ(view->GetRowCount(), 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  // This counts rows built so far, not rows present, which is how the test tells kept rows from
  // rebuilt ones.
  EXPECT_EQ(view->GetBuiltRowCount(), 2);

  // The row's widgets form the template's tree inside the row, the row inside the view.
  QORVidContainer* rowA = view->GetRowWidget(0);
  ASSERT_TRUE(rowA);
  EXPECT_EQ(rowA->GetFatherWidget(), view.Get());
  EXPECT_EQ(view->GetChildWidget(0), rowA);
  // Box is nested in the row and the field in Box, so finding the field shows that the search goes
  // deeper than the row's direct children.
  auto* box = QORSysDynamicCast<QORVidContainer>(view->FindRowElement(0, "Box"));
  ASSERT_TRUE(box && Field(0) && Label(0));
  EXPECT_EQ(Label(0)->GetFatherWidget(), rowA);
  EXPECT_EQ(box->GetFatherWidget(), rowA);
  EXPECT_EQ(Field(0)->GetFatherWidget(), box);
  EXPECT_EQ(view->GetRowItem(0), a.Get());

  // New items get new rows; the others keep theirs.
  QORSysWeakRef<QORVidCtlLabel> labelB(Label(1));
  QORSmartPtr<QORTestItem> c = Add("C");
  QORSmartPtr<QORTestItem> first = QORSmartPtr<QORTestItem>::Adopt(new QORTestItem("First"));
  model->InsertAt(0, first.Get());
  EXPECT_EQ(Names(), (std::vector<std::string>{"First", "A", "B", "C"}));
  // Two rows were built at first and one for each new item, giving 4. Rebuilding everything on
  // each change would have counted 2 + 3 + 4 = 9.
  EXPECT_EQ(view->GetBuiltRowCount(), 4);
  EXPECT_EQ(view->GetRowWidget(1), rowA);
  // First was built last but sits at index 0, so the child order must follow the model and not the
  // order of building.
  for (int r = 0; r < view->GetRowCount(); ++r) EXPECT_EQ(view->GetChildWidget(r), view->GetRowWidget(r)) << r;

  // A removed item takes its row with it.
  model->RemoveItem(2);
  // Index 2 held B, because the insertion at the front had moved it on from 1.
  EXPECT_EQ(Names(), (std::vector<std::string>{"First", "A", "C"}));
  EXPECT_TRUE(labelB.IsNull()) << "the row of B is gone";
  EXPECT_EQ(view->GetChildWidgetCount(), 3);
  model->RemoveAll();
  EXPECT_EQ(view->GetRowCount(), 0);
  EXPECT_EQ(view->GetChildWidgetCount(), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidCtlAbstractItemsViewTest, ARowShowsItsItemAndEditsItThroughItsBindingsAndHandlers) {
  QORSmartPtr<QORTestItem> a = Add("A"), b = Add("B");
  // Set before the rows exist, so no change notice can carry the 7 to the field; it has to be read
  // when the row is built.
  a->SetCount(7);
  ShowRows();
  ASSERT_TRUE(Field(0) && Field(1));
  EXPECT_EQ(Field(0)->GetValue(), 7) << "a row takes its item's values when it is built";

  a->SetName("Renamed");
  b->SetCount(12);
  EXPECT_EQ(Label(0)->GetText(), "Renamed");
  EXPECT_EQ(Field(1)->GetValue(), 12);
  EXPECT_EQ(Field(0)->GetValue(), 7) << "each row follows its own item";

  // The user edits row B's field: the item takes the value, then its handler runs.
  ASSERT_TRUE(Field(1)->EnterValue(30));
  EXPECT_EQ(b->GetCount(), 30);
  EXPECT_EQ(b->edits, 1);
  // The handler belongs to the row's item, but its sender is the widget that was edited.
  EXPECT_EQ(b->lastSender, Field(1));
  EXPECT_EQ(a->edits, 0);
  EXPECT_EQ(a->GetCount(), 7);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidCtlAbstractItemsViewTest, RowsNeedAModelAndAUsableTemplateReportedOnce) {
  QORSmartPtr<QORTestItem> a = Add("A");
  view->SetModel(model.Get());
  EXPECT_EQ(view->GetRowCount(), 0) << "no row template yet";

  // Each case lists the one report it must cause. The model already holds A and is set, so
  // changing the sheet or template takes effect at once.
  const struct {
    const char* name;
    const char* style;
    const char* tpl;
    const char* report;
  } rows[] = {
      {"a sheet that is not there", "QORNoSuchItems.sypstyle", "Row", QORSYPStyle::kFileNotFound},
      {"a template the sheet lacks", "QORTestItems.sypstyle", "Missing", QORSYPStyle::kUnknownTemplate},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORCheckLog::Clear();
    // In the second case the template name is still Row when the valid sheet arrives, so the count
    // of 0 below also demands that no row of that pair is left over.
    view->SetItemStyle(row.style);
    view->SetItemTemplate(row.tpl);
    Add("B");
    Add("C");
    EXPECT_EQ(view->GetRowCount(), 0);
    // After the failure two items are added. One report in total means that the view remembers the
    // failure until its sheet or template changes.
    EXPECT_EQ(QORCheckLog::Count(row.report), 1) << "not once per change of the model";
    EXPECT_EQ(QORCheckLog::Count(), 1);
  }

  // A template whose binding fails still makes rows (what failed is reported with it).
  QORCheckLog::Clear();
  view->SetItemTemplate("BrokenRow");
  EXPECT_EQ(view->GetRowCount(), model->GetRowCount());
  // The binding is tried once per row, so the five items in the model give five reports.
  EXPECT_EQ(QORCheckLog::Count(QORSYPStyle::kBindingRefused), model->GetRowCount());

  view->SetItemTemplate("Row");
  // A comes from the start of the test, and B and C were added by each of the two failing cases. A
  // usable template brings rows for all of them without setting the model again.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "B", "C"}));
  view->SetModel(nullptr);
  EXPECT_EQ(view->GetRowCount(), 0);
  EXPECT_EQ(view->GetChildWidgetCount(), 0);
}

TEST_F(QORVidCtlAbstractItemsViewTest, AStyleBindsTheListToItsControlsModel) {
  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QORVidCtlAbstractItemsView");
  ASSERT_TRUE(meta);
  EXPECT_TRUE(meta->IsAKindOf("QORVidCtl"));
  for (const char* property : {"Model", "ItemStyle", "ItemTemplate"})
    EXPECT_TRUE(meta->FindProperty(property)) << property;

  QORSmartPtr<QORTestListCtl> ctl = QORSmartPtr<QORTestListCtl>::Adopt(new QORTestListCtl());
  QORSmartPtr<QORTestItem> a = QORSmartPtr<QORTestItem>::Adopt(new QORTestItem("A"));
  ctl->GetItems()->Append(a.Get());
  // The list already holds an item when the style is applied, so the row must come from the
  // binding's first transfer.
  ASSERT_EQ(ctl->SetCustomStyle("QORTestItems.sypstyle", "List", ""), S_OK);
  // Items is here the name of an object inside the applied template; the control's property has
  // the same name.
  auto* list = QORSysDynamicCast<QORVidCtlAbstractItemsView>(ctl->TryRetrieveSypNamedObject("Items"));
  ASSERT_TRUE(list);
  // The pointers are equal: the view shows the control's own list, not a copy.
  EXPECT_EQ(list->GetModel(), ctl->GetItems());
  ASSERT_EQ(list->GetRowCount(), 1);

  // A new model of the control reaches the list through the binding.
  QORSmartPtr<QORVidMdlStandardList> other = QORSmartPtr<QORVidMdlStandardList>::Adopt(new QORVidMdlStandardList());
  QORSmartPtr<QORTestItem> b = QORSmartPtr<QORTestItem>::Adopt(new QORTestItem("B"));
  other->Append(b.Get());
  other->Append(a.Get());
  ctl->SetItems(other.Get());
  ASSERT_EQ(list->GetRowCount(), 2);
  // The new list puts b in front of a, so a row left over from the old list would show the wrong
  // item here.
  EXPECT_EQ(list->GetRowItem(0), b.Get());
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidCtlAbstractItemsViewTest, TheViewsRowsGoWithItAndItsItemsStay) {
  QORSmartPtr<QORTestItem> a = Add("A");
  ShowRows();
  // Weak references again, since strong ones would keep the widgets alive after their view.
  QORSysWeakRef<QORVidCtlSpinBox> field(Field(0));
  QORSysWeakRef<QORVidContainer> row(view->GetRowWidget(0));
  view.Reset();
  EXPECT_TRUE(field.IsNull());
  EXPECT_TRUE(row.IsNull());
  EXPECT_EQ(model->GetRowCount(), 1);
  // The item's bindings to the dead row do nothing.
  a->SetName("After");
  // Both new values differ from the old ones, so the setters do dispatch and the bindings to the
  // destroyed row are put to the test.
  a->SetCount(3);
  EXPECT_EQ(a->GetCount(), 3);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidCtlAbstractItemsViewTest, ASetUpViewTakesThePointerOnItsRowsOneBelowTheOther) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
  Add("A");
  Add("B");
  Add("C");
  ShowRows();
  view->SetPosition(10.0f, 10.0f);
  view->SetViewer(viewer.Get());
  // The positions read below depend on this layout; without it the aimed points could miss the
  // rows.
  view->UpdateLayout(true);
  QORVidTestLog log;
  for (QORSYPEvent* e : {QORVidCtlAbstractItemsView::DoubleClick(), QORVidCtlAbstractItemsView::ItemsDropped()})
    log.Listen(view.Get(), e);
  // Where the user aims: the middle of a row's name, or a point of its upper or lower half.
  auto at = [this](int row, float part) {
    float x = 0.0f, y = 0.0f;
    Label(row)->GetPositionInViewer(x, y);
    return QORMathPoint2Df(x + 2.0f, y + Label(row)->GetDimension().GetY() * part);
  };
  for (int r = 1; r < 3; ++r) EXPECT_GE(at(r, 0.0f).GetY(), at(r - 1, 1.0f).GetY()) << "row " << r << " below the last";
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  unsigned int time = 0;
  // Time moves on by 1000 before each press, so that two calls do not count as a double click. The
  // result is that of the press, nonzero if something took it.
  auto click = [&](const QORMathPoint2Df& p) {
    const int taken = mouse->PressButton(p, QORMouseDevice::LeftButton, 0, time += 1000);
    mouse->ReleaseButton(p, QORMouseDevice::LeftButton, 0, time);
    return taken;
  };
  EXPECT_EQ(click(at(1, 0.5f)), 0) << "a view never set up shows its rows only";
  EXPECT_TRUE(view->GetSelectedRows().empty());

  // Set before Setup on purpose: the 3 must fall back to 0. Whatever a caller wants to differ from
  // the defaults has to be set after Setup, as done again below.
  view->SetDragMode(3);
  view->Setup();
  EXPECT_EQ(view->GetDragMode(), 0) << "the setup starts from the toolkit's defaults";
  EXPECT_TRUE(view->GetSelectOnReleaseFlag());
  view->SetDragMode(3);
  view->SetDropLocations(QORVidDnD::BeforeItem | QORVidDnD::AfterItem);
  EXPECT_EQ(click(at(1, 0.5f)), 1);
  EXPECT_EQ(view->GetSelectedRows(), std::vector<int>{1});
  // The row's own field takes its press: the selection stays.
  float fx = 0.0f, fy = 0.0f;
  // Row 1 is selected at this point. Had the press reached the view as a click on row 0, the
  // selection would have become 0.
  Field(0)->GetPositionInViewer(fx, fy);
  click(QORMathPoint2Df(fx + 2.0f, fy + 2.0f));
  EXPECT_EQ(view->GetSelectedRows(), std::vector<int>{1});
  // Find hands out a reference, which Adopt takes over; it is given back before the view is
  // destroyed below.
  QORSmartPtr<QORVidPointerEditor> editor = QORSmartPtr<QORVidPointerEditor>::Adopt(QORVidPointerEditor::Find(viewer.Get()));
  EXPECT_EQ(editor->GetKeyboardFocus().GetFocused(), Field(0));
  // A double click selects the row and double-clicks it.
  const unsigned int twice = time += 1000;
  // The two clicks are 1 apart in time, against 1000 between ordinary clicks, which makes them a
  // double click.
  for (int k = 0; k < 2; ++k) {
    mouse->PressButton(at(2, 0.5f), QORMouseDevice::LeftButton, 0, twice + k);
    mouse->ReleaseButton(at(2, 0.5f), QORMouseDevice::LeftButton, 0, twice + k);
  }
  EXPECT_EQ(view->GetSelectedRows(), std::vector<int>{2});
  EXPECT_EQ(log.Entries(), std::vector<std::string>{"event:DoubleClick"});
  // Row A dragged onto the lower half of row C goes after it.
  log.Clear();
  // The press is on A, the first move passes over B, and the second ends at 0.8 of C's height.
  // That selects the place after C, so A leaves index 0 and the order becomes B, C, A.
  mouse->PressButton(at(0, 0.5f), QORMouseDevice::LeftButton, 0, time += 1000);
  mouse->Move(at(1, 0.5f), 0, time += 10);
  mouse->Move(at(2, 0.8f), 0, time += 10);
  mouse->ReleaseButton(at(2, 0.8f), QORMouseDevice::LeftButton, 0, time += 10);
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(log.Entries(), std::vector<std::string>{"event:ItemsDropped"});
  editor = nullptr;
  // The view is dropped while the viewer still exists and before the transaction ends. The Reset
  // in TearDown then finds an empty pointer.
  view.Reset();
  QORTransaction::End();
}
