// The crown-menu settings facade: header lists per context, reset to the administrator's list,
// the pop-up delay, the selected header, and a missing repository.
#include "QOR3DAppCrownMenuSettings.h"

#include "QORCheck.h"
#include "QORCommandHeader.h"
#include "QORGetEnv.h"
#include "QORSysSettingRepository.h"

#include "QOR3DAppSessionTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
typedef QOR3DAppCrownMenuSettings S;

const char* const kClassA = "KUVClassAWorkbench";
// The order counts, since the tests compare whole vectors and the reset test takes the first three
// names as a prefix.
const std::vector<std::string> kShippedClassA = {"GeomReframe", "ConicView", "CylindricView", "OrganizeReframeHead"};

QORListValQORUnicodeString ListOf(const std::vector<std::string>& names) {
  QORListValQORUnicodeString list;
  for (const std::string& n : names) list.Append(QORUnicodeString(n));
  return list;
}
std::vector<std::string> NamesOf(const QORListValQORUnicodeString& list) {
  std::vector<std::string> names;
  for (const QORUnicodeString& n : list) names.push_back(n.ConvertToChar());
  return names;
}
// A list that a failing read must empty.
QORListValQORUnicodeString Stale() { return ListOf({"stale"}); }

// Shipped administrator values, a private user settings folder (see QOR3DAppSessionTest).
class QOR3DAppCrownMenuSettingsTest : public QOR3DAppSessionTest {
 protected:
  std::filesystem::path UserFile() const { return QOR3DAppSessionTest::UserFile("QOR3DAppCrownMenuSettings"); }
  static QORSysSettingRepository* Reopened() { return QOR3DAppSessionTest::Reopened("QOR3DAppCrownMenuSettings"); }
  // Reads straight from a repository, past the facade, so a test can tell what is stored from what
  // the facade reports. The buffer holds 64 names, enough for the longest list used here, which
  // has 40. A read that returns zero or less gives an empty vector.
  static std::vector<std::string> StoredNames(QORSysSettingRepository* repo, const std::string& key) {
    std::vector<QORUnicodeString> buffer(64);
    const int n = repo->ReadAttr(key.c_str(), buffer.data(), 64);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(buffer[static_cast<size_t>(i)].ConvertToChar());
    return names;
  }
  // The count has its own key beside the names, the context followed by "HeadersSetting.size". If
  // nothing can be read the result stays -99, which no test stores as a count.
  static int StoredSize(QORSysSettingRepository* repo, const std::string& context) {
    int size = -99;
    repo->ReadAttr((context + "HeadersSetting.size").c_str(), &size, 1);
    return size;
  }

};
}  // namespace

TEST_F(QOR3DAppCrownMenuSettingsTest, ShippedAdministratorValuesGiveTheDelayAndTheClassAMenu) {
  // The start value is one the setting does not hold, so a getter that returned S_OK without
  // writing its argument would be caught. The stale list below plays the same part for the names.
  float delay = -1.0f;
  EXPECT_EQ(S::GetDelayTimeForCrownMenu(delay), S_OK);
  EXPECT_FLOAT_EQ(delay, 0.3f);
  QORListValQORUnicodeString headers = Stale();
  EXPECT_EQ(S::GetCrownMenuHeaders(kClassA, headers), S_OK);
  EXPECT_EQ(NamesOf(headers), kShippedClassA);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppCrownMenuSettingsTest, AReadSucceedsOnlyWithACountOfAtLeastOneAndThatManyNames) {
  QORSysSettingRepository* repo = S::GetRepository();
  ASSERT_NE(repo, nullptr);
  struct Row {
    const char* what;
    // Each row writes the repository directly, because the setter writes names and count together
    // and could not produce the mismatched pairs tested here.
    std::function<void(const char* context)> store;
    long result;
    std::vector<std::string> names;
  };
  // Writes the names only and leaves the count key alone, so a row can store either half without
  // the other.
  auto names = [repo](const char* context, std::vector<std::string> list) {
    std::vector<QORUnicodeString> values;
    for (const std::string& n : list) values.emplace_back(n);
    repo->WriteAttr((std::string(context) + "HeadersSetting").c_str(), values.data(), static_cast<int>(values.size()));
  };
  auto size = [repo](const char* context, int n) {
    repo->WriteAttr((std::string(context) + "HeadersSetting.size").c_str(), &n, 1);
  };
  // The count decides how many names are wanted. With two names and a count of 3 the read fails,
  // while with three names and a count of 2 it gives the first two. An empty name in the middle is
  // a valid entry and keeps its place.
  const Row rows[] = {
      {"nothing stored", [](const char*) {}, E_FAIL, {}},
      {"names without count", [&](const char* c) { names(c, {"A", "B"}); }, E_FAIL, {}},
      {"count 0", [&](const char* c) { names(c, {"A"}); size(c, 0); }, E_FAIL, {}},
      {"negative count", [&](const char* c) { names(c, {"A"}); size(c, -2); }, E_FAIL, {}},
      {"count as text",
       [&](const char* c) {
         names(c, {"A"});
         const QORString three("3");
         repo->WriteAttr((std::string(c) + "HeadersSetting.size").c_str(), &three, 1);
       },
       E_FAIL, {}},
      {"count without names", [&](const char* c) { size(c, 2); }, E_FAIL, {}},
      {"fewer names than the count", [&](const char* c) { names(c, {"A", "B"}); size(c, 3); }, E_FAIL, {}},
      {"names that are numbers",
       [&](const char* c) {
         const int numbers[2] = {1, 2};
         repo->WriteAttr((std::string(c) + "HeadersSetting").c_str(), numbers, 2);
         size(c, 2);
       },
       E_FAIL, {}},
      {"exactly the count", [&](const char* c) { names(c, {"A", "", "C"}); size(c, 3); }, S_OK, {"A", "", "C"}},
      {"more names than the count", [&](const char* c) { names(c, {"A", "B", "C"}); size(c, 2); }, S_OK, {"A", "B"}},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets its own context, "Context1", "Context2" and so on, so values written by an
    // earlier row cannot make a later one pass.
    const std::string context = "Context" + std::to_string(++n);
    row.store(context.c_str());
    // The list starts with an old entry, so the failing rows also prove that a failed read empties
    // its output instead of leaving it as it was.
    QORListValQORUnicodeString headers = Stale();
    EXPECT_EQ(S::GetCrownMenuHeaders(QORUnicodeString(context), headers), row.result);
    EXPECT_EQ(NamesOf(headers), row.names);
  }
}

TEST_F(QOR3DAppCrownMenuSettingsTest, ACountFarBeyondTheStoredNamesFailsWithoutExhaustingMemory) {
  QORSysSettingRepository* repo = S::GetRepository();
  ASSERT_NE(repo, nullptr);
  const QORUnicodeString stored[3] = {"A", "B", "C"};
  // With three names stored, 4 is the smallest count that must fail. INT_MAX shows that the count
  // read from the settings must not be taken as the size of a buffer before it is compared with
  // what is there.
  for (int count : {4, 17, 1000, INT_MAX}) {
    SCOPED_TRACE(count);
    repo->WriteAttr("HugeHeadersSetting", stored, 3);
    repo->WriteAttr("HugeHeadersSetting.size", &count, 1);
    QORListValQORUnicodeString headers = Stale();
    EXPECT_EQ(S::GetCrownMenuHeaders("Huge", headers), E_FAIL);
    EXPECT_TRUE(headers.IsEmpty());
  }
}

TEST_F(QOR3DAppCrownMenuSettingsTest, NamesSetAreReadBackInOrderAndSaved) {
  struct Row {
    const char* context;
    std::vector<std::string> names;
  };
  std::vector<std::string> many;
  // Forty names check that the read is not limited to a small fixed number of entries.
  for (int i = 1; i <= 40; ++i) many.push_back("Header" + std::to_string(i));
  const Row rows[] = {
      {"PartWorkbench", {"GeomReframe", "ConicView", "SnapBoundaryHead"}},
      {"Atelier-\xC3\xA9", {"Vue c\xC3\xB4t\xC3\xA9", "", "Plan"}},
      {"BigWorkbench", many},
      {kClassA, {"OnlyOne"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.context);
    // The last row writes over a context that has four shipped names. Reading back just "OnlyOne"
    // shows that the shorter list replaces the longer one and leaves no tail.
    EXPECT_EQ(S::SetCrownMenuHeaders(row.context, ListOf(row.names)), S_OK);
    QORListValQORUnicodeString headers = Stale();
    EXPECT_EQ(S::GetCrownMenuHeaders(row.context, headers), S_OK);
    EXPECT_EQ(NamesOf(headers), row.names);
  }
  // Saved: the next process reads them from the user file.
  ASSERT_TRUE(std::filesystem::exists(UserFile()));
  // The reopened repository takes its values from the file, so the checks below cannot be met by
  // what the facade still holds in memory.
  QORSysSettingRepository* next = Reopened();
  ASSERT_NE(next, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.context);
    EXPECT_EQ(StoredNames(next, std::string(row.context) + "HeadersSetting"), row.names);
    EXPECT_EQ(StoredSize(next, row.context), static_cast<int>(row.names.size()));
  }
}

TEST_F(QOR3DAppCrownMenuSettingsTest, AnEmptyListIsRefusedAndWritesNothing) {
  // The refusal leaves the names stored before in force, so an empty list is no way to clear a
  // menu.
  EXPECT_EQ(S::SetCrownMenuHeaders(kClassA, QORListValQORUnicodeString()), E_FAIL);
  QORListValQORUnicodeString headers;
  EXPECT_EQ(S::GetCrownMenuHeaders(kClassA, headers), S_OK);
  EXPECT_EQ(NamesOf(headers), kShippedClassA);
  // Saving explicitly makes the missing file meaningful: there was no change to write, not just a
  // change still waiting to be saved.
  S::GetRepository()->SaveRepository();
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
}

TEST_F(QOR3DAppCrownMenuSettingsTest, ResetTakesTheAdministratorsNamesUnderTheUsersCountWithoutSaving) {
  // Three user names: the reset keeps the count 3 and reads the first three shipped names.
  ASSERT_EQ(S::SetCrownMenuHeaders(kClassA, ListOf({"X", "Y", "Z"})), S_OK);
  // The reset brings back the names but not the count. With X, Y and Z stored the count stays 3,
  // so the fourth shipped name, OrganizeReframeHead, is not read.
  EXPECT_EQ(S::ResetToDefault(kClassA), S_OK);
  QORListValQORUnicodeString headers = Stale();
  EXPECT_EQ(S::GetCrownMenuHeaders(kClassA, headers), S_OK);
  EXPECT_EQ(NamesOf(headers), std::vector<std::string>(kShippedClassA.begin(), kShippedClassA.begin() + 3));

  // Five user names: the shipped list has only four, so the read fails.
  ASSERT_EQ(S::SetCrownMenuHeaders(kClassA, ListOf({"A", "B", "C", "D", "E"})), S_OK);
  EXPECT_EQ(S::ResetToDefault(kClassA), S_OK);
  headers = Stale();
  EXPECT_EQ(S::GetCrownMenuHeaders(kClassA, headers), E_FAIL);
  EXPECT_TRUE(headers.IsEmpty());
  // The count of 5 survives the reset, and against four shipped names it is what made the read
  // above fail.
  EXPECT_EQ(StoredSize(S::GetRepository(), kClassA), 5);

  // Nothing was saved by the reset: the file still holds the five names.
  QORSysSettingRepository* next = Reopened();
  // SetCrownMenuHeaders had saved the five names before the reset. The file and the memory now
  // differ, and a new process would see the user's names again.
  EXPECT_EQ(StoredNames(next, std::string(kClassA) + "HeadersSetting"),
            (std::vector<std::string>{"A", "B", "C", "D", "E"}));

  // A context without user names resets as well, to nothing.
  EXPECT_EQ(S::ResetToDefault("NeverWritten"), S_OK);
}

TEST_F(QOR3DAppCrownMenuSettingsTest, TheDelaySetIsReadInTheSameProcessButNotSaved) {
  const float delay = 1.25f;
  EXPECT_EQ(S::SetDelayTimeForCrownMenu(delay), S_OK);
  float read = -1.0f;
  EXPECT_EQ(S::GetDelayTimeForCrownMenu(read), S_OK);
  EXPECT_FLOAT_EQ(read, 1.25f);
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
  QORSysSettingRepository* next = Reopened();
  float stored = -1.0f;
  // The reopened repository gives the shipped 0.3, not 1.25: unlike the header setter, the delay
  // setter changes only the values in memory.
  ASSERT_EQ(next->ReadAttr("CrownMenuDelayTime", &stored, 1), 1);
  EXPECT_FLOAT_EQ(stored, 0.3f);
}

TEST_F(QOR3DAppCrownMenuSettingsTest, ADelayThatCannotBeReadIsZero) {
  UseEmptyInstallation();
  float delay = 7.0f;
  EXPECT_EQ(S::GetDelayTimeForCrownMenu(delay), E_FAIL);
  EXPECT_EQ(delay, 0.0f);

  // A value of the wrong type counts as unreadable even though its text looks like a number. The
  // delay goes to 0 again instead of becoming 0.4 or keeping the 7 put in before.
  const QORString text("0.4");
  S::GetRepository()->WriteAttr("CrownMenuDelayTime", &text, 1);
  delay = 7.0f;
  EXPECT_EQ(S::GetDelayTimeForCrownMenu(delay), E_FAIL);
  EXPECT_EQ(delay, 0.0f);
}

TEST_F(QOR3DAppCrownMenuSettingsTest, WithoutRepositoryEverythingFailsUntilTheRepositoryCanBeHad) {
  // Without the user settings path there is no repository to be had. The getters must then clear
  // their output as well as return E_FAIL.
  QORSetEnv("QORUserSettingPath", nullptr);
  EXPECT_EQ(S::GetRepository(), nullptr);
  QORListValQORUnicodeString headers = Stale();
  EXPECT_EQ(S::GetCrownMenuHeaders(kClassA, headers), E_FAIL);
  EXPECT_TRUE(headers.IsEmpty());
  EXPECT_EQ(S::SetCrownMenuHeaders(kClassA, ListOf({"A"})), E_FAIL);
  EXPECT_EQ(S::ResetToDefault(kClassA), E_FAIL);
  float delay = 7.0f;
  EXPECT_EQ(S::GetDelayTimeForCrownMenu(delay), E_FAIL);
  EXPECT_EQ(delay, 0.0f);
  EXPECT_EQ(S::SetDelayTimeForCrownMenu(2.0f), E_FAIL);

  QORSetEnv("QORUserSettingPath", user.c_str());
  // The earlier failure is not remembered: once the path is back, the next call obtains the
  // repository without any restart.
  EXPECT_NE(S::GetRepository(), nullptr);
  EXPECT_EQ(S::GetCrownMenuHeaders(kClassA, headers), S_OK);
  EXPECT_EQ(NamesOf(headers), kShippedClassA);
}

TEST_F(QOR3DAppCrownMenuSettingsTest, TheSelectedHeaderIsKeptInMemoryWithoutAReference) {
  EXPECT_EQ(S::GetSelectedCrownMenuHeader(), nullptr);
  QORCommandHeader* header = new QORCommandHeader("GeomReframe");
  S::SetSelectedCrownMenuHeader(header);
  EXPECT_EQ(S::GetSelectedCrownMenuHeader(), header);
  // The count is still the one from creation, so the facade took no reference and the caller alone
  // decides how long the header lives.
  EXPECT_EQ(header->GetRefCount(), 1u);
  S::SetSelectedCrownMenuHeader(nullptr);
  EXPECT_EQ(S::GetSelectedCrownMenuHeader(), nullptr);
  header->Release();
  // Never written to the repository.
  S::GetRepository()->SaveRepository();
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
}

TEST_F(QOR3DAppCrownMenuSettingsTest, TheSelectedHeaderIsForgottenWhenItDies) {
  QORCommandHeader* header = new QORCommandHeader("GeomReframe");
  S::SetSelectedCrownMenuHeader(header);
  ASSERT_EQ(S::GetSelectedCrownMenuHeader(), header);
  // This is the last reference, so the header dies while still selected. The getter must then give
  // null and not the old pointer.
  header->Release();
  EXPECT_EQ(S::GetSelectedCrownMenuHeader(), nullptr);
  // A header made later, perhaps at the same address, is not taken for the one that died.
  QORCommandHeader* next = new QORCommandHeader("ConicView");
  // Comparing addresses would not be enough, because the allocator may give the new header the
  // memory of the old one. The selection has to end with the object's life.
  EXPECT_EQ(S::GetSelectedCrownMenuHeader(), nullptr);
  next->Release();
}
