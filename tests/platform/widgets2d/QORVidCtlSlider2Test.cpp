// The slider and the collection control: drags and their events, values kept as given, the collection's items shown as children with their constraints, its tie and events; and a control's presented content.
#include "QORISYPCollection.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPCollection.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtlCollection.h"
#include "QORVidCtlSlider2.h"
#include "QORVidLayStackConstraints.h"
#include "QORVidTestLog.h"

#include <gtest/gtest.h>

namespace {
class QORVidCtlSlider2Test : public QORVidQuietTest {};

// A collection that gives its items stacked constraints.
class StackedCollection : public QORVidCtlCollection {
 public:
  QORVidLayConstraints* CreateLayoutConstraints(const QORBaseUnknown_var&) override {
    return new QORVidLayStackConstraints();
  }
};
}  // namespace

TEST_F(QORVidCtlSlider2Test, ADragRaisesItsEventsAroundTheValueChanges) {
  QORSmartPtr<QORVidCtlSlider2> s = QORSmartPtr<QORVidCtlSlider2>::Adopt(new QORVidCtlSlider2());
  QORVidTestLog log;
  log.Watch(s.Get(), {"Value"});
  for (QORSYPEvent* e : {QORVidCtlSlider2::DragStarted(), QORVidCtlSlider2::DragEnded(), QORVidCtlSlider2::ValueChanged()})
    log.Listen(s.Get(), e);
  EXPECT_EQ(s->PerformDragTo(10.0), 0);  // no drag running
  EXPECT_EQ(s->PerformDragEnd(), 0);
  EXPECT_EQ(s->PerformDragStart(), 1);
  EXPECT_EQ(s->PerformDragStart(), 0);
  EXPECT_EQ(s->PerformDragTo(30.0), 1);
  EXPECT_EQ(s->PerformDragTo(30.0), 1);  // unchanged: no event
  EXPECT_EQ(s->PerformDragTo(150.0), 1); // the handle stops at the end of the track
  EXPECT_EQ(s->PerformDragEnd(), 1);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"event:DragStarted", "property:Value", "event:ValueChanged",
                                                      "property:Value", "event:ValueChanged", "event:DragEnded"}));
  EXPECT_DOUBLE_EQ(s->GetValue(), 100.0);
  // Set by program (a binding), the value is kept as given, with no event.
  log.Clear();
  s->SetValue(250.0);
  EXPECT_DOUBLE_EQ(s->GetValue(), 250.0);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"property:Value"}));
  // Disabled, the slider refuses the user.
  s->SetEnableFlag(0);
  EXPECT_EQ(s->PerformDragStart(), 0);
  EXPECT_EQ(s->PerformSetValue(5.0), 0);
  EXPECT_DOUBLE_EQ(s->GetValue(), 250.0);
}

TEST_F(QORVidCtlSlider2Test, CollectionShowsWidgetItemsInOrderAndServesItsInterface) {
  QORSmartPtr<StackedCollection> c = QORSmartPtr<StackedCollection>::Adopt(new StackedCollection());
  QORVidTestLog log;
  log.Listen(c.Get(), QORVidCtlCollection::ItemsChanged());
  QORSmartPtr<QORVidWidget> a = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "A"));
  QORSmartPtr<QORVidWidget> b = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "B"));
  QORBaseUnknown_var plain = QORBaseUnknown_var::Adopt(new QORSYPCollection());
  QORISYPCollection_var items = QORQueryInterface<QORISYPCollection>(c.Get());
  ASSERT_TRUE(items);
  EXPECT_EQ(items->Add(QORBaseUnknown_var(b.Get())), S_OK);
  EXPECT_EQ(items->Insert(0, QORBaseUnknown_var(a.Get())), S_OK);
  EXPECT_EQ(items->Add(plain), S_OK);
  EXPECT_EQ(items->Add(plain), S_FALSE);  // once only
  EXPECT_EQ(items->Add(QORBaseUnknown_var()), S_FALSE);
  EXPECT_EQ(items->GetCount(), 3);
  ASSERT_EQ(c->GetChildWidgetCount(), 2);
  EXPECT_EQ(c->GetChildWidget(0), a.Get());
  EXPECT_EQ(c->GetChildWidget(1), b.Get());
  EXPECT_STREQ(c->GetItemConstraints(QORBaseUnknown_var(a.Get()))->IsA(), "QORVidLayStackConstraints");
  EXPECT_EQ(log.Count("event:ItemsChanged"), 3);

  EXPECT_EQ(items->Move(0, 1), S_OK);
  EXPECT_EQ(c->GetChildWidget(0), b.Get());
  EXPECT_EQ(items->Remove(QORBaseUnknown_var(b.Get())), S_OK);
  EXPECT_EQ(b->GetFather(), nullptr);
  EXPECT_EQ(c->GetItemConstraints(QORBaseUnknown_var(b.Get())), nullptr);
  EXPECT_EQ(items->Remove(QORBaseUnknown_var(b.Get())), S_FALSE);
  c->SetEventDispatchEnabledFlag(0);
  log.Clear();
  EXPECT_EQ(items->Clear(), S_OK);
  EXPECT_EQ(items->GetCount(), 0);
  EXPECT_EQ(c->GetChildWidgetCount(), 0);
  EXPECT_TRUE(log.Entries().empty());

  // Seen by name: Items is the control's own list, read only.
  QORISYPIntrospectable_var intro(c.Get());
  QORBaseUnknown* value = nullptr;
  ASSERT_EQ(intro->GetProperty("Items", value), S_OK);
  EXPECT_EQ(value, static_cast<QORBaseUnknown*>(c->GetItems()));
  EXPECT_EQ(intro->SetProperty("Items", value), E_ACCESSDENIED);
  value->Release();
}

TEST_F(QORVidCtlSlider2Test, AControlPresentsOneContentAtATime) {
  QORSmartPtr<QORVidCtl> ctl = QORSmartPtr<QORVidCtl>::Adopt(new QORVidCtl());
  QORSmartPtr<QORVidWidget> a = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "A"));
  QORSmartPtr<QORVidWidget> b = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "B"));
  EXPECT_EQ(ctl->SetPresenterContent(a.Get()), S_OK);
  EXPECT_EQ(ctl->SetPresenterContent(a.Get()), S_FALSE);
  EXPECT_EQ(a->GetFather(), ctl.Get());
  ctl->SetChild(QORBaseUnknown_var(b.Get()));
  EXPECT_EQ(ctl->GetPresenterContent(), b.Get());
  EXPECT_EQ(a->GetFather(), nullptr);
  EXPECT_EQ(ctl->GetChildWidgetCount(), 1);
  EXPECT_EQ(ctl->GetChild().Get(), static_cast<QORBaseUnknown*>(b.Get()));
  ctl->SetChild(QORBaseUnknown_var());  // not a widget: no content
  EXPECT_EQ(ctl->GetPresenterContent(), nullptr);
  EXPECT_EQ(ctl->GetChildWidgetCount(), 0);
  // Content taken away by other means is no longer the content.
  ctl->SetPresenterContent(a.Get());
  ctl->RemoveChild(a.Get());
  EXPECT_EQ(ctl->GetPresenterContent(), nullptr);
}
