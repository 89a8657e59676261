// The robots' notifications and routed events: names matching the classes, fields and copies, the arguments a
// relocate step holds, and the six routed events every robot declares.
#include "QOR3DAppRobotTest.h"

#include "QOR3DAppCtlRobotModifyIncrement.h"
#include "QOR3DAppCtlRobotMouseEntryLeaveNotif.h"
#include "QOR3DAppCtlRobotMouseOverOrigin.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Checks the notifications a robot sends to its client and the routed events it declares for
// handlers. Tables pair an event getter with the object it must agree with, so a renamed class or
// a changed argument type shows up as a mismatch. The remaining tests follow individual
// notifications through construction, copy, assignment and release, using reference counts to
// prove who holds what. A relocate step is the case to watch, because it shares its arguments with
// its copies.
class QOR3DAppCtlRobotNotificationsTest : public QOR3DAppRobotTest {};
}  // namespace

TEST_F(QOR3DAppCtlRobotNotificationsTest, EachEventNameIsTheClassNameOfItsNotification) {
  QORSmartPtr<QORV3DManipulationEventArgs> args = Step(QORMathTransformation());
  const struct {
    const char* name;
    const char* eventName;
    // Returns a new notification whose initial reference passes to the caller; the loop adopts it,
    // so it must not be released again.
    std::function<QORNotification*()> make;
  } rows[] = {
      {"begin drag", QOR3DAppCtlRobotBase::GetBeginDragEvent(), [] { return new QOR3DAppCtlRobotBaseBeginDrag(); }},
      {"end drag", QOR3DAppCtlRobotBase::GetEndDragEvent(), [] { return new QOR3DAppCtlRobotBaseEndDrag(); }},
      {"begin relocate", QOR3DAppCtlRobotBase::GetBeginRelocateEvent(),
       [] { return new QOR3DAppCtlRobotBaseBeginRelocate(); }},
      {"end relocate", QOR3DAppCtlRobotBase::GetEndRelocateEvent(),
       [] { return new QOR3DAppCtlRobotBaseEndRelocate(); }},
      {"relocate", QOR3DAppCtlRobotBase::GetRelocateEvent(),
       [&] { return new QOR3DAppCtlRobotBaseRelocate(args.Get(), true, 2); }},
      {"modify increment", robot->GetModifyIncrementEvent(), [] { return new QOR3DAppCtlRobotModifyIncrement(); }},
      {"entry or leave", robot->GetMouseEntryLeaveEvent(), [] { return new QOR3DAppCtlRobotMouseEntryLeaveNotif(1); }},
      {"over origin", robot->GetMouseOverOriginEvent(), [] { return new QOR3DAppCtlRobotMouseOverOrigin(0); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORNotification> n = QORSmartPtr<QORNotification>::Adopt(row.make());
    // The class name, the notification name and the getter's string must all agree, so renaming a
    // notification class means updating its getter too.
    EXPECT_STREQ(n->IsA(), row.eventName);
    EXPECT_STREQ(n->GetNotificationName(), row.eventName);
    // The direct parent is compared, so inserting a class between a notification and
    // QORNotification would break this check.
    EXPECT_EQ(n->GetMetaObject()->GetBaseMetaObject(), QORNotification::MetaObject());
    EXPECT_STREQ(n->GetMetaObject()->GetModuleName(), "QOR3DAppImmersiveDialog");
  }
}

TEST_F(QOR3DAppCtlRobotNotificationsTest, FieldsStartAtZeroAndCopiesKeepThem) {
  QORSmartPtr<QOR3DAppCtlRobotBaseBeginDrag> begin =
      QORSmartPtr<QOR3DAppCtlRobotBaseBeginDrag>::Adopt(new QOR3DAppCtlRobotBaseBeginDrag());
  EXPECT_EQ(begin->GetExternalTranslate(), 0);
  EXPECT_EQ(begin->GetIsRotation(), 0);
  // Set to a value other than the initial 0, so that the copy below proves the field is carried
  // over and not merely reset.
  begin->SetIsRotation(1);
  QORSmartPtr<QOR3DAppCtlRobotBaseBeginDrag> copy =
      QORSmartPtr<QOR3DAppCtlRobotBaseBeginDrag>::Adopt(new QOR3DAppCtlRobotBaseBeginDrag(*begin.Get()));
  EXPECT_EQ(copy->GetIsRotation(), 1);
  // The copy starts with a count of its own instead of inheriting the source's; a copied count
  // could keep it from ever being freed.
  EXPECT_EQ(copy->GetRefCount(), 1u);
  QORSmartPtr<QOR3DAppCtlRobotBaseEndDrag> end =
      QORSmartPtr<QOR3DAppCtlRobotBaseEndDrag>::Adopt(new QOR3DAppCtlRobotBaseEndDrag());
  EXPECT_EQ(end->GetExternalTranslate(), 0);
  QORSmartPtr<QOR3DAppCtlRobotMouseEntryLeaveNotif> leave =
      QORSmartPtr<QOR3DAppCtlRobotMouseEntryLeaveNotif>::Adopt(new QOR3DAppCtlRobotMouseEntryLeaveNotif(0));
  // These two notifications take their flag in the constructor, so the checks compare with the
  // value passed in, 0 here and 1 below.
  EXPECT_EQ(leave->GetEntry(), 0);
  QORSmartPtr<QOR3DAppCtlRobotMouseOverOrigin> over =
      QORSmartPtr<QOR3DAppCtlRobotMouseOverOrigin>::Adopt(new QOR3DAppCtlRobotMouseOverOrigin(1));
  EXPECT_EQ(over->GetIsOver(), 1);
}

TEST_F(QOR3DAppCtlRobotNotificationsTest, ARelocateStepHoldsItsArgumentsOncePerCopy) {
  QORSmartPtr<QORV3DManipulationEventArgs> args = Step(QORMathTransformation(QORMathVector(1, 2, 3)));
  QORBaseUnknown_WR argsLife(args.Get());
  // Later counts are measured against this baseline, so the test does not depend on how many
  // references Step leaves behind.
  const unsigned long alone = args->GetRefCount();
  // Raw pointers are used so that the two releases below happen at chosen points and the count can
  // be checked after each.
  QOR3DAppCtlRobotBaseRelocate* first = new QOR3DAppCtlRobotBaseRelocate(args.Get(), false, 3);
  EXPECT_EQ(args->GetRefCount(), alone + 1);
  QOR3DAppCtlRobotBaseRelocate* second = new QOR3DAppCtlRobotBaseRelocate(*first);
  // The copy shares the same arguments object but takes its own reference, so either notification
  // can go first.
  EXPECT_EQ(args->GetRefCount(), alone + 2);
  EXPECT_EQ(second->GetArgs(), args.Get());
  EXPECT_EQ(second->GetHandleIndex(), 3);
  EXPECT_FALSE(second->GetRelocateOnSelected());
  second->SetRelocateOnSelected(true);
  second->SetHandleIndex(4);
  // Assigning keeps one reference per notification.
  *first = *second;
  // Both sides already hold the same arguments, so the assignment must balance what it takes and
  // what it drops. One reference too few would free the arguments early, one too many would leak
  // them.
  EXPECT_EQ(args->GetRefCount(), alone + 2);
  EXPECT_TRUE(first->GetRelocateOnSelected());
  EXPECT_EQ(first->GetHandleIndex(), 4);
  first->Release();
  EXPECT_EQ(args->GetRefCount(), alone + 1);
  second->Release();
  EXPECT_EQ(args->GetRefCount(), alone);
  // Drops the test's own reference; the weak one turning null proves that neither notification
  // left a reference behind.
  args = nullptr;
  EXPECT_TRUE(argsLife.IsNull());
}

TEST_F(QOR3DAppCtlRobotNotificationsTest, EveryRobotDeclaresSixRoutedEventsMadeOnce) {
  const struct {
    const char* name;
    // The getters are static, so the events belong to the robot class and no instance is needed to
    // reach them.
    QORSYPEvent* (*getter)();
    QORMetaObject* args;
  } rows[] = {
      {"BeginRelocate", &QOR3DAppCtlRobotBase::BeginRelocate, QORV3DMouseEventArgs::MetaObject()},
      {"Relocate", &QOR3DAppCtlRobotBase::Relocate, QORV3DManipulationEventArgs::MetaObject()},
      {"EndRelocate", &QOR3DAppCtlRobotBase::EndRelocate, QORV3DMouseEventArgs::MetaObject()},
      {"BeginDrag", &QOR3DAppCtlRobotBase::BeginDrag, QORV3DMouseEventArgs::MetaObject()},
      {"Drag", &QOR3DAppCtlRobotBase::Drag, QORV3DManipulationEventArgs::MetaObject()},
      {"EndDrag", &QOR3DAppCtlRobotBase::EndDrag, QORV3DMouseEventArgs::MetaObject()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSYPEvent* e = row.getter();
    ASSERT_NE(e, nullptr);
    // A second call must return the same object, not an equal one, so an event can be recognized
    // by its address.
    EXPECT_EQ(row.getter(), e);
    EXPECT_STREQ(e->GetName(), row.name);
    EXPECT_EQ(e->GetArgsMetaObject(), row.args);
    EXPECT_EQ(e->GetOwnerMetaObject(), QOR3DAppCtlRobotBase::MetaObject());
    // Robots share the widget's event factory rather than bringing their own.
    EXPECT_EQ(e->GetFactory(), QORV3DWidget::GetEventFactory());
    // Not the handle's events of the same names.
    EXPECT_NE(e, QORV3DCtlHandle::Drag());
  }
}
