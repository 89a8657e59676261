// The mirror-type notification: its type, its copies, and a host command receiving it from a
// viewer's callback manager.
#include "QOR3DAppMirrorTypeChangedNotification.h"

#include "QOR3DAppSessionTest.h"
#include "QORCallbackManager.h"
#include "QORCleaner.h"

#include <gtest/gtest.h>

namespace {
// Stands in for a host command. It reads the mirror type out of the notification it receives and
// notes the data that the publisher carries during the dispatch, so the test can check both once
// the dispatch has returned.
class QORMirrorWatcher : public QOREventSubscriber {
 public:
  void OnChanged(QORCallbackEvent, QORCallbackManager* publisher, QORNotification* n, void*, QORCallback) {
    auto* m = QORSysDynamicCast<QOR3DAppMirrorTypeChangedNotification>(n);
    seen = m ? static_cast<int>(m->GetMirrorType()) : -99;
    // The viewer rides along as the dispatch's data.
    dataSeen = publisher->GetPublisherData();
  }
  // Starts at -2 to tell the cases apart: -2 means no callback came, -99 a notification of another
  // class, and -1 one whose type was never set.
  int seen = -2;
  void* dataSeen = nullptr;
};
}  // namespace

using QOR3DAppMirrorTypeChangedNotificationTest = QOR3DAppSessionTest;

TEST_F(QOR3DAppMirrorTypeChangedNotificationTest, ReadsMinusOneUntilATypeIsSet) {
  auto* n = new QOR3DAppMirrorTypeChangedNotification();
  EXPECT_EQ(static_cast<int>(n->GetMirrorType()), -1);
  EXPECT_EQ(n->GetParentNotification(), nullptr);
  EXPECT_STREQ(n->IsA(), "QOR3DAppMirrorTypeChangedNotification");
  EXPECT_TRUE(n->IsAKindOf("QORNotification"));
  EXPECT_EQ(QOR3DAppMirrorTypeChangedNotification::MetaObject()->GetBaseMetaObject(), QORNotification::MetaObject());
  EXPECT_STREQ(QOR3DAppMirrorTypeChangedNotification::MetaObject()->GetModuleName(), "QOR3DAppImmersiveDialog");
  EXPECT_STREQ(QOR3DAppMirrorTypeChangedNotification::ClassName(), "QOR3DAppMirrorTypeChangedNotification");
  // The class cannot be made through this route; it gives null, so instances come from new.
  EXPECT_EQ(QOR3DAppMirrorTypeChangedNotification::CreateItself(), nullptr);
  n->SetMirrorType(QOR3DAppMirrorBoth);
  EXPECT_EQ(n->GetMirrorType(), QOR3DAppMirrorBoth);
  // The test owns the reference from new, and no smart pointer is involved, so it is released by
  // hand.
  n->Release();
}

TEST_F(QOR3DAppMirrorTypeChangedNotificationTest, CopiesCarryTheType) {
  auto* a = new QOR3DAppMirrorTypeChangedNotification();
  a->SetMirrorType(QOR3DAppMirrorMirror);
  auto* b = new QOR3DAppMirrorTypeChangedNotification(*a);
  EXPECT_EQ(b->GetMirrorType(), QOR3DAppMirrorMirror);
  // The copy carries the type but not the reference count; it starts with one reference of its
  // own.
  EXPECT_EQ(b->GetRefCount(), 1u);
  // Made with the type still at -1, so the value checked after the assignment can only have come
  // from the source.
  auto* c = new QOR3DAppMirrorTypeChangedNotification();
  *c = *a;
  EXPECT_EQ(c->GetMirrorType(), QOR3DAppMirrorMirror);
  a->Release();
  b->Release();
  c->Release();
}

TEST_F(QOR3DAppMirrorTypeChangedNotificationTest, HostCommandReadsTheTypeFromTheViewersDispatch) {
  QORCallbackManager* viewerManager = new QORCallbackManager();
  QORMirrorWatcher watcher;
  watcher.AddCallback(viewerManager, "QOR3DAppMirrorTypeChangedNotification", &QORMirrorWatcher::OnChanged);
  auto* n = new QOR3DAppMirrorTypeChangedNotification();
  n->SetMirrorType(QOR3DAppMirrorOriginal);
  // The manager is passed a second time as the data of the dispatch, which is what the watcher
  // reads back through GetPublisherData.
  viewerManager->DispatchCallbacks(n->GetNotificationName(), n, viewerManager);
  // The cleaner takes over the reference from new, so there is no Release here, and the
  // notification goes when the transaction ends.
  QORCleaner::DeleteOnTransactionEnd(n);
  // Original is 0 as a number, which differs from the watcher's starting -2, so the check cannot
  // pass unless the callback ran.
  EXPECT_EQ(watcher.seen, 0);
  EXPECT_EQ(watcher.dataSeen, viewerManager);
  EXPECT_EQ(session->EndTransaction(), 1);
  viewerManager->Release();
}
