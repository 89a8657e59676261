// The headless session: environment and temporary folder set up and given back, the main
// application it owns, time, transactions and loading libraries.
#include "QORApplication.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORCommand.h"
#include "QORGetEnv.h"
#include "QORHeadlessSession.h"
#include "QORNotification.h"
#include "QORRecord.h"
#include "QORSysSettingRepository.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {
// Keeps an unset variable (no value) apart from one set to an empty string, and copies the text so
// that a later change of the variable can't affect it.
std::optional<std::string> Env(const char* name) {
  const char* v = QORGetEnvValue(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

// No value is passed on as null, which unsets the variable; an empty string is passed on as such.
void SetOrUnset(const char* name, const std::optional<std::string>& value) {
  QORSetEnv(name, value ? value->c_str() : nullptr);
}

// Counts its own destruction, to see when the session's transactions free it.
class QORCountedNotification : public QORNotification {
 public:
  // The counter belongs to the test and must outlive the notification, which writes to it as it
  // dies.
  explicit QORCountedNotification(int* deaths) : _deaths(deaths) {}

 protected:
  // Protected, so code outside can't delete the object directly or put it on the stack; it ends
  // when whoever holds it lets it go.
  ~QORCountedNotification() override { ++*_deaths; }

 private:
  int* _deaths;
};

// Shared by time-outs and subscriptions. The data pointer is the int given when the call was
// registered.
void CountCall(QORCommand*, int, void* data) { ++*static_cast<int*>(data); }
}  // namespace

TEST(QORHeadlessSession, PointsTheVariablesAtItsFoldersAndGivesThemBack) {
  struct Row {
    const char* what;
    // No value means that the variable is unset before the session starts and must be unset again
    // after it.
    std::optional<std::string> install, settings;
  };
  const Row rows[] = {
      {"both unset", std::nullopt, std::nullopt},
      {"both set", std::string("/opt/old-install"), std::string("/home/someone/settings")},
      {"set but empty", std::string(""), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetOrUnset("QORInstallPath", row.install);
    SetOrUnset("QORUserSettingPath", row.settings);
    {
      QORHeadlessSession session("/explicit/install");
      EXPECT_EQ(session.GetInstallPath(), "/explicit/install");
      EXPECT_EQ(Env("QORInstallPath"), std::optional<std::string>("/explicit/install"));
      EXPECT_EQ(Env("QORUserSettingPath"), std::optional<std::string>(session.GetUserSettingPath()));
      // Inside the session the settings variable has to differ from what the row put there, or the
      // user's own settings folder would be in use.
      EXPECT_NE(Env("QORUserSettingPath"), row.settings);
    }
    // The third row matters most here: an install path that was set but empty must come back
    // empty, not unset.
    EXPECT_EQ(Env("QORInstallPath"), row.install);
    EXPECT_EQ(Env("QORUserSettingPath"), row.settings);
  }
}

TEST(QORHeadlessSession, UserSettingsGoToAFreshPrivateFolderRemovedAtTheEnd) {
  std::string first, second;
  {
    QORHeadlessSession session;
    first = session.GetUserSettingPath();
    ASSERT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    EXPECT_EQ(fs::path(first).parent_path(), fs::temp_directory_path());
    struct stat st {};
    ASSERT_EQ(stat(first.c_str(), &st), 0);
    // The mask drops the file type bits. 0700 leaves access to the owner and none to group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // What the library writes there goes with the folder.
    fs::create_directories(fs::path(first) / "sub");
    // A file in a subfolder, so that removing the session's folder has to be recursive to succeed.
    std::ofstream(fs::path(first) / "sub" / "QOR3DAppColors_Mine.QORPreferences") << "<x/>";
  }
  EXPECT_FALSE(fs::exists(first));
  {
    QORHeadlessSession session;
    second = session.GetUserSettingPath();
  }
  // The names differ even though the first folder no longer exists when the second is made.
  EXPECT_NE(first, second);
  EXPECT_FALSE(fs::exists(second));
}

TEST(QORHeadlessSession, FindsTheResourcesBesideThePlatformLibraries) {
  // The tests lie in <build>/bin and the platform's libraries in <build>/lib: the resources
  // are in <build>/share/QOR3DAppImmersiveDialog, as an install lays them out too.
  fs::path exe = fs::canonical("/proc/self/exe");
  // Two levels up from the executable: /b/bin/test gives /b, and from there
  // /b/share/QOR3DAppImmersiveDialog.
  std::string expected =
      (exe.parent_path().parent_path() / "share" / "QOR3DAppImmersiveDialog").lexically_normal().string();
  EXPECT_EQ(QORHeadlessSession::GetDefaultInstallPath(), expected);
  QORHeadlessSession session;
  EXPECT_EQ(session.GetInstallPath(), expected);
  EXPECT_EQ(Env("QORInstallPath"), std::optional<std::string>(expected));
}

TEST(QORHeadlessSession, OneSessionAtATime) {
  QORCheckLog::SetQuiet(true);
  EXPECT_EQ(QORHeadlessSession::GetCurrent(), nullptr);
  {
    QORHeadlessSession session;
    EXPECT_EQ(QORHeadlessSession::GetCurrent(), &session);
    std::string settings = session.GetUserSettingPath();
    // The constructor throws, so no destructor runs for the refused object. It therefore has to
    // refuse before it changes anything, as the checks below confirm.
    EXPECT_THROW(QORHeadlessSession("/other"), std::logic_error);
    // The refused one changed nothing of the running one.
    EXPECT_EQ(QORHeadlessSession::GetCurrent(), &session);
    EXPECT_EQ(Env("QORUserSettingPath"), std::optional<std::string>(settings));
    EXPECT_TRUE(fs::is_directory(settings));
    EXPECT_EQ(QORApplication::MainApplication(), session.GetApplication());
  }
  EXPECT_EQ(QORHeadlessSession::GetCurrent(), nullptr);
  EXPECT_EQ(QORApplication::MainApplication(), nullptr);
}

TEST(QORHeadlessSession, OwnsTheMainApplicationAndItsClock) {
  // Both counters are declared outside the block, because never is read after the session has
  // gone.
  int calls = 0, never = 0;
  {
    QORHeadlessSession session;
    ASSERT_NE(session.GetApplication(), nullptr);
    EXPECT_EQ(QORApplication::MainApplication(), session.GetApplication());
    QORApplication::AddTimeOut(250, nullptr, &calls, CountCall);
    QORApplication::AddTimeOut(10000, nullptr, &never, CountCall);
    // The session's clock moves by request: 200 is short of the 250 time-out, so no call is made.
    EXPECT_EQ(session.AdvanceTime(200), 0);
    EXPECT_EQ(session.GetCurrentTime(), 200);
    // The further 50 reaches 250 exactly, which is enough to fire. The result is the number of
    // time-outs called.
    EXPECT_EQ(session.AdvanceTime(50), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(session.GetCurrentTime(), 250);

    QORCommand* subscriber = new QORCommand();
    session.GetApplication()->Subscribe(1, subscriber, &calls, CountCall);
    // One turn of the loop calls the one subscriber, which takes the shared counter from 1 to 2.
    EXPECT_EQ(session.RunMainLoopTurn(), 1);
    EXPECT_EQ(calls, 2);
    // Drops the reference that came with new, once the subscriber has been called.
    subscriber->Release();
  }
  // The time-out still pending died with the session's application, uncalled.
  EXPECT_EQ(never, 0);
  EXPECT_EQ(QORApplication::MainApplication(), nullptr);
}

TEST(QORHeadlessSession, EndingTheTransactionFreesWhatTheCleanerHolds) {
  int deaths = 0;
  {
    QORHeadlessSession session;
    QORCleaner::DeleteOnTransactionEnd(new QORCountedNotification(&deaths));
    // Handed over through its own request for delayed destruction, which leads to the same cleaner
    // as the notification above.
    QORCommand* oneShot = new QORCommand(nullptr, "OneShot");
    oneShot->RequestDelayedDestruction();
    EXPECT_EQ(deaths, 0);
    // Two objects are freed, the notification and the command. The notification alone raises
    // deaths, hence 1 below.
    EXPECT_EQ(session.EndTransaction(), 2);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
    // Left pending when the session ends: its end frees it.
    QORCleaner::DeleteOnTransactionEnd(new QORCountedNotification(&deaths));
  }
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(QORCleaner::GetPendingCount(), 0);
}

TEST(QORHeadlessSession, GivesTheRecordAndReplayModesBack) {
  // Capture is switched on beforehand, so that the session has a setting other than off to give
  // back.
  QORRecord::GetMain()->SetCapture(1);
  {
    QORHeadlessSession session;
    QORRecord::GetMain()->SetReplay(1);
    QORRecord::GetMain()->SetCapture(0);
  }
  EXPECT_EQ(QORRecord::GetMain()->IsReplay(), 0);
  EXPECT_EQ(QORRecord::GetMain()->IsCapture(), 1);
  // The record is global to the process, so the test turns off the capture it switched on.
  QORRecord::GetMain()->SetCapture(0);
}

// A repository read in one session is not the next one's: each reads and saves in its own
// settings folder, and sees none of the values written in an earlier session.
TEST(QORHeadlessSession, EachSessionOpensTheSettingsRepositoriesInItsOwnFolder) {
  // Two rounds are needed: the second would read back 11 if the repository or its folder were
  // carried over from the first.
  for (int value : {11, 22}) {
    SCOPED_TRACE(value);
    QORHeadlessSession session;
    QORSysSettingRepository* repository = QORSysSettingRepository::GetRepository("QORHeadlessSessionTest");
    ASSERT_NE(repository, nullptr);
    int read = 0;
    // The result is the number of values read, and a new session has none stored.
    EXPECT_EQ(repository->ReadAttr("value", &read, 1), 0);
    EXPECT_EQ(repository->WriteAttr("value", &value, 1), 1);
    EXPECT_EQ(repository->SaveRepository(), S_OK);
    // Saving puts the file in this session's folder, so it is removed with the session.
    EXPECT_TRUE(fs::exists(fs::path(session.GetUserSettingPath()) / "QORHeadlessSessionTest.QORSettings"));
  }
}

TEST(QORHeadlessSession, GivesTheCheckLogsQuietSettingBack) {
  // SetQuiet returns the setting it replaces. The one found here is kept and put back at the end.
  const bool before = QORCheckLog::SetQuiet(false);
  {
    QORHeadlessSession session;
    QORCheckLog::SetQuiet(true);
  }
  // One call does two things: its result shows that the session gave back false, and its argument
  // restores the setting from before the test.
  EXPECT_FALSE(QORCheckLog::SetQuiet(before));
}

// The four outcomes are S_OK for a first load, S_FALSE for a repeated one, E_INVALIDARG for a name
// that contains a path, and E_FAIL for a plain name with no library behind it.
TEST(QORHeadlessSession, LoadsLibrariesByTheirPlainName) {
  QORCheckLog::SetQuiet(true);
  QORHeadlessSession session;
  EXPECT_EQ(session.LoadLibrary("QORHeadlessTestScenarios"), S_OK);
  EXPECT_EQ(session.LoadLibrary("QORHeadlessTestScenarios"), S_FALSE);
  EXPECT_EQ(session.LoadLibrary("../lib/QORHeadlessTestScenarios"), E_INVALIDARG);
  EXPECT_EQ(session.LoadLibrary("QORNoSuchLibrary"), E_FAIL);
}
