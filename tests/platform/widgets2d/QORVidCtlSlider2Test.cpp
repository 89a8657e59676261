// The slider and the collection control: drags and their events, values kept as given, the collection's items shown as children with their constraints, its tie and events; and a control's presented content.
#include "QOR3DViewer.h"
#include "QORISYPCollection.h"
#include "QORMouseDevice.h"
#include "QORTransaction.h"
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

TEST_F(QORVidCtlSlider2Test, ThePointerSetsAndDragsTheValueAtItsPixelOnTheTrack) {
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400.0f, 300.0f));
  QORSmartPtr<QORVidCtlSlider2> s = QORSmartPtr<QORVidCtlSlider2>::Adopt(new QORVidCtlSlider2(nullptr, "Slider"));
  s->SetMinimum(100.0);
  s->SetMaximum(500.0);
  s->SetPosition(20.0f, 40.0f);
  s->SetViewer(viewer.Get());
  s->UpdateLayout(true);
  ASSERT_EQ(s->GetDimension().GetX(), QORVidCtlSlider2::TrackLength);
  QORVidTestLog log;
  for (QORSYPEvent* e : {QORVidCtlSlider2::DragStarted(), QORVidCtlSlider2::DragEnded(), QORVidCtlSlider2::ValueChanged()})
    log.Listen(s.Get(), e);
  // The pixel a quarter of the way along the track, and its first and last columns.
  const float span = QORVidCtlSlider2::TrackLength - 1.0f, y = 48.0f;
  const float quarter = 20.0f + span / 4.0f, first = 20.0f, last = 20.0f + span;
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  unsigned int time = 0;
  // A click on the track: the value jumps there, without a drag.
  EXPECT_EQ(mouse->PressButton(QORMathPoint2Df(quarter, y), QORMouseDevice::LeftButton, 0, time += 1000), 1);
  mouse->ReleaseButton(QORMathPoint2Df(quarter, y), QORMouseDevice::LeftButton, 0, time);
  EXPECT_DOUBLE_EQ(s->GetValue(), 200.0);
  EXPECT_EQ(log.Entries(), std::vector<std::string>{"event:ValueChanged"});
  // A press at the left end, a drag to the right end and beyond it, a release off the slider.
  log.Clear();
  mouse->PressButton(QORMathPoint2Df(first, y), QORMouseDevice::LeftButton, 0, time += 1000);
  EXPECT_DOUBLE_EQ(s->GetValue(), 100.0);
  EXPECT_EQ(mouse->Move(QORMathPoint2Df(last, y + 30.0f), 0, time += 10), 1);
  EXPECT_TRUE(s->IsDragging());
  EXPECT_DOUBLE_EQ(s->GetValue(), 500.0);
  mouse->Move(QORMathPoint2Df(last + 80.0f, y + 30.0f), 0, time += 10);
  mouse->ReleaseButton(QORMathPoint2Df(last + 80.0f, y + 30.0f), QORMouseDevice::LeftButton, 0, time += 10);
  EXPECT_DOUBLE_EQ(s->GetValue(), 500.0) << "the handle stops at the end of the track";
  EXPECT_FALSE(s->IsDragging());
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"event:ValueChanged", "event:DragStarted", "event:ValueChanged",
                                                      "event:DragEnded"}));
  // A disabled slider refuses the pointer.
  log.Clear();
  s->SetEnableFlag(0);
  mouse->PressButton(QORMathPoint2Df(quarter, y), QORMouseDevice::LeftButton, 0, time += 1000);
  mouse->Move(QORMathPoint2Df(first, y), 0, time += 10);
  mouse->ReleaseButton(QORMathPoint2Df(first, y), QORMouseDevice::LeftButton, 0, time += 10);
  EXPECT_DOUBLE_EQ(s->GetValue(), 500.0);
  EXPECT_EQ(log.Entries(), std::vector<std::string>{});
  s = nullptr;
  QORTransaction::End();
}
