// The cleaner and the end of the transaction: once per object, only at the end, and
// everything that the end itself hands over.
#include "QORCleaner.h"
#include "QORCommandsTestSupport.h"
#include "QORTransaction.h"

#include <gtest/gtest.h>

using qortest::Log;
using qortest::QORProbeNotification;

namespace {
// A notification whose destruction hands another object to the cleaner.
class QORChainNotification : public QORProbeNotification {
 public:
  QORChainNotification(std::string tag, QORBaseUnknown* next) : QORProbeNotification(std::move(tag)), _next(next) {}

 protected:
  ~QORChainNotification() override { QORCleaner::DeleteOnTransactionEnd(_next); }

 private:
  QORBaseUnknown* _next;
};

struct QORCleanerFixture : ::testing::Test {
  void SetUp() override {
    QORTransaction::End();
    Log().clear();
  }
  void TearDown() override { QORTransaction::End(); }
};
}  // namespace

TEST_F(QORCleanerFixture, ReleasesOnlyAtTheEndInTheOrderHanded) {
  QORCleaner::DeleteOnTransactionEnd(new QORProbeNotification("first"));
  QORCleaner::DeleteOnTransactionEnd(new QORProbeNotification("second"));
  QORCleaner::DeleteOnTransactionEnd(nullptr);
  EXPECT_EQ(QORCleaner::GetPendingCount(), 2);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(QORTransaction::End(), 2);
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:first", "delete:second"}));
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
  EXPECT_EQ(QORTransaction::End(), 0);
}

TEST_F(QORCleanerFixture, AnObjectHandedTwiceIsReleasedOnce) {
  QORProbeNotification* n = new QORProbeNotification("twice");
  n->AddRef();  // the test's own reference, to see what the cleaner takes
  QORCleaner::DeleteOnTransactionEnd(n);
  QORCleaner::DeleteOnTransactionEnd(n);
  EXPECT_TRUE(QORCleaner::IsPending(n));
  EXPECT_EQ(QORCleaner::GetPendingCount(), 1);
  EXPECT_EQ(QORTransaction::End(), 1);
  EXPECT_FALSE(QORCleaner::IsPending(n));
  EXPECT_EQ(n->GetRefCount(), 1u);
  EXPECT_TRUE(Log().empty());
  n->Release();
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:twice"}));
}

TEST_F(QORCleanerFixture, ObjectsHandedDuringTheEndAreReleasedByIt) {
  // c is handed by b's destruction, b by a's: one end frees the three, in order.
  QORProbeNotification* c = new QORProbeNotification("c");
  QORChainNotification* b = new QORChainNotification("b", c);
  QORCleaner::DeleteOnTransactionEnd(new QORChainNotification("a", b));
  EXPECT_EQ(QORTransaction::End(), 3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:a", "delete:b", "delete:c"}));
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
}

TEST_F(QORCleanerFixture, AnObjectStillWaitingIsNotHandedTwiceByTheEnd) {
  // a's destruction hands b again while b waits behind it: b is released once.
  QORProbeNotification* b = new QORProbeNotification("b");
  QORCleaner::DeleteOnTransactionEnd(new QORChainNotification("a", b));
  QORCleaner::DeleteOnTransactionEnd(b);
  EXPECT_EQ(QORTransaction::End(), 2);
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:a", "delete:b"}));
}

TEST_F(QORCleanerFixture, ASurvivorHandedAgainDuringTheEndIsAFreshHandOver) {
  // s survives its first release (the test holds a reference), then a's destruction hands it
  // over again: that is a second reference given, released too.
  QORProbeNotification* s = new QORProbeNotification("survivor");
  s->AddRef();
  QORCleaner::DeleteOnTransactionEnd(s);
  QORCleaner::DeleteOnTransactionEnd(new QORChainNotification("a", s));
  EXPECT_EQ(QORTransaction::End(), 3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:a", "delete:survivor"}));
}

TEST_F(QORCleanerFixture, EndFromADestructorLeavesTheWorkToTheRunningEnd) {
  class QORNestedEnd : public QORProbeNotification {
   public:
    using QORProbeNotification::QORProbeNotification;
    int* out = nullptr;
    bool* endingOut = nullptr;

   protected:
    ~QORNestedEnd() override {
      *endingOut = QORTransaction::IsEnding();
      *out = QORTransaction::End();
    }
  };
  int nested = -1;
  bool ending = false;
  QORNestedEnd* n = new QORNestedEnd("nested");
  n->out = &nested;
  n->endingOut = &ending;
  QORCleaner::DeleteOnTransactionEnd(n);
  QORCleaner::DeleteOnTransactionEnd(new QORProbeNotification("after"));
  int ends = QORTransaction::GetEndCount();
  EXPECT_EQ(QORTransaction::End(), 2);
  EXPECT_TRUE(ending);
  EXPECT_EQ(nested, 0);
  EXPECT_FALSE(QORTransaction::IsEnding());
  EXPECT_EQ(QORTransaction::GetEndCount(), ends + 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"delete:nested", "delete:after"}));
}

TEST_F(QORCleanerFixture, ManyObjectsHandedAndHandedAgainAreEachReleasedOnce) {
  // Enough objects that the record of what waits grows several times over, half of them handed
  // again while they wait and all of them once more; twice, so that the second round finds the
  // record the first end emptied.
  constexpr int kCount = 1000;
  std::vector<QORProbeNotification*> objects;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    objects.clear();
    for (int k = 0; k < kCount; ++k) {
      QORProbeNotification* n = new QORProbeNotification();
      n->AddRef();
      objects.push_back(n);
      QORCleaner::DeleteOnTransactionEnd(n);
      if (k % 2) QORCleaner::DeleteOnTransactionEnd(objects[k / 2]);
    }
    for (QORProbeNotification* n : objects) QORCleaner::DeleteOnTransactionEnd(n);
    EXPECT_EQ(QORCleaner::GetPendingCount(), kCount);
    for (QORProbeNotification* n : objects) EXPECT_TRUE(QORCleaner::IsPending(n));
    EXPECT_EQ(QORTransaction::End(), kCount);
    for (QORProbeNotification* n : objects) {
      EXPECT_FALSE(QORCleaner::IsPending(n));
      EXPECT_EQ(n->GetRefCount(), 1u);
      n->Release();
    }
  }
}
