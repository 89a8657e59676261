// The widget component: made by class name through its meta-class, its handled widget, the displayed control made once and retired on its own request, and its element behaviours.
#include "QOR3DAppSessionTest.h"
#include "QORBoxingOf.h"
#include "QORICAfrElementBehaviors.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtl.h"

#include <gtest/gtest.h>

namespace {
// Makes the component from its class name alone, so the tests know it only through the interfaces
// they query and the properties they read and set by name. The library is loaded before the
// meta-class is looked up, and a missing meta-class stops the set-up before it is used.
class QOR3DAppCAfrWidgetComponentTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppCAfrWidgetComponent");
    ASSERT_NE(meta, nullptr);
    component = QORBaseUnknown_var::Adopt(meta->Instantiate());
    ASSERT_TRUE(component);
    introspectable = QORQueryInterface<QORISYPIntrospectable>(component.Get());
    ASSERT_TRUE(introspectable);
  }
  void TearDown() override {
    // Both members hold the same object, so both have to let go before the transaction ends.
    introspectable.Reset();
    component.Reset();
    session->EndTransaction();
    QOR3DAppSessionTest::TearDown();
  }
  // Returns the property as an owned reference. The result code is dropped, so a failed read that
  // leaves the pointer alone and a property with no value both come back as null.
  QORBaseUnknown_var Read(const char* property) {
    QORBaseUnknown* v = nullptr;
    introspectable->GetProperty(QORUnicodeString(property), v);
    return QORBaseUnknown_var::Adopt(v);
  }
  QORBaseUnknown_var component;
  QORISYPIntrospectable_var introspectable;
};
}  // namespace

TEST_F(QOR3DAppCAfrWidgetComponentTest, TheDisplayedControlIsMadeOnceAndPresentsTheHandledWidget) {
  QORSmartPtr<QORVidWidget> widget(new QORVidWidget(nullptr, QORString("Hosted")));
  // The widget is set before DisplayedWidget is first read, because the control keeps the content
  // it was given then.
  EXPECT_EQ(introspectable->SetProperty(QORUnicodeString("HandledWidget"), widget.Get()), S_OK);
  EXPECT_EQ(Read("HandledWidget").Get(), static_cast<QORBaseUnknown*>(widget.Get()));
  QORBaseUnknown_var first = Read("DisplayedWidget");
  // The second read has to return the same object as the first, which shows that the control is
  // kept and not made anew for each read.
  QORBaseUnknown_var second = Read("DisplayedWidget");
  ASSERT_TRUE(first);
  EXPECT_EQ(first.Get(), second.Get());
  QORVidCtl* control = QORSysDynamicCast<QORVidCtl>(first.Get());
  ASSERT_NE(control, nullptr);
  EXPECT_STREQ(control->IsA(), "QORVidCtl");
  EXPECT_EQ(control->GetPresenterContent(), widget.Get());
  EXPECT_EQ(control->GetChildrenLifeCyclePolicy(), 1);
  // DisplayedWidget can only be read; even null is refused.
  EXPECT_EQ(introspectable->SetProperty(QORUnicodeString("DisplayedWidget"), nullptr), E_ACCESSDENIED);

  // A later handled widget does not change the control's content.
  QORSmartPtr<QORVidWidget> later(new QORVidWidget(nullptr, QORString("Later")));
  introspectable->SetProperty(QORUnicodeString("HandledWidget"), later.Get());
  EXPECT_EQ(control->GetPresenterContent(), widget.Get());
  // Nothing but a widget is taken.
  QORBaseUnknown_var notAWidget = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(3));
  EXPECT_EQ(introspectable->SetProperty(QORUnicodeString("HandledWidget"), notAWidget.Get()), E_FAIL);
  // The refused value leaves the property as it was, with the later widget still in place.
  EXPECT_EQ(Read("HandledWidget").Get(), static_cast<QORBaseUnknown*>(later.Get()));
  // The control took the first widget along when it went (policy 1) with the component.
  first.Reset();
  // first and second both hold the control, and component and introspectable both hold the
  // component. One reference left over would keep its object alive past the end of the
  // transaction.
  second.Reset();
  component.Reset();
  introspectable.Reset();
  session->EndTransaction();
  EXPECT_TRUE(widget->IsDelayedDestructionRequested());
  // The later widget never became the control's content, so the control does not take it along and
  // the test has to ask for its destruction.
  later->RequestDelayedDestruction();
  widget.Reset();
  later.Reset();
}

TEST_F(QOR3DAppCAfrWidgetComponentTest, AControlThatAskedForItsDestructionRetiresTheComponent) {
  QORBaseUnknown_var shown = Read("DisplayedWidget");
  QORVidCtl* control = QORSysDynamicCast<QORVidCtl>(shown.Get());
  ASSERT_NE(control, nullptr);
  // A weak reference watches the control without keeping it alive. The strong one is reset next,
  // so that the test does not hold back the destruction it waits for.
  QORBaseUnknown_WR weak(control);
  shown.Reset();
  control->RequestDelayedDestruction();
  // The property turns null as soon as destruction is requested, while the control itself goes
  // only at the end of the transaction.
  EXPECT_FALSE(Read("DisplayedWidget"));
  session->EndTransaction();
  EXPECT_TRUE(weak.IsNull());
  EXPECT_FALSE(Read("DisplayedWidget"));  // for good
}

TEST_F(QOR3DAppCAfrWidgetComponentTest, HandledWidgetIsAnnouncedOnlyWhenItChanges) {
  QORSmartPtr<QORVidWidget> widget(new QORVidWidget());
  int announced = 0;
  introspectable->AddPropertyListener(QORUnicodeString("HandledWidget"),
                                      [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++announced; });
  introspectable->SetProperty(QORUnicodeString("HandledWidget"), widget.Get());
  // Setting the same widget again is no change, so the count stays at 1. Going back to null is a
  // change and brings it to 2.
  introspectable->SetProperty(QORUnicodeString("HandledWidget"), widget.Get());
  EXPECT_EQ(announced, 1);
  introspectable->SetProperty(QORUnicodeString("HandledWidget"), nullptr);
  EXPECT_EQ(announced, 2);
  widget->RequestDelayedDestruction();
}

TEST_F(QOR3DAppCAfrWidgetComponentTest, ItsElementBehavioursNameOnlyTheDisplayedWidget) {
  QORICAfrElementBehaviors_var behaviors = QORQueryInterface<QORICAfrElementBehaviors>(component.Get());
  ASSERT_TRUE(behaviors);
  // Two entries are put in beforehand, and a result with just the one name shows that both were
  // removed.
  QORListValQORString names{QORString("Stale"), QORString("Other")};
  EXPECT_EQ(behaviors->GetDisplayedProperties(names), S_OK);
  EXPECT_EQ(names, (QORListValQORString{QORString("DisplayedWidget")}));
}
