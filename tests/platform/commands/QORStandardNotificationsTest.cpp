// The standard command messages and the activation notification, and publishing a notification
// under its own name.
#include "QORActivate.h"
#include "QORCommand.h"
#include "QORDispatchCallbacks.h"
#include "QORNotifyActivate.h"
#include "QORNotifyCancel.h"
#include "QORNotifyDesactivate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// One row per class. The function pointers let a single loop build and copy objects whose type it
// knows just by name.
struct QORNotificationKind {
  const char* name;
  QORNotification* (*make)(QORNotification* parent);
  QORNotification* (*copy)(QORNotification* original);
};
template <class T>
QORNotification* MakeOf(QORNotification* parent) {
  return new T(parent);
}
template <class T>
QORNotification* CopyOf(QORNotification* original) {
  // The cast is unchecked, so original must really be a T. The loop keeps to this by copying with
  // the same row that made the object.
  return new T(*static_cast<T*>(original));
}
// A class added here needs a constructor taking the parent and a copy constructor. It must also
// not derive from another class in the table, since the loop expects each kind to be unrelated to
// the others.
const QORNotificationKind kKinds[] = {
    {"QORActivate", &MakeOf<QORActivate>, &CopyOf<QORActivate>},
    {"QORNotifyActivate", &MakeOf<QORNotifyActivate>, &CopyOf<QORNotifyActivate>},
    {"QORNotifyDesactivate", &MakeOf<QORNotifyDesactivate>, &CopyOf<QORNotifyDesactivate>},
    {"QORNotifyCancel", &MakeOf<QORNotifyCancel>, &CopyOf<QORNotifyCancel>},
};

class QORNameRecorder : public QOREventSubscriber {
 public:
  // Builds "event:class", with "none" for a null notification, and appends ":data" when data is
  // set. The data is read as a C string, so a subscription to this method must pass a char pointer
  // or nothing.
  void OnEvent(QORCallbackEvent event, QORCallbackManager*, QORNotification* notification, void* data, QORCallback) {
    seen.push_back(std::string(event) + ":" + (notification ? notification->IsA() : "none") +
                   (data ? std::string(":") + static_cast<const char*>(data) : ""));
    // Read while the callback runs, because the publisher data belongs to the publication in
    // progress. It stays null unless the test has set dataPublisher.
    lastPublisherData = dataPublisher ? dataPublisher->GetPublisherData() : nullptr;
  }
  std::vector<std::string> seen;
  QORCallbackManager* dataPublisher = nullptr;
  void* lastPublisherData = nullptr;
};
}  // namespace

TEST(QORStandardNotificationsTest, EachKindIsANotificationOfItsOwnNameWithParentAndCopies) {
  QORNotification* cause = new QORNotification();
  for (const QORNotificationKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    QORNotification* n = kind.make(nullptr);
    EXPECT_STREQ(n->IsA(), kind.name);
    EXPECT_STREQ(n->GetNotificationName(), kind.name);
    EXPECT_TRUE(n->IsAKindOf("QORNotification"));
    EXPECT_EQ(n->GetMetaObject(), n->GetMetaObject());
    EXPECT_EQ(n->GetParentNotification(), nullptr);
    for (const QORNotificationKind& other : kKinds) {
      // Both references name elements of the same array, so comparing addresses is enough to skip
      // the row itself.
      if (&other == &kind) continue;
      EXPECT_FALSE(n->IsAKindOf(other.name));
    }

    QORNotification* caused = kind.make(cause);
    EXPECT_EQ(caused->GetParentNotification(), cause);
    QORNotification* copy = kind.copy(caused);
    EXPECT_STREQ(copy->IsA(), kind.name);
    EXPECT_EQ(copy->GetParentNotification(), cause);
    EXPECT_EQ(copy->GetRefCount(), 1u);
    for (QORNotification* x : {n, caused, copy}) x->Release();
  }
  // Each round's caused and copy have given back their holds on cause, which leaves the test's own
  // reference.
  EXPECT_EQ(cause->GetRefCount(), 1u);
  cause->Release();
}

TEST(QORStandardNotificationsTest, DispatchCallbacksPublishesUnderTheNotificationsName) {
  QORCallbackManager* publisher = new QORCommand(nullptr, "Publisher");
  QORNameRecorder recorder;
  recorder.dataPublisher = publisher;
  // A writable array, because the callback data is a plain void pointer and a string literal is
  // const.
  static char tag[] = "cancel";
  recorder.AddCallback(publisher, "QORNotifyCancel", &QORNameRecorder::OnEvent, tag);
  recorder.AddCallback(publisher, "QORNotifyActivate", &QORNameRecorder::OnEvent);

  QORNotification* cancel = new QORNotifyCancel();
  QORNotification* desactivate = new QORNotifyDesactivate();
  int publisherData = 7;
  EXPECT_EQ(DispatchCallbacks(publisher, cancel, &publisherData), 1);
  EXPECT_EQ(recorder.lastPublisherData, &publisherData);
  EXPECT_EQ(DispatchCallbacks(publisher, desactivate), 0);  // nobody follows that kind
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"QORNotifyCancel:QORNotifyCancel:cancel"}));

  // A null publisher or a null notification answers 0 and reaches nobody, so the list keeps its
  // single entry.
  EXPECT_EQ(DispatchCallbacks(nullptr, cancel), 0);
  EXPECT_EQ(DispatchCallbacks(publisher, nullptr), 0);
  EXPECT_EQ(recorder.seen.size(), 1u);
  EXPECT_EQ(cancel->GetRefCount(), 1u);  // no reference taken or given

  // Commands reach both forms unqualified from their own members.
  struct QORPublishingCommand : QORCommand {
    // A member of this name found in the class hides any free function, so the form taking a
    // publisher has to be reachable as a member as well as the one taking a name.
    int PublishOnOther(QORCallbackManager* other, QORNotification* n) { return DispatchCallbacks(other, n); }
    int PublishOnSelf() { return DispatchCallbacks("QORNotifyActivate"); }
  };
  QORPublishingCommand* command = new QORPublishingCommand();
  EXPECT_EQ(command->PublishOnOther(publisher, cancel), 1);
  // The recorder follows "QORNotifyActivate" on publisher, not on this command, so nobody is
  // called until it subscribes here too.
  EXPECT_EQ(command->PublishOnSelf(), 0);
  recorder.AddCallback(command, "QORNotifyActivate", &QORNameRecorder::OnEvent);
  EXPECT_EQ(command->PublishOnSelf(), 1);
  // Publishing by name alone passes no notification, hence "none", and this subscription has no
  // data, hence no third part.
  EXPECT_EQ(recorder.seen.back(), "QORNotifyActivate:none");
  command->Release();

  cancel->Release();
  desactivate->Release();
  publisher->Release();
}
