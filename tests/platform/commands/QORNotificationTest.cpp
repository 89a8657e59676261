// Notifications: identity, the parent notification they hold, copies and the name commands
// subscribe under.
#include "QORCheck.h"
#include "QORCommandsTestSupport.h"

#include <gtest/gtest.h>

using qortest::Log;
using qortest::QORProbeNotification;

namespace {
// One class that carries several kinds of event, told apart by a name of each object's own.
class QORNamedNotification : public QORNotification {
 public:
  // The pointer is stored as it is, so the string has to outlive the notification. The literals
  // the tests pass do.
  explicit QORNamedNotification(const char* name) : _name(name) {}
  const char* GetNotificationName() const override { return _name; }

 private:
  const char* _name;
};
}  // namespace

TEST(QORNotification, MetaClassOfTheBaseAndOfDerivedNotifications) {
  QORNotification* plain = new QORNotification();
  QORProbeNotification* probe = new QORProbeNotification();
  EXPECT_STREQ(plain->IsA(), "QORNotification");
  EXPECT_STREQ(plain->GetNotificationName(), "QORNotification");
  EXPECT_STREQ(probe->IsA(), "QORProbeNotification");
  EXPECT_STREQ(probe->GetNotificationName(), "QORProbeNotification");
  EXPECT_TRUE(probe->IsAKindOf("QORNotification"));
  EXPECT_TRUE(probe->IsAKindOf("QORBaseUnknown"));
  EXPECT_FALSE(plain->IsAKindOf("QORProbeNotification"));
  // The cast starts from a base pointer, so the derived type has to be recovered at run time, and
  // it must lead back to the same object.
  EXPECT_EQ(QORSysDynamicCast<QORNotification>(static_cast<QORBaseUnknown*>(probe)), probe);
  EXPECT_EQ(QORProbeNotification::MetaObject()->GetBaseMetaObject(), QORNotification::MetaObject());
  plain->Release();
  probe->Release();
}

TEST(QORNotification, HoldsItsParentForItsWholeLife) {
  Log().clear();
  QORProbeNotification* cause = new QORProbeNotification("cause");
  QORProbeNotification* effect = new QORProbeNotification("effect", cause);
  EXPECT_EQ(effect->GetParentNotification(), cause);
  // One reference is the test's own from new, the other is held by effect.
  EXPECT_EQ(cause->GetRefCount(), 2u);
  cause->Release();
  EXPECT_TRUE(Log().empty());  // still the parent of effect
  // This drops the last reference to effect. Its own entry is logged first, then its hold on cause
  // goes, which was the last one since the test gave up its own above.
  effect->Release();
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:effect", "delete:cause"}));

  QORNotification* orphan = new QORNotification(0);
  EXPECT_EQ(orphan->GetParentNotification(), nullptr);
  orphan->Release();
}

TEST(QORNotification, CopiesAreObjectsOfTheirOwnSharingTheParent) {
  Log().clear();
  QORProbeNotification* cause = new QORProbeNotification("cause");
  QORProbeNotification* original = new QORProbeNotification("original", cause);
  // Raises the original's count to 2, so a count carried over by the copy constructor would show
  // as something other than 1.
  original->AddRef();
  QORProbeNotification* copy = new QORProbeNotification(*original);
  EXPECT_EQ(copy->GetRefCount(), 1u);  // not the original's count
  EXPECT_EQ(copy->GetParentNotification(), cause);
  EXPECT_EQ(cause->GetRefCount(), 3u);
  EXPECT_EQ(copy->GetTag(), "original");

  // Assignment takes the other's parent and lets the old one go.
  QORNotification* other = new QORNotification();
  // The cast makes this the base class assignment, so the parent changes but the copy keeps its
  // tag. That is why the log at the end shows "delete:original" twice, once for each object.
  static_cast<QORNotification&>(*copy) = *other;
  EXPECT_EQ(copy->GetParentNotification(), nullptr);
  EXPECT_EQ(cause->GetRefCount(), 2u);
  other->Release();
  copy->Release();
  original->Release();
  original->Release();
  cause->Release();
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:original", "delete:original", "delete:cause"}));
}

TEST(QORNotification, ParentChainsCannotLoop) {
  QORCheckLog::SetQuiet(true);
  QORNotification* a = new QORNotification();
  QORNotification* b = new QORNotification(a);
  int before = QORCheckLog::Count();
  // b already holds a, so taking b as the parent would close a ring in which each keeps the
  // other's count above zero. Both this call and the self-parent below are refused with one report
  // each, and a keeps its null parent.
  a->SetParentNotification(b);
  a->SetParentNotification(a);
  EXPECT_EQ(QORCheckLog::Count(), before + 2);
  EXPECT_EQ(a->GetParentNotification(), nullptr);
  b->Release();
  a->Release();
}

TEST(QORNotification, SubscriptionsMatchTheNotificationNameNotTheClass) {
  Log().clear();
  auto* sender = new qortest::QORProbeCommand("sender");
  auto* receiver = new qortest::QORProbeCommand("receiver");
  receiver->AddAnalyseNotificationCB(sender, "Pressed", &qortest::QORProbeCommand::OnSubscribed);
  QORNamedNotification* pressed = new QORNamedNotification("Pressed");
  QORNamedNotification* released = new QORNamedNotification("Released");
  EXPECT_TRUE(sender->SendNotification(receiver, pressed));
  EXPECT_FALSE(sender->SendNotification(receiver, released));
  // The last entry comes from the second send, which no subscription matched. It prints the class
  // as QORNotification because QORNamedNotification declares no meta-class of its own, while the
  // callback entry below carries the object's name, "Pressed".
  EXPECT_EQ(Log().back(), "analyse:receiver<-sender:QORNotification");
  EXPECT_NE(std::find(Log().begin(), Log().end(), "cb:receiver<-sender:Pressed"), Log().end());
  pressed->Release();
  released->Release();
  sender->Release();
  receiver->Release();
}
