// The pallet's controls: the expander's properties, double click, presenter and forwarded collection; the group content's placing of items by weight; the pallet button's weight.
#include "QOR3DAppPalletExpander.h"

#include "QOR3DAppSessionTest.h"
#include "QORBoxingOf.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPCollection.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlCollection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
// The tests create objects by class name and drive them through the property, presenter and
// collection interfaces, so each works with whatever the loaded library registers. A fatal failure
// in SetUp keeps the test body from running, which is why the tests don't check the library again.
class QOR3DAppPalletControlsTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
  }
  void TearDown() override {
    // Widgets given up with RequestDelayedDestruction are destroyed when the transaction ends, so
    // it is ended while the session is still up, before the base class tears it down.
    session->EndTransaction();
    QOR3DAppSessionTest::TearDown();
  }
  // The result owns the reference that Instantiate hands out. An unknown class name gives a null
  // pointer instead of a failure, so a caller that goes on to use the object asserts on it first.
  static QORBaseUnknown_var Make(const char* className) {
    QORSYPMetaClass* meta = QORSYPMetaClass::ForName(className);
    return meta ? QORBaseUnknown_var::Adopt(meta->Instantiate()) : QORBaseUnknown_var();
  }
  // Counts the announcements of every property of an object.
  struct Announcements {
    // One listener is added per property and counts under that property's name. The callbacks
    // write into this object through a captured pointer, so it has to stay at its address while
    // the observed object can still announce.
    explicit Announcements(QORBaseUnknown* object, std::initializer_list<const char*> properties)
        : introspectable(QORQueryInterface<QORISYPIntrospectable>(object)) {
      for (const char* p : properties)
        introspectable->AddPropertyListener(QORUnicodeString(p),
                                            [this, p](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++count[p]; });
    }
    // This pointer holds a reference to the observed object. A test that wants to see that object
    // destroyed must reset it as well as its own pointers.
    QORISYPIntrospectable_var introspectable;
    // Reading a name that has not been announced yet creates its entry with 0, so counts can be
    // compared without checking for presence.
    std::map<std::string, int> count;
  };
  static QORBaseUnknown_var Read(QORBaseUnknown* object, const char* property) {
    // Starting from null means that a read which yields nothing comes back as a null pointer.
    // Otherwise Adopt takes over the reference that GetProperty handed out.
    QORBaseUnknown* v = nullptr;
    QORQueryInterface<QORISYPIntrospectable>(object)->GetProperty(QORUnicodeString(property), v);
    return QORBaseUnknown_var::Adopt(v);
  }
  static int ReadInt(QORBaseUnknown* object, const char* property) {
    // The flags read here are compared with 0 and 1, so a value left at -1 fails either comparison
    // instead of passing for a cleared flag.
    int value = -1;
    QORBoxingOfint::Unbox(Read(object, property).Get(), value);
    return value;
  }
  static HRESULT Write(QORBaseUnknown* object, const char* property, QORBaseUnknown* value) {
    return QORQueryInterface<QORISYPIntrospectable>(object)->SetProperty(QORUnicodeString(property), value);
  }
};
}  // namespace

TEST_F(QOR3DAppPalletControlsTest, ExpanderTogglesItsChildWindowAndAnnouncesItsTitleEachTime) {
  QORBaseUnknown_var made = Make("QOR3DAppPalletExpander");
  QOR3DAppPalletExpander* expander = QORSysDynamicCast<QOR3DAppPalletExpander>(made.Get());
  ASSERT_NE(expander, nullptr);
  EXPECT_EQ(expander->GetTemplateName(), "Default");
  EXPECT_EQ(expander->GetCustomStyleFile(), "QOR3DAppPalletExpander.sypstyle");
  EXPECT_EQ(expander->GetResourceFilename(0), "QOR3DAppPalletExpander");
  ASSERT_NE(expander->TryRetrieveSypNamedObject(QORUnicodeString("ExpanderHeader")), nullptr);
  Announcements a(expander, {"ChildWindowVisibility", "ExpanderMainTitle", "SingleItem", "Items"});

  // The header's double click reaches DoubleClickCB through the style.
  QORVidCtlButton* header =
      QORSysDynamicCast<QORVidCtlButton>(expander->TryRetrieveSypNamedObject(QORUnicodeString("ExpanderHeader")));
  QORVidWidget* child =
      QORSysDynamicCast<QORVidWidget>(expander->TryRetrieveSypNamedObject(QORUnicodeString("ChildWindow")));
  ASSERT_NE(header, nullptr);
  ASSERT_NE(child, nullptr);
  // The child window starts hidden, so two double clicks take it from 0 to 1 and back to 0. Both
  // the expander's property and the widget's own flag are checked, since the style has to carry
  // the change from one to the other.
  EXPECT_EQ(child->GetVisibleFlag(), 0);
  header->PerformDoubleClick();
  EXPECT_EQ(expander->GetChildWindowVisibility(), 1);
  EXPECT_EQ(child->GetVisibleFlag(), 1);
  header->PerformDoubleClick();
  EXPECT_EQ(expander->GetChildWindowVisibility(), 0);
  EXPECT_EQ(a.count["ChildWindowVisibility"], 2);

  // Setting the same title twice counts two announcements. The title has no check for an unchanged
  // value, unlike SingleItem and Items, where a repeated write succeeds silently.
  expander->SetExpanderMainTitle(QORUnicodeString("Tools"));
  expander->SetExpanderMainTitle(QORUnicodeString("Tools"));
  EXPECT_EQ(a.count["ExpanderMainTitle"], 2);
  EXPECT_EQ(header->GetLabel(), "Tools");
  expander->SetChildWindowVisibility(0);
  EXPECT_EQ(a.count["ChildWindowVisibility"], 3);  // announced though unchanged

  QORSmartPtr<QORVidWidget> item(new QORVidWidget());
  // The count shows which writes announce: the first gives 1, the repeat adds nothing, the refused
  // integer adds nothing, and the null adds one, which makes 2.
  EXPECT_EQ(Write(expander, "SingleItem", item.Get()), S_OK);
  EXPECT_EQ(Write(expander, "SingleItem", item.Get()), S_OK);
  EXPECT_EQ(a.count["SingleItem"], 1);
  EXPECT_EQ(Read(expander, "SingleItem").Get(), static_cast<QORBaseUnknown*>(item.Get()));
  // A boxed integer is an object but not a widget, so the property refuses it with E_FAIL. Null is
  // accepted and empties the property.
  QORBaseUnknown_var notAWidget = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  EXPECT_EQ(Write(expander, "SingleItem", notAWidget.Get()), E_FAIL);
  EXPECT_EQ(Write(expander, "SingleItem", nullptr), S_OK);
  EXPECT_EQ(a.count["SingleItem"], 2);
  item->RequestDelayedDestruction();
}

TEST_F(QOR3DAppPalletControlsTest, ExpanderForgetsASingleItemThatDied) {
  QORBaseUnknown_var made = Make("QOR3DAppPalletExpander");
  QOR3DAppPalletExpander* expander = QORSysDynamicCast<QOR3DAppPalletExpander>(made.Get());
  ASSERT_NE(expander, nullptr);
  Announcements a(expander, {"SingleItem"});
  // A plain pointer is used so that the test holds no counted reference of its own to the widget;
  // the weak reference below is what tells whether it is gone.
  QORVidWidget* dying = new QORVidWidget();
  EXPECT_EQ(Write(expander, "SingleItem", dying), S_OK);
  QORBaseUnknown_WR weak(dying);
  dying->RequestDelayedDestruction();
  // The request alone leaves the widget alive until the transaction ends. The assertion on the
  // weak reference stops the test if it survived, because the reads that follow would then prove
  // nothing.
  session->EndTransaction();
  ASSERT_TRUE(weak.IsNull());
  EXPECT_EQ(Read(expander, "SingleItem").Get(), nullptr);
  EXPECT_EQ(expander->GetSingleItem(), nullptr);
  // A new item is taken and announced; compared with nothing, not with the dead one.
  QORSmartPtr<QORVidWidget> next(new QORVidWidget());
  EXPECT_EQ(Write(expander, "SingleItem", next.Get()), S_OK);
  EXPECT_EQ(Read(expander, "SingleItem").Get(), static_cast<QORBaseUnknown*>(next.Get()));
  // One announcement came from the dying widget and one from the next. The death in between adds
  // none, so a listener is not told when the item disappears.
  EXPECT_EQ(a.count["SingleItem"], 2);
  next->RequestDelayedDestruction();
}

TEST_F(QOR3DAppPalletControlsTest, ExpanderForwardsItsCollectionToItsItemsOrAnswersEmpty) {
  QORBaseUnknown_var made = Make("QOR3DAppPalletExpander");
  QOR3DAppPalletExpander* expander = QORSysDynamicCast<QOR3DAppPalletExpander>(made.Get());
  QORISYPCollection_var collection = QORQueryInterface<QORISYPCollection>(expander);
  ASSERT_TRUE(collection);
  QORBaseUnknown_var thing = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(7));
  // Without items.
  EXPECT_FALSE(collection->GetItem(0));
  EXPECT_EQ(collection->GetCount(), 0);
  // With no items set, the modifying calls return 1, which is the value of S_FALSE: SUCCEEDED
  // still accepts it, but it differs from the S_OK that a forwarded call gives. The queries answer
  // as an empty collection would.
  EXPECT_EQ(collection->Add(thing), 1);
  EXPECT_EQ(collection->Remove(thing), 1);
  EXPECT_EQ(collection->Clear(), 1);
  EXPECT_EQ(collection->Insert(0, thing), 1);
  EXPECT_EQ(collection->RemoveAt(0), 1);
  EXPECT_EQ(collection->Move(0, 0), 1);
  EXPECT_EQ(collection->Contains(thing), 0);

  Announcements a(expander, {"Items"});
  QORSmartPtr<QORSYPCollection> items = QORSmartPtr<QORSYPCollection>::Adopt(new QORSYPCollection());
  EXPECT_EQ(Write(expander, "Items", items.Get()), S_OK);
  EXPECT_EQ(Write(expander, "Items", items.Get()), S_OK);
  EXPECT_EQ(a.count["Items"], 1);
  EXPECT_EQ(Write(expander, "Items", thing.Get()), E_FAIL);  // not a collection
  // The refused write above left the earlier collection in place, so this call still reaches it.
  // The item is then visible both in the collection itself and through the expander, which shows
  // that calls are passed on and no copy is kept.
  EXPECT_EQ(collection->Add(thing), S_OK);
  EXPECT_EQ(items->GetCount(), 1);
  EXPECT_EQ(collection->GetItem(0).Get(), thing.Get());
  EXPECT_EQ(collection->Contains(thing), 1);

  // The presenter side keeps a presenter child, nothing else.
  QORISYPPresenter_var presenter = QORQueryInterface<QORISYPPresenter>(expander);
  ASSERT_TRUE(presenter);
  QORBaseUnknown_var other = Make("QOR3DAppPalletExpander");
  presenter->SetChild(other);
  // The child was handed over as a base pointer and comes back as a presenter, so the expected
  // side is queried for the same interface before the two pointers are compared.
  EXPECT_EQ(presenter->GetChild().Get(), QORQueryInterface<QORISYPPresenter>(other.Get()).Get());
  // The integer has no presenter interface. The earlier child is dropped and not kept, so the
  // getter ends up null.
  presenter->SetChild(thing);
  EXPECT_FALSE(presenter->GetChild());

  // Destroying the expander clears its items.
  presenter.Reset();
  collection.Reset();
  // The expander is destroyed only when its last reference goes, and the presenter, the
  // collection, this listener's pointer and the made object each hold one. The raw expander
  // pointer must not be used after these resets.
  a.introspectable.Reset();
  made.Reset();
  // The test's own reference keeps the collection alive past the expander, so its count can still
  // be read: it held 1 item and now holds 0.
  EXPECT_EQ(items->GetCount(), 0);
}

TEST_F(QOR3DAppPalletControlsTest, GroupContentPlacesItemsByWeight) {
  QORBaseUnknown_var made = Make("QOR3DAppCtlGroupContent");
  QORVidCtlCollection* group = QORSysDynamicCast<QORVidCtlCollection>(made.Get());
  ASSERT_NE(group, nullptr);
  // The style brings the three containers, so it has to be applied before they are looked up by
  // name. A group without it has none, as the next test relies on.
  ASSERT_EQ(group->SetCustomStyle(QORUnicodeString("QOR3DAppPalletGroupContent.sypstyle"), QORUnicodeString("Default"),
                                  QORUnicodeString("")),
            S_OK);
  // The lookup gives null when the name is missing or names something that isn't a collection; the
  // assertion below catches both cases at once.
  auto container = [&](const char* name) {
    return QORSysDynamicCast<QORVidCtlCollection>(group->TryRetrieveSypNamedObject(QORUnicodeString(name)));
  };
  QORVidCtlCollection* primaries = container("PrimariesContainer");
  QORVidCtlCollection* secondaries = container("SecondariesContainers");
  QORVidCtlCollection* tertiaries = container("TertiariesContainers");
  ASSERT_TRUE(primaries && secondaries && tertiaries);
  Announcements a(group, {"ShowSecondary", "ShowTertiary"});
  EXPECT_EQ(ReadInt(group, "ShowSecondary"), 0);

  struct Row {
    const char* name;
    bool hasWeight;
    float weight;
    QORVidCtlCollection* container;  // null: none
    int announcements;
  };
  // The weight must match exactly: 1 goes to the primaries, 2 to the tertiaries, 0 to the
  // secondaries, while 0.5 and 3 go to no container. A new button has weight 1, so the first row
  // lands in the primaries. Adding to the primaries announces nothing; the other cases announce
  // once, even when no container takes the button.
  const Row rows[] = {{"default button weight", false, 0.0f, primaries, 0},
                      {"weight 1", true, 1.0f, primaries, 0},
                      {"weight 2", true, 2.0f, tertiaries, 1},
                      {"weight 0.5", true, 0.5f, nullptr, 1},
                      {"weight 3", true, 3.0f, nullptr, 1},
                      {"weight 0", true, 0.0f, secondaries, 1}};
  QORISYPCollection_var groupItems = QORQueryInterface<QORISYPCollection>(group);
  ASSERT_TRUE(groupItems);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QORBaseUnknown_var button = Make("QOR3DAppCtlPalletButton");
    ASSERT_TRUE(button);
    if (r.hasWeight) {
      QORBaseUnknown_var w = QORBaseUnknown_var::Adopt(QORBoxingOffloat::Box(r.weight));
      ASSERT_EQ(Write(button.Get(), "Weight", w.Get()), S_OK);
    }
    // The rows share one group and the counts keep growing, so each row measures the difference
    // its own button makes.
    const int before = a.count["ShowSecondary"];
    EXPECT_EQ(groupItems->Add(button), S_OK);
    EXPECT_EQ(group->Contains(button), 1);
    // With a null container in the row, none of the three can match and the button must be absent
    // from all of them, although the group's own list still has it.
    for (QORVidCtlCollection* c : {primaries, secondaries, tertiaries})
      EXPECT_EQ(c->Contains(button), c == r.container ? 1 : 0);
    EXPECT_EQ(a.count["ShowSecondary"] - before, r.announcements);
    // The running totals of both flags stay equal after each row, so they are announced together
    // even when just one of the containers changed.
    EXPECT_EQ(a.count["ShowSecondary"], a.count["ShowTertiary"]);
    // Items are stacked.
    EXPECT_STREQ(group->GetItemConstraints(button)->IsA(), "QORVidLayStackConstraints");
  }
  // Both flags are now set by earlier rows: the weight 0 button is in the secondaries and the
  // weight 2 button in the tertiaries.
  EXPECT_EQ(ReadInt(group, "ShowSecondary"), 1);
  EXPECT_EQ(ReadInt(group, "ShowTertiary"), 1);

  // Removal takes an item out of the group and of every container, and announces both flags.
  QORBaseUnknown_var tertiary = tertiaries->GetItem(0);
  const int before = a.count["ShowTertiary"];
  // The tertiaries held just the weight 2 button, so removing it empties that container and drops
  // its flag to 0. The secondaries still hold a button, so their flag stays 1 although it is
  // announced again. The visibility of the two containers follows the flags.
  EXPECT_EQ(groupItems->Remove(tertiary), S_OK);
  EXPECT_EQ(group->Contains(tertiary), 0);
  EXPECT_EQ(tertiaries->GetCount(), 0);
  EXPECT_EQ(a.count["ShowTertiary"], before + 1);
  EXPECT_EQ(ReadInt(group, "ShowTertiary"), 0);
  EXPECT_EQ(ReadInt(group, "ShowSecondary"), 1);
  EXPECT_EQ(secondaries->GetVisibleFlag(), 1);
  EXPECT_EQ(tertiaries->GetVisibleFlag(), 0);
}

TEST_F(QOR3DAppPalletControlsTest, GroupContentWithoutContainersKeepsItemsOnlyInItsOwnList) {
  QORBaseUnknown_var made = Make("QOR3DAppCtlGroupContent");
  QORVidCtlCollection* group = QORSysDynamicCast<QORVidCtlCollection>(made.Get());
  QORBaseUnknown_var button = Make("QOR3DAppCtlPalletButton");
  QORBaseUnknown_var w = QORBaseUnknown_var::Adopt(QORBoxingOffloat::Box(0.0f));
  // Weight 0 would put the button in the secondaries if the style were applied. ShowSecondary
  // still reads 0 afterwards, so the flag depends on a container having taken the button and not
  // on the weight alone.
  Write(button.Get(), "Weight", w.Get());
  EXPECT_EQ(group->Append(button), S_OK);
  EXPECT_EQ(group->GetCount(), 1);
  EXPECT_EQ(ReadInt(group, "ShowSecondary"), 0);  // no container took it
  // A plain object, not introspectable, is only appended.
  QORBaseUnknown_var plain = QORBaseUnknown_var::Adopt(new QORSYPCollection());
  EXPECT_EQ(group->Append(plain), S_OK);
  EXPECT_EQ(group->GetCount(), 2);
}

TEST_F(QOR3DAppPalletControlsTest, PalletButtonAnnouncesOnlyAChangedWeight) {
  QORBaseUnknown_var button = Make("QOR3DAppCtlPalletButton");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->IsAKindOf("QORVidCtlButton"));
  // Starting from 0 makes sure that the expected default of 1 really comes from the property.
  float weight = 0.0f;
  EXPECT_EQ(QORBoxingOffloat::Unbox(Read(button.Get(), "Weight").Get(), weight), S_OK);
  EXPECT_EQ(weight, 1.0f);
  Announcements a(button.Get(), {"Weight"});
  // From the default of 1, writing 1 is silent, 2 announces, the second 2 is silent and 0
  // announces, which gives the count of 2.
  for (float v : {1.0f, 2.0f, 2.0f, 0.0f}) {
    QORBaseUnknown_var boxed = QORBaseUnknown_var::Adopt(QORBoxingOffloat::Box(v));
    Write(button.Get(), "Weight", boxed.Get());
  }
  EXPECT_EQ(a.count["Weight"], 2);
  // The property takes a boxed float and does not convert: a boxed double is refused even though 5
  // would fit in a float.
  QORBaseUnknown_var wrong = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(5.0));
  EXPECT_EQ(Write(button.Get(), "Weight", wrong.Get()), E_FAIL);
}
