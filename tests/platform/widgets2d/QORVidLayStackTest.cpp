// Layouts: children inserted at a position, their constraints, and the stack's orientation and popup state with its events.
#include "QORSYP.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtlButton.h"
#include "QORVidLayCollection.h"
#include "QORVidLayStack.h"
#include "QORVidLayStackConstraints.h"
#include "QORVidTestLog.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Builds small layouts afresh in each test and judges them by what a caller gets back: result
// codes, child order, constraints and logged events. The constraints test follows one object from
// refusal through acceptance to its release, using a weak reference as witness. The event test
// puts property announcements and events into a single log so that their relative order can be
// compared. The last test reaches the same classes by name through their metaclasses.
class QORVidLayStackTest : public QORVidQuietTest {
 protected:
  // The names of the collection's children, in order.
  static std::vector<std::string> Names(QORVidContainer* c) {
    std::vector<std::string> names;
    for (int i = 0; i < c->GetChildWidgetCount(); ++i) names.push_back(c->GetChildWidget(i)->GetName().str());
    return names;
  }
};
}  // namespace

TEST_F(QORVidLayStackTest, InsertAtPlacesTheWidgetAndRefusesWhatCannotBeInserted) {
  const struct {
    const char* name;
    int index;
    bool alreadyChild;
    bool null;
    // Compared exactly, because S_FALSE also counts as success: it marks a call that was accepted
    // but changed nothing.
    HRESULT result;
    std::vector<std::string> order;
  } rows[] = {
      {"first", 0, false, false, S_OK, {"New", "A", "B"}},
      {"between", 1, false, false, S_OK, {"A", "New", "B"}},
      {"last", 2, false, false, S_OK, {"A", "B", "New"}},
      {"negative index", -1, false, false, E_INVALIDARG, {"A", "B"}},
      {"past the end", 3, false, false, E_INVALIDARG, {"A", "B"}},
      {"null widget", 0, false, true, E_INVALIDARG, {"A", "B"}},
      {"a child already", 0, true, false, S_FALSE, {"A", "B"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORVidLayCollection> layout = Make<QORVidLayCollection>("Layout");
    QORSmartPtr<QORVidWidget> a = Make<QORVidWidget>("A"), b = Make<QORVidWidget>("B");
    ASSERT_EQ(layout->AddChild(a.Get()), S_OK);
    ASSERT_EQ(layout->AddChild(b.Get()), S_OK);
    QORSmartPtr<QORVidWidget> added = Make<QORVidWidget>("New");
    // In the "a child already" row B, which sits at position 1, is offered for position 0. The
    // expected order A, B shows that it is not moved.
    QORVidWidget* widget = row.null ? nullptr : row.alreadyChild ? b.Get() : added.Get();
    // With two children the valid positions are 0 to 2, and 2 appends. -1 and 3 lie just outside
    // and must leave the order at A, B.
    EXPECT_EQ(layout->InsertAt(widget, row.index), row.result);
    EXPECT_EQ(Names(layout.Get()), row.order);
    // Rows that pass null or B never offer the new widget, so it must stay without a father there
    // too.
    EXPECT_EQ(added->GetFather(), row.result == S_OK ? layout.Get() : nullptr);
  }
}

TEST_F(QORVidLayStackTest, ConstraintsLiveWithTheirChildAndAStackTakesOnlyItsOwn) {
  QORSmartPtr<QORVidLayStack> stack = Make<QORVidLayStack>("Stack");
  QORSmartPtr<QORVidWidget> child = Make<QORVidWidget>("Child"), stranger = Make<QORVidWidget>("Stranger");
  ASSERT_EQ(stack->InsertAt(child.Get(), 0), S_OK);
  EXPECT_EQ(stack->GetConstraints(child.Get()), nullptr);

  QORSmartPtr<QORVidLayConstraints> plain = QORSmartPtr<QORVidLayConstraints>::Adopt(new QORVidLayConstraints());
  QORSmartPtr<QORVidLayStackConstraints> stacked =
      QORSmartPtr<QORVidLayStackConstraints>::Adopt(new QORVidLayStackConstraints());
  EXPECT_EQ(stacked->GetStretchFlag(), 0);
  // Each refusal has a single cause. Here the widget is a child but the constraints are of the
  // wrong kind; in the next call the kind is right but the widget is no child.
  EXPECT_EQ(stack->SetConstraints(child.Get(), plain.Get()), E_INVALIDARG);
  EXPECT_EQ(stack->SetConstraints(stranger.Get(), stacked.Get()), E_INVALIDARG);
  EXPECT_EQ(stack->GetConstraints(stranger.Get()), nullptr);
  EXPECT_EQ(stack->SetConstraints(child.Get(), stacked.Get()), S_OK);
  EXPECT_EQ(stack->GetConstraints(child.Get()), stacked.Get());

  // A plain collection takes any kind.
  QORSmartPtr<QORVidLayCollection> collection = Make<QORVidLayCollection>("Collection");
  ASSERT_EQ(collection->InsertAt(stranger.Get(), 0), S_OK);
  EXPECT_EQ(collection->SetConstraints(stranger.Get(), plain.Get()), S_OK);
  // Passing null is accepted and clears the constraints set just before.
  EXPECT_EQ(collection->SetConstraints(stranger.Get(), nullptr), S_OK);
  EXPECT_EQ(collection->GetConstraints(stranger.Get()), nullptr);

  // Removing the child drops its constraints: the stack lets go of them, and the widget put
  // back in comes without.
  QORBaseUnknown_WR weak(stacked.Get());
  // The test gives up its own reference first, so from here on the weak reference tells whether
  // the stack holds one.
  stacked = nullptr;
  EXPECT_FALSE(weak.IsNull()) << "the stack keeps the constraints of its child";
  // The child itself survives the removal because the test still holds it, which lets the same
  // widget be inserted again below.
  ASSERT_EQ(stack->RemoveChild(child.Get()), S_OK);
  EXPECT_TRUE(weak.IsNull());
  ASSERT_EQ(stack->InsertAt(child.Get(), 0), S_OK);
  EXPECT_EQ(stack->GetConstraints(child.Get()), nullptr);
}

TEST_F(QORVidLayStackTest, TheExpandedFlagRaisesExpandAndCollapseAfterItsAnnouncement) {
  QORSmartPtr<QORVidLayStack> stack = Make<QORVidLayStack>("Stack");
  EXPECT_EQ(stack->GetExpandedFlag(), 0);
  EXPECT_EQ(stack->GetOrientation(), 0);
  QORVidTestLog log;
  log.Watch(stack.Get(), {"ExpandedFlag", "Orientation"});
  log.Listen(stack.Get(), QORVidLayStack::Expand());
  log.Listen(stack.Get(), QORVidLayStack::Collapse());

  // The calls with 3 and 1 together bring one announcement and one Expand, so two non-zero values
  // in a row do not expand the stack twice. The call with 0 brings the second announcement and
  // Collapse.
  stack->SetExpandedFlag(3);
  stack->SetExpandedFlag(1);
  stack->SetExpandedFlag(0);
  // 2 and then 1 leave a single Orientation entry in the log, and the value read back is 1.
  stack->SetOrientation(2);
  stack->SetOrientation(1);
  EXPECT_EQ(stack->GetOrientation(), 1);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"property:ExpandedFlag", "event:Expand", "property:ExpandedFlag",
                                                     "event:Collapse", "property:Orientation"}));

  // A check button drives the popup as styles bind it.
  QORSmartPtr<QORVidCtlButton> button = Make<QORVidCtlButton>("Button");
  button->SetCheckableFlag(1);
  ASSERT_EQ(QORSYP::Connect(button.Get(), "CheckState", stack.Get(), "ExpandedFlag", 1), S_OK);
  // Drops the entries of the direct calls above, so the counts below come from the clicks alone.
  log.Clear();
  button->PerformClick();
  EXPECT_EQ(stack->GetExpandedFlag(), 1);
  EXPECT_EQ(log.Count("event:Expand"), 1);
  // The second click unchecks the button, and the connection carries that to the stack as a
  // collapse.
  button->PerformClick();
  EXPECT_EQ(log.Count("event:Collapse"), 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORVidLayStackTest, LayoutsAreSeenByName) {
  const struct {
    const char* name;
    const char* base;
  } rows[] = {{"QORVidLayCollection", "QORVidContainer"}, {"QORVidLayStack", "QORVidLayCollection"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSYPMetaClass* meta = QORSYPMetaClass::ForName(row.name);
    ASSERT_TRUE(meta);
    EXPECT_STREQ(meta->GetBaseClassName(), row.base);
    // Adopt takes over the reference of the new object, so it is released at the end of each turn.
    QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName(row.name));
    EXPECT_TRUE(QORSysDynamicCast<QORVidLayCollection>(made.Get()));
  }
  QORSYPMetaClass* stack = QORSYPMetaClass::ForName("QORVidLayStack");
  ASSERT_TRUE(stack);
  EXPECT_TRUE(stack->FindProperty("ExpandedFlag"));
  EXPECT_TRUE(stack->FindProperty("Orientation"));
  // Plain widgets have a visible flag as well, so this checks that the stack's metaclass also
  // answers for what it shares with them.
  EXPECT_TRUE(stack->FindProperty("VisibleFlag"));
  EXPECT_EQ(stack->FindEvent("Expand"), QORVidLayStack::Expand());
  EXPECT_EQ(stack->FindEvent("Collapse"), QORVidLayStack::Collapse());
}
