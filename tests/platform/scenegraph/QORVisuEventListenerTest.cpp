// Visualisation-event listeners: the adapter's answers, and a visualisation viewer handing its keyboard's events to the listeners added to it, in order, through the interface.
#include "QOR3DViewer.h"
#include "QORFillDictionary.h"
#include "QORKeybdEvent.h"
#include "QORKeyboardDevice.h"
#include "QORVisuEventListenerAdapter.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Records each event it gets, as "name:k<key code>" or "name:m<modifier state>", in a shared log.
class QORTestVisuListener : public QORVisuEventListenerAdapter {
  QOR_DECLARE_CLASS(QORTestVisuListener)

 public:
  // The log is borrowed, not owned: several listeners write to the one vector, so their relative
  // order can be read from it, and it has to outlive them.
  QORTestVisuListener(std::string name, std::vector<std::string>* log) : _name(std::move(name)), _log(log) {}

  int ProcessKeyboardEvent(QORKeybdEvent* event) override {
    // The entry also carries the event type after a slash, so pressing Q is logged by listener "a"
    // as "a:k81/2" and releasing it as "a:k81/3". It is written before onKey runs, so it is there
    // even when onKey changes the listener list.
    _log->push_back(_name + ":k" + std::to_string(event->GetKeyCode()) + "/" + std::to_string(event->GetEventType()));
    if (onKey) onKey();
    return answer;
  }
  int ProcessVisuEvent(QORNotification* event) override {
    // The event arrives as a plain notification and only a device event has a modifier state.
    // Anything else is logged as "?" rather than dereferenced as null.
    QORDeviceEvent* e = QORSysDynamicCast<QORDeviceEvent>(event);
    _log->push_back(_name + ":m" + (e ? std::to_string(e->GetModifierState()) : std::string("?")));
    return answer;
  }

  // Returned from both entries: 1 lets the event go on to the next listener, 0 stops it here.
  int answer = 1;
  // Optional hook run in the middle of a key dispatch, used to change the listener list while it
  // is being walked.
  std::function<void()> onKey;

 private:
  std::string _name;
  std::vector<std::string>* _log;
};

// Serves nothing but QORBaseUnknown.
class QORTestNotAListener : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORTestNotAListener)
};

QOR_IMPLEMENT_CLASS(QORTestVisuListener, QORVisuEventListenerAdapter, "QORSceneGraphTests")
QOR_IMPLEMENT_CLASS(QORTestNotAListener, QORBaseUnknown, "QORSceneGraphTests")

namespace {
// The initialiser runs during static initialisation, so the listener class is tied to the
// interface before a test body adds one. The bool exists only to give the lambda something to
// initialise.
const bool g_rows = [] {
  QORFillDictionary::Register(QORTestVisuListener::MetaObject(), QORIVisuEventListener::MetaObject(),
                              &QORCreateBOA<QORIVisuEventListener, QORTestVisuListener>, nullptr, 1);
  return true;
}();

class QORVisuEventListenerTest : public ::testing::Test {
 protected:
  QORSmartPtr<QORTestVisuListener> NewListener(const char* name) {
    return QORSmartPtr<QORTestVisuListener>::Adopt(new QORTestVisuListener(name, &log));
  }
  // Goes through the viewer on each call, so it must not be used once a test has reset the viewer.
  QORVizViewer* Viz() { return viewer->GetVizViewer(); }
  QORKeyboardDevice* Keyboard() { return viewer->GetKeyboardDevice(); }

  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(400, 300));
  std::vector<std::string> log;
};
}  // namespace

TEST(QORVisuEventListenerAdapter, EveryEntryLetsTheEventGoOn) {
  auto adapter = QORSmartPtr<QORVisuEventListenerAdapter>::Adopt(new QORVisuEventListenerAdapter());
  auto key = QORSmartPtr<QORKeybdEvent>::Adopt(new QORKeybdEvent(nullptr, QORKeybdEvent::KeyPress, 'A', 0, 0));
  // The calls go through the interface pointer, as a dispatcher would make them, not through the
  // concrete class.
  QORIVisuEventListener* itf = adapter.Get();
  EXPECT_EQ(itf->ProcessKeyboardEvent(key), 1);
  EXPECT_EQ(itf->ProcessVisuEvent(key), 1);
  EXPECT_EQ(itf->ProcessIMEKeyboardEvent(key), 1);
  EXPECT_EQ(itf->ProcessKeyboardEvent(nullptr), 1);
}

TEST_F(QORVisuEventListenerTest, KeysAndModifierChangesReachTheListenersByPositionThenOrderAdded) {
  struct Row {
    const char* name;
    std::vector<int> positions;  // of listeners "a", "b", "c"... added in that order
    std::string expected;        // the order they hear a key in
  };
  // Lower positions hear first and equal ones keep the order added. In "mixed", a=2, b=0, c=2, d=1
  // sorts to b, d, a, c.
  const Row rows[] = {
      {"one", {2}, "a"},
      {"same position, order added", {2, 2, 2}, "abc"},
      {"increasing", {0, 1, 2}, "abc"},
      {"decreasing", {5, 3, -1}, "cba"},
      {"mixed", {2, 0, 2, 1}, "bdac"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    std::vector<QORSmartPtr<QORTestVisuListener>> listeners;
    for (size_t i = 0; i < row.positions.size(); ++i) {
      listeners.push_back(NewListener(std::string(1, static_cast<char>('a' + i)).c_str()));
      EXPECT_EQ(Viz()->AddEventListener(listeners.back(), row.positions[i]), S_OK);
    }
    EXPECT_EQ(Viz()->GetEventListenerCount(), static_cast<int>(row.positions.size()));
    // The letter gives the index into listeners: 'd' - 'a' is 3, the fourth one added.
    for (size_t i = 0; i < row.expected.size(); ++i)
      EXPECT_EQ(Viz()->GetEventListener(static_cast<int>(i)), listeners[row.expected[i] - 'a'].Get());
    EXPECT_EQ(Viz()->GetEventListener(static_cast<int>(row.positions.size())), nullptr);
    EXPECT_EQ(Viz()->GetEventListener(-1), nullptr);
    Keyboard()->PressKey('Q', 10);
    std::string order;
    for (const std::string& entry : log) {
      // Dropping the one-letter name leaves the part that is the same for every listener: key code
      // 81 for Q, type 2 for a press.
      EXPECT_EQ(entry.substr(1), ":k81/2");
      order += entry[0];
    }
    EXPECT_EQ(order, row.expected);
    // The viewer is shared by all rows, so each must leave the list empty for the next count.
    // Removing before the release also keeps that release out of the log.
    for (auto& l : listeners) EXPECT_EQ(Viz()->RemoveEventListener(l), S_OK);
    Keyboard()->ReleaseKey('Q', 11);
  }
}

TEST_F(QORVisuEventListenerTest, ReleasesAndModifierChangesComeThroughTheirEntries) {
  auto a = NewListener("a");
  ASSERT_EQ(Viz()->AddEventListener(a, 2), S_OK);
  Keyboard()->PressKey(QORKeyboardDevice::KeyShift, 1);
  Keyboard()->ReleaseKey(QORKeyboardDevice::KeyShift, 2);
  // A modifier key gives two entries each way: the key event first, then the modifier change, with
  // state 1 while Shift is down and 0 once it is up.
  const std::vector<std::string> expected = {
      "a:k" + std::to_string(QORKeyboardDevice::KeyShift) + "/2", "a:m1",
      "a:k" + std::to_string(QORKeyboardDevice::KeyShift) + "/3", "a:m0"};
  EXPECT_EQ(log, expected);
}

TEST_F(QORVisuEventListenerTest, AListenerAnsweringZeroKeepsTheEventFromTheListenersAfterIt) {
  auto a = NewListener("a"), b = NewListener("b"), c = NewListener("c");
  Viz()->AddEventListener(a, 0);
  Viz()->AddEventListener(b, 1);
  Viz()->AddEventListener(c, 2);
  b->answer = 0;
  Keyboard()->PressKey('Z', 1);
  // b logs the key before answering 0, so its own entry is present and only c's is missing.
  EXPECT_EQ(log, (std::vector<std::string>{"a:k90/2", "b:k90/2"}));
}

TEST_F(QORVisuEventListenerTest, AddingAndRemovingAnswerForWhatTheyDid) {
  auto a = NewListener("a");
  auto plain = QORSmartPtr<QORTestNotAListener>::Adopt(new QORTestNotAListener());
  EXPECT_EQ(Viz()->AddEventListener(nullptr, 2), E_FAIL);
  EXPECT_EQ(Viz()->AddEventListener(plain, 2), E_FAIL);
  EXPECT_FALSE(Viz()->IsEventListenerAdded(plain));
  EXPECT_EQ(Viz()->AddEventListener(a, 2), S_OK);
  // A second add is answered with S_FALSE, not an error, and the count stays at 1.
  EXPECT_EQ(Viz()->AddEventListener(a, 0), S_FALSE);
  EXPECT_TRUE(Viz()->IsEventListenerAdded(a));
  EXPECT_EQ(Viz()->GetEventListenerCount(), 1);
  Keyboard()->PressKey('A', 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:k65/2"}));  // once, though added twice
  EXPECT_EQ(Viz()->RemoveEventListener(a), S_OK);
  EXPECT_EQ(Viz()->RemoveEventListener(a), S_FALSE);
  EXPECT_EQ(Viz()->RemoveEventListener(nullptr), S_FALSE);
  EXPECT_FALSE(Viz()->IsEventListenerAdded(a));
  Keyboard()->ReleaseKey('A', 2);
  // Still the single entry from the press: the release came after the removal.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(QORVisuEventListenerTest, AListenerRemovedDuringAnEventMissesItAndOneThatDiesLeavesTheList) {
  auto a = NewListener("a"), b = NewListener("b"), c = NewListener("c");
  Viz()->AddEventListener(a, 0);
  Viz()->AddEventListener(b, 1);
  Viz()->AddEventListener(c, 2);
  // a takes b out and drops its own last reference to c, which stays alive for the event but
  // is still listed, so it hears it.
  a->onKey = [&] {
    // b is at position 1 and a at 0, so b is taken out before its turn in this same dispatch.
    Viz()->RemoveEventListener(b);
    c.Reset();
  };
  Keyboard()->PressKey('X', 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:k88/2", "c:k88/2"}));
  // c is gone now: it left the list by itself.
  EXPECT_EQ(Viz()->GetEventListenerCount(), 1);
  a->onKey = nullptr;
  log.clear();
  Keyboard()->ReleaseKey('X', 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:k88/3"}));
}

TEST_F(QORVisuEventListenerTest, AVisualisationViewerThatOutlivesItsViewerHearsNoMoreKeys) {
  auto a = NewListener("a");
  Viz()->AddEventListener(a, 2);
  // Own references to both are taken first, because the helpers reach them through the viewer that
  // is about to be dropped.
  QORSmartPtr<QORVizViewer> viz(Viz());
  QORSmartPtr<QORKeyboardDevice> keyboard(Keyboard());
  viewer.Reset();
  keyboard->PressKey('A', 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(viz->AddEventListener(NewListener("b"), 2), S_OK);  // kept, though nothing comes
}
