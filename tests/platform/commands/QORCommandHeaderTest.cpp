// Command headers: the list by name, starting commands by class name with their arguments, the
// state and the events that follow the running command, stopping, check headers.
#include "QORAfrArgumentIterator.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORCommand.h"
#include "QORCommandHeader.h"
#include "QORFillDictionary.h"
#include "QORTransaction.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
// What the commands created by the test headers saw and what happened to them.
struct QORStartLog {
  // RecordArguments adds one entry here and one to hadArguments on each call, so the same index in
  // both describes the same call. The nesting probe calls it twice, and so adds two entries for a
  // single construction.
  std::vector<std::vector<std::pair<std::string, std::string>>> argumentsSeen;  // per construction
  std::vector<bool> hadArguments;
  // Counted by the destructors of the one-shot and the running probe; the nesting probe does not
  // count its own end.
  int destroyed = 0;
};
// The probes are created through factories that take no parameters, so they cannot be handed a log
// and share this one instead. SetUp assigns a fresh value to it before each test.
QORStartLog& StartLog() {
  static QORStartLog log;
  return log;
}

// Copies the arguments into plain strings, because the iterator can only be reached while a start
// is creating its command. A null iterator and an empty one both give an empty list; hadArguments
// is what tells them apart.
void RecordArguments() {
  QORAfrArgumentIterator* it = QORAfrGetArguments();
  StartLog().hadArguments.push_back(it != nullptr);
  std::vector<std::pair<std::string, std::string>> seen;
  if (it)
    for (int rc = it->First(); rc >= 0; rc = it->Next())
      seen.emplace_back(it->GetIdentifier().ConvertToChar(), it->GetValue().ConvertToChar());
  StartLog().argumentsSeen.push_back(seen);
}

// Does its work in its constructor and asks for its own end, as one-shot commands do.
class QOROneShotProbeCmd : public QORCommand {
 public:
  QOROneShotProbeCmd() : QORCommand(nullptr, "QOROneShotProbeCmd") {
    RecordArguments();
    // The object is still under construction here and the factory has yet to return its pointer.
    // That works because the request only hands the command over: it is destroyed by the next
    // QORTransaction::End, not by this call.
    RequestDelayedDestruction();
  }

 protected:
  ~QOROneShotProbeCmd() override { ++StartLog().destroyed; }
};

// Goes on running after its constructor, until it is stopped or ends itself.
class QORRunningProbeCmd : public QORCommand {
 public:
  QORRunningProbeCmd() : QORCommand(nullptr, "QORRunningProbeCmd") { RecordArguments(); }

 protected:
  ~QORRunningProbeCmd() override { ++StartLog().destroyed; }
};

// Starts another header from its constructor, to check that arguments nest.
class QORNestingProbeCmd : public QORCommand {
 public:
  QORNestingProbeCmd() : QORCommand(nullptr, "QORNestingProbeCmd") {
    RecordArguments();
    // The inner header is found by name, so the test must have made one called "Inner" first.
    // Without it nothing nested starts and the log gets two entries instead of three.
    if (QORCommandHeader* inner = QORCommandHeader::GetHeaderFromList("Inner")) inner->StartCommand();
    // Recorded again after the inner start has returned, to show that the outer arguments are back
    // in place.
    RecordArguments();
    RequestDelayedDestruction();
  }
};

// Derives from QORBaseUnknown but not from QORCommand, so the dictionary can create it while a
// header has to turn it down. The counter shows whether the rejected object was released.
class QORNotACommand : public QORBaseUnknown {
 public:
  QORNotACommand() { ++alive; }
  static int alive;

 protected:
  ~QORNotACommand() override { --alive; }
};
int QORNotACommand::alive = 0;

QORBaseUnknown* fctCreateQOROneShotProbeCmd() { return new QOROneShotProbeCmd(); }
QORBaseUnknown* fctCreateQORRunningProbeCmd() { return new QORRunningProbeCmd(); }
QORBaseUnknown* fctCreateQORNestingProbeCmd() { return new QORNestingProbeCmd(); }
QORBaseUnknown* fctCreateQORNotACommand() { return new QORNotACommand(); }
// Stands for a class name that is registered but whose creation yields no object, which is a
// different case from a name the dictionary does not know.
QORBaseUnknown* fctCreateNothing() { return nullptr; }

// Every event of the headers it follows, as "<header>:<event>:<state at the event>".
class QORHeaderWatcher : public QORBaseUnknown {
 public:
  void Follow(QORCommandHeader* header) {
    for (QORCallbackEvent e : {QORCommandHeader::CheckedEvt(), QORCommandHeader::Delete(), QORCommandHeader::Cancel()})
      ::AddCallback(this, header, e, &QORHeaderWatcher::OnEvent);
  }
  // The state is read while the event is being delivered, so each entry also shows whether the
  // header changed its state before or after announcing.
  void OnEvent(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification, void*,
               QORCallback) {
    QORCommandHeader* header = QORSysDynamicCast<QORCommandHeader>(publisher);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(notification, nullptr);
    std::string name = event;
    // Keeps what follows the first underscore: "X_CheckedEvt" has it at index 1, so the text from
    // index 2 on remains, "CheckedEvt". Without an underscore, find gives npos, npos + 1 wraps to
    // 0 and the whole name is kept.
    name = name.substr(name.find('_') + 1);
    seen.push_back(std::string(header->GetName().ConvertToChar()) + ":" + name + ":" +
                   std::to_string(header->GetCmdState()));
  }
  std::vector<std::string> seen;
};

class QORCommandHeaderTest : public ::testing::Test {
 protected:
  // Registered once for the whole suite. The names are the keys that the tests pass to Make as
  // className.
  static void SetUpTestSuite() {
    QORFillDictionary::Register("QOROneShotProbeCmd", &fctCreateQOROneShotProbeCmd);
    QORFillDictionary::Register("QORRunningProbeCmd", &fctCreateQORRunningProbeCmd);
    QORFillDictionary::Register("QORNestingProbeCmd", &fctCreateQORNestingProbeCmd);
    QORFillDictionary::Register("QORNotACommand", &fctCreateQORNotACommand);
    QORFillDictionary::Register("QORCreatesNothing", &fctCreateNothing);
  }
  void SetUp() override {
    StartLog() = QORStartLog();
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    watcher = new QORHeaderWatcher();
  }
  void TearDown() override {
    // The fixture gives up its headers first, then the watcher. Ending the transaction last
    // destroys the commands still waiting in the cleaner, so that they do not count in the next
    // test's log.
    for (QORCommandHeader* h : made) h->Release();
    watcher->Release();
    QORTransaction::End();
  }
  // The fixture keeps the header's only reference in made and the returned pointer is borrowed. A
  // test that releases a header itself must first take it out of made, or TearDown would release
  // it a second time.
  QORCommandHeader* Make(const char* name, const char* className = "", QORListValQORString arguments = {},
                         QORCommandHeader::Kind kind = QORCommandHeader::StartsCommand) {
    QORCommandHeader* h = new QORCommandHeader(name, className, arguments, kind);
    made.push_back(h);
    watcher->Follow(h);
    return h;
  }
  std::vector<QORCommandHeader*> made;
  QORHeaderWatcher* watcher = nullptr;
};
}  // namespace

TEST_F(QORCommandHeaderTest, TheListFindsLiveHeadersByNameInEveryStringForm) {
  QORCommandHeader* reframe = Make("GeomReframe");
  QORCommandHeader* conic = Make("ConicView");
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList("GeomReframe", 1), reframe);
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList(QORString("ConicView"), 1), conic);
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList(QORUnicodeString("ConicView"), 1), conic);
  EXPECT_EQ(reframe->GetRefCount(), 1u);  // lookups add no reference

  // An unknown name, a different case, a trailing space and an empty name all miss: the lookup
  // wants the exact name.
  for (const char* missing : {"CylindricView", "geomreframe", "GeomReframe ", ""}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(QORCommandHeader::GetHeaderFromList(missing, 1), nullptr);
  }
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList(static_cast<const char*>(nullptr), 1), nullptr);
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList(QORString(), 1), nullptr);

  // A destroyed header leaves the list.
  made.erase(made.begin());
  reframe->Release();
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList("GeomReframe", 1), nullptr);
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList("ConicView", 1), conic);
}

TEST_F(QORCommandHeaderTest, ADuplicateNameFindsTheOlderHeaderWhileItLives) {
  QORCommandHeader* first = Make("Twice");
  QORCommandHeader* second = Make("Twice");
  // Both headers are in the list under one name, and the one made first wins. Once it is released,
  // the same lookup reaches the second.
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList("Twice"), first);
  made.erase(made.begin());
  first->Release();
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList("Twice"), second);
}

TEST_F(QORCommandHeaderTest, SecondArgumentZeroSkipsUnavailableHeaders) {
  QORCommandHeader* h = Make("SnapBoundaryHead");
  EXPECT_EQ(h->IsAvailable(), 1);
  h->SetAvailable(0);
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList("SnapBoundaryHead", 1), h);
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList("SnapBoundaryHead", 0), nullptr);
  h->SetAvailable(1);
  EXPECT_EQ(QORCommandHeader::GetHeaderFromList("SnapBoundaryHead", 0), h);
}

TEST_F(QORCommandHeaderTest, SetCmdStateAnnouncesEveryChangeAndOnlyChanges) {
  QORCommandHeader* h = Make("ManipulatorSnapSwitchHead");
  EXPECT_EQ(h->GetCmdState(), 0);
  // Of the four calls, only 0 to 3 and 3 to 0 change the state. The repeated values add no event,
  // which leaves two entries.
  h->SetCmdState(3);
  h->SetCmdState(3);
  h->SetCmdState(0);
  h->SetCmdState(0);
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"ManipulatorSnapSwitchHead:CheckedEvt:3",
                                                     "ManipulatorSnapSwitchHead:CheckedEvt:0"}));
}

TEST_F(QORCommandHeaderTest, AOneShotCommandIsCreatedByNameReadsItsArgumentsAndLeavesTheHeaderIdle) {
  // The first argument is split at its equals sign into identifier and value. "Reframe" has none,
  // so it arrives as an identifier with an empty value.
  QORCommandHeader* h = Make("NextTopViewHead", "QOROneShotProbeCmd", {"SwitchToView=NextTopView", "Reframe"});
  EXPECT_EQ(QORAfrGetArguments(), nullptr);
  EXPECT_EQ(h->StartCommand(), S_OK);
  EXPECT_EQ(QORAfrGetArguments(), nullptr);  // only during the creation
  ASSERT_EQ(StartLog().argumentsSeen.size(), 1u);
  EXPECT_TRUE(StartLog().hadArguments[0]);
  EXPECT_EQ(StartLog().argumentsSeen[0], (std::vector<std::pair<std::string, std::string>>{
                                             {"SwitchToView", "NextTopView"}, {"Reframe", ""}}));
  EXPECT_EQ(h->GetCmdState(), 0);
  EXPECT_EQ(h->GetRunningCommand(), nullptr);
  EXPECT_EQ(h->GetStartCount(), 1);
  // The command had already asked for its end when its constructor returned, so the header never
  // went to state 3 and had no change to announce. The same check after the transaction shows that
  // the command's destruction is not announced either.
  EXPECT_TRUE(watcher->seen.empty());

  // The command belongs to the cleaner, which frees it at the end of the transaction.
  EXPECT_EQ(StartLog().destroyed, 0);
  QORTransaction::End();
  EXPECT_EQ(StartLog().destroyed, 1);
  EXPECT_TRUE(watcher->seen.empty());

  // A header without arguments still gives its command an (empty) iterator.
  QORCommandHeader* plain = Make("Plain", "QOROneShotProbeCmd");
  EXPECT_EQ(plain->StartCommand(), S_OK);
  ASSERT_EQ(StartLog().argumentsSeen.size(), 2u);
  EXPECT_TRUE(StartLog().hadArguments[1]);
  EXPECT_TRUE(StartLog().argumentsSeen[1].empty());
}

TEST_F(QORCommandHeaderTest, NestedStartsSeeTheirOwnArgumentsAndTheOuterOnesAgainAfterwards) {
  Make("Inner", "QOROneShotProbeCmd", {"Level=inner"});
  QORCommandHeader* outer = Make("Outer", "QORNestingProbeCmd", {"Level=outer"});
  EXPECT_EQ(outer->StartCommand(), S_OK);
  // One entry from the outer command before the nested start, one from the inner command, and one
  // from the outer command afterwards.
  ASSERT_EQ(StartLog().argumentsSeen.size(), 3u);
  typedef std::vector<std::pair<std::string, std::string>> Args;
  EXPECT_EQ(StartLog().argumentsSeen[0], (Args{{"Level", "outer"}}));
  EXPECT_EQ(StartLog().argumentsSeen[1], (Args{{"Level", "inner"}}));
  EXPECT_EQ(StartLog().argumentsSeen[2], (Args{{"Level", "outer"}}));
  EXPECT_EQ(QORAfrGetArguments(), nullptr);
}

TEST_F(QORCommandHeaderTest, ARunningCommandMakesTheHeaderRunUntilItEndsItself) {
  QORCommandHeader* h = Make("WorkbenchOptionsHeader", "QORRunningProbeCmd");
  EXPECT_EQ(h->StartCommand(), S_OK);
  QORCommand* command = h->GetRunningCommand();
  ASSERT_NE(command, nullptr);
  EXPECT_STREQ(command->GetName().ConvertToChar(), "QORRunningProbeCmd");
  EXPECT_EQ(h->GetCmdState(), 3);
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"WorkbenchOptionsHeader:CheckedEvt:3"}));

  // Starting again while it runs starts nothing.
  EXPECT_EQ(h->StartCommand(), S_FALSE);
  EXPECT_EQ(StartLog().argumentsSeen.size(), 1u);
  EXPECT_EQ(h->GetStartCount(), 1);

  // The command ends itself: the header follows when it is destroyed.
  command->RequestDelayedDestruction();
  // The request alone changes nothing in the header; it stays in state 3 until the end of the
  // transaction destroys the command.
  EXPECT_EQ(h->GetCmdState(), 3);
  QORTransaction::End();
  EXPECT_EQ(StartLog().destroyed, 1);
  EXPECT_EQ(h->GetRunningCommand(), nullptr);
  EXPECT_EQ(h->GetCmdState(), 0);
  // The state goes back to 0 before Delete is announced, so a subscriber to Delete already sees an
  // idle header.
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"WorkbenchOptionsHeader:CheckedEvt:3",
                                                     "WorkbenchOptionsHeader:CheckedEvt:0",
                                                     "WorkbenchOptionsHeader:Delete:0"}));
  // And it can be started anew.
  EXPECT_EQ(h->StartCommand(), S_OK);
  EXPECT_NE(h->GetRunningCommand(), nullptr);
  // Stopping hands the second command to the cleaner, and TearDown then frees it. Releasing the
  // header alone would leave the command alive.
  EXPECT_EQ(h->StopCommand(), S_OK);
}

TEST_F(QORCommandHeaderTest, StopCommandEndsTheRunningCommandAndAnnouncesCancelOnly) {
  QORCommandHeader* h = Make("WorkbenchOptionsHeader", "QORRunningProbeCmd");
  ASSERT_EQ(h->StartCommand(), S_OK);
  // A weak reference does not keep the command alive and turns null when it is destroyed, so the
  // test can ask about the command after its end.
  QORBaseUnknown_WR command(h->GetRunningCommand());
  // Drops the CheckedEvt:3 of the start, so that what follows holds only the events of the stop.
  watcher->seen.clear();

  EXPECT_EQ(h->StopCommand(), S_OK);
  EXPECT_EQ(h->GetCmdState(), 0);
  EXPECT_EQ(h->GetRunningCommand(), nullptr);
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"WorkbenchOptionsHeader:CheckedEvt:0",
                                                     "WorkbenchOptionsHeader:Cancel:0"}));
  ASSERT_FALSE(command.IsNull());  // released at the end of the transaction, not inside the stop
  QORTransaction::End();
  EXPECT_TRUE(command.IsNull());
  EXPECT_EQ(StartLog().destroyed, 1);
  // Its destruction no longer concerns the header.
  EXPECT_EQ(watcher->seen.size(), 2u);

  // An idle header has nothing to stop.
  EXPECT_EQ(h->StopCommand(), S_FALSE);
  EXPECT_EQ(watcher->seen.size(), 2u);
}

TEST_F(QORCommandHeaderTest, StopCommandUnchecksAHeaderWhoseStateWasSetWithoutCommand) {
  QORCommandHeader* h = Make("SnapControlPointHead");
  h->SetCmdState(3);
  watcher->seen.clear();
  EXPECT_EQ(h->StopCommand(), S_OK);
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"SnapControlPointHead:CheckedEvt:0",
                                                     "SnapControlPointHead:Cancel:0"}));
}

TEST_F(QORCommandHeaderTest, AHeaderDestroyedWhileItsCommandRunsLeavesTheCommandAlone) {
  // Made without the fixture, since the test releases this header itself and follows none of its
  // events.
  QORCommandHeader* h = new QORCommandHeader("Short", "QORRunningProbeCmd");
  ASSERT_EQ(h->StartCommand(), S_OK);
  // Fetched while the header still exists, because afterwards the test has no other way to reach
  // the command and ask for its end.
  QORCommand* command = h->GetRunningCommand();
  ASSERT_NE(command, nullptr);
  h->Release();
  EXPECT_EQ(StartLog().destroyed, 0);
  command->RequestDelayedDestruction();  // its end must not reach the dead header
  QORTransaction::End();
  EXPECT_EQ(StartLog().destroyed, 1);
}

TEST_F(QORCommandHeaderTest, StartsThatCannotMakeACommandFail) {
  struct Row {
    const char* className;
    // Whether the failed start is expected to leave an entry in QORCheckLog; only the object of
    // the wrong kind does.
    bool reported;
  };
  const Row rows[] = {
      {"", false},                  // no class
      {"QORUnknownCmd", false},     // unknown to the dictionary
      {"QORCreatesNothing", false}, // creation returns null
      {"QORNotACommand", true},     // an object of another kind, released again
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    QORCheckLog::Clear();
    QORCommandHeader* h = Make("Broken", row.className);
    EXPECT_EQ(h->StartCommand(), E_FAIL);
    EXPECT_EQ(h->GetCmdState(), 0);
    EXPECT_EQ(h->GetStartCount(), 0);
    EXPECT_EQ(h->GetRunningCommand(), nullptr);
    EXPECT_EQ(QORCheckLog::Count() > 0, row.reported);
    // Checked without ending a transaction: the rejected object is released within StartCommand
    // and not left for the cleaner.
    EXPECT_EQ(QORNotACommand::alive, 0);
    // The arguments are withdrawn after a failed start too, so a later creation cannot pick them
    // up.
    EXPECT_EQ(QORAfrGetArguments(), nullptr);
  }
  EXPECT_TRUE(watcher->seen.empty());
}

TEST_F(QORCommandHeaderTest, ACheckHeaderTogglesItsStateWhenStarted) {
  // A class name is given on purpose: with the kind ChecksState it is not used, and each start
  // only switches the state, 0 to 3 and then 3 to 0. Both starts still count.
  QORCommandHeader* h = Make("KUVGlobalSelectionFilterCtxMenuVisibilityToggleHeader", "QOROneShotProbeCmd", {},
                             QORCommandHeader::ChecksState);
  EXPECT_EQ(h->StartCommand(), S_OK);
  EXPECT_EQ(h->GetCmdState(), 3);
  EXPECT_EQ(h->StartCommand(), S_OK);
  EXPECT_EQ(h->GetCmdState(), 0);
  EXPECT_EQ(h->GetStartCount(), 2);
  EXPECT_TRUE(StartLog().argumentsSeen.empty());  // it creates no command
  EXPECT_EQ(watcher->seen.size(), 2u);
}

TEST_F(QORCommandHeaderTest, ACommandAnnouncesItsDestructionOnItselfOnce) {
  QORCommand* command = new QORCommand(nullptr, "Watched");
  std::vector<QORCallbackManager*> publishers;
  class QORDeathWatcher : public QOREventSubscriber {
   public:
    explicit QORDeathWatcher(std::vector<QORCallbackManager*>* seen) : _seen(seen) {}
    void OnDestroyed(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*, void*, QORCallback) {
      _seen->push_back(publisher);
    }

   private:
    std::vector<QORCallbackManager*>* _seen;
  } deathWatcher(&publishers);
  deathWatcher.AddCallback(command, QORCommand::DestroyedEvt(), &QORDeathWatcher::OnDestroyed);
  // Converted to the type the callback receives while the command is still alive; after the
  // release only the address is compared.
  QORCallbackManager* expected = command;
  command->Release();
  EXPECT_EQ(publishers, (std::vector<QORCallbackManager*>{expected}));
  // The subscription went away with its publisher, without the subscriber removing it.
  EXPECT_EQ(deathWatcher.GetCallbackCount(), 0);
}
