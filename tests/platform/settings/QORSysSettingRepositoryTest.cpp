// Settings repositories: opening by name, the two layers, typed reads and writes, deletion, updates.
#include "QORSettingsTestFixture.h"
#include "QORSysPreferenceRepository.h"

#include <cmath>
#include <limits>

namespace {
// Sets up "Nav" in both layers before each test. Size is in both, 25 from the administrator and 30
// from the user, so the number a read returns tells which layer answered. UserOnly exists only in
// the user file and the other keys only in the administrator file.
class QORRepositoryTest : public QORSettingsFixture {
 protected:
  void SetUp() override {
    QORSettingsFixture::SetUp();
    WriteText(AdminFile("Nav"), Doc(R"(<Attr key="Size" type="int"><Value>25</Value></Attr>
<Attr key="Warp" type="double"><Value>2.5</Value></Attr>
<Attr key="AdminOnly" type="int"><Value>7</Value></Attr>
<Attr key="Colour" type="unsigned int"><Value>10</Value><Value>20</Value><Value>30</Value><Value>40</Value></Attr>
<Attr key="Names" type="string"><Value>Fit All</Value><Value>Zoom</Value></Attr>
)"));
    WriteText(UserFile("Nav"), Doc(R"(<Attr key="Size" type="int"><Value>30</Value></Attr>
<Attr key="UserOnly" type="float"><Value>0.25</Value></Attr>
)"));
  }
  // Asks the repository class again on each call and keeps nothing here. Tests that change files
  // or environment variables do so before their first call, or call ForgetAll in between, because
  // an open repository is handed out again as it is.
  QORSysSettingRepository* Nav() { return QORSysSettingRepository::GetRepository("Nav", 0); }
};

// Counts announcements and keeps the arguments of the last one. With writeBack set it also changes
// the repository from inside the callback, which tests that Commit can be re-entered.
class QORUpdateProbe : public QOREventSubscriber {
 public:
  void OnUpdated(QORCallbackEvent, QORCallbackManager* publisher, QORNotification* notification, void*, QORCallback) {
    ++calls;
    lastPublisher = publisher;
    lastNotification = notification;
    if (writeBack) {
      // This cast has no check at run time, so a probe with writeBack set may only be subscribed
      // to setting repositories.
      auto* repo = static_cast<QORSysSettingRepository*>(publisher);
      // Starting at 0 keeps a failed read below the limit, so nothing is written back then.
      int current = 0;
      repo->ReadAttr("Size", &current, 1);
      // A subscriber that clamps what it sees and writes it back, as components do.
      if (current > 35) {
        int clamped = 35;
        repo->WriteAttr("Size", &clamped, 1);
        // Announces again while the outer announcement is still running. The nested call reads 35,
        // which is not greater than 35, so it writes nothing and the recursion ends there. A limit
        // test that 35 itself passed would never end.
        repo->Commit(0);
      }
    }
  }
  int calls = 0;
  QORCallbackManager* lastPublisher = nullptr;
  QORNotification* lastNotification = nullptr;
  bool writeBack = false;
};
}  // namespace

TEST_F(QORRepositoryTest, OneObjectPerNameForTheProcess) {
  QORSysSettingRepository* a = Nav();
  ASSERT_NE(a, nullptr);
  // Comparing addresses shows that the second request opened nothing new; equal contents alone
  // would not prove that.
  EXPECT_EQ(Nav(), a);
  EXPECT_STREQ(a->GetName(), "Nav");
  QORSysSettingRepository* other = QORSysSettingRepository::GetRepository("Other", 0);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, a);
  EXPECT_TRUE(a->IsAKindOf("QORCallbackManager"));
  EXPECT_STREQ(a->IsA(), "QORSysSettingRepository");
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORRepositoryTest, UserValueShadowsAdministratorValue) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  int size = 0, adminOnly = 0;
  float userOnly = 0;
  EXPECT_EQ(repo->ReadAttr("Size", &size, 1), 1);
  EXPECT_EQ(size, 30);
  EXPECT_EQ(repo->ReadAttr("AdminOnly", &adminOnly, 1), 1);
  EXPECT_EQ(adminOnly, 7);
  EXPECT_EQ(repo->ReadAttr("UserOnly", &userOnly, 1), 1);
  EXPECT_FLOAT_EQ(userOnly, 0.25f);
  // A value no layer holds, so a read that wrote a default for an unknown key would show.
  int missing = -5;
  EXPECT_EQ(repo->ReadAttr("Missing", &missing, 1), 0);
  EXPECT_EQ(missing, -5);
}

TEST_F(QORRepositoryTest, ReadCopiesAtMostTheStoredValuesAndKeepsTheRestOfTheBuffer) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  // Two places more than the four stored values. The 255s left in them show that the read stops at
  // the stored count and pads nothing.
  unsigned int colour[6] = {255, 255, 255, 255, 255, 255};
  EXPECT_EQ(repo->ReadAttr("Colour", colour, 6), 4);
  EXPECT_EQ(colour[0], 10u);
  EXPECT_EQ(colour[3], 40u);
  EXPECT_EQ(colour[4], 255u);
  // The opposite case: the buffer is shorter than the stored list, so the return value is the
  // buffer's size, 2, and not the 4 values available.
  unsigned int two[2] = {0, 0};
  EXPECT_EQ(repo->ReadAttr("Colour", two, 2), 2);
  EXPECT_EQ(two[1], 20u);
  QORUnicodeString names[3];
  EXPECT_EQ(repo->ReadAttr("Names", names, 3), 2);
  EXPECT_EQ(names[0], "Fit All");
  EXPECT_EQ(names[1], "Zoom");
  // The same stored strings can be read into either string class.
  QORString first;
  EXPECT_EQ(repo->ReadAttr("Names", &first, 1), 1);
  EXPECT_EQ(first, "Fit All");
  // A count of zero copies nothing even though the key exists and the pointer is valid.
  int none = 3;
  EXPECT_EQ(repo->ReadAttr("Size", &none, 0), 0);
  EXPECT_EQ(none, 3);
}

// Writes one value of each awkward kind, then reads it as another kind. A conversion that would
// change the value returns 0, as if the key were absent, instead of rounding, wrapping or
// clamping.
TEST_F(QORRepositoryTest, ConvertsBetweenKindsOnlyWhenTheValueIsKeptExactly) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  const int negative = -1;
  const double integral = 4.0, fraction = 2.5, huge = 1e300;
  const unsigned int big = 3000000000u;
  const QORUnicodeString text("12");
  ASSERT_EQ(repo->WriteAttr("Negative", &negative, 1), 1);
  ASSERT_EQ(repo->WriteAttr("Integral", &integral, 1), 1);
  ASSERT_EQ(repo->WriteAttr("Fraction", &fraction, 1), 1);
  ASSERT_EQ(repo->WriteAttr("Huge", &huge, 1), 1);
  ASSERT_EQ(repo->WriteAttr("Big", &big, 1), 1);
  ASSERT_EQ(repo->WriteAttr("Text", &text, 1), 1);
  struct Row {
    const char* key;
    const char* as;
    int expected;  // values copied
    double value;  // the value read, when copied
  };
  // The refusals follow from the ranges: 3000000000 is above the int limit of 2147483647, 1e300 is
  // above the float limit of about 3.4e38, -1 has no unsigned form, and 2.5 has no integer form.
  // As a float 2.5 is exact, so that row succeeds. Text and numbers never convert into each other
  // here, not even "12" to 12.
  const Row rows[] = {
      {"Size", "double", 1, 30.0},     {"Integral", "int", 1, 4.0},     {"Fraction", "int", 0, 0},
      {"Fraction", "float", 1, 2.5},   {"Negative", "unsigned", 0, 0},  {"Negative", "double", 1, -1.0},
      {"Big", "int", 0, 0},            {"Big", "double", 1, 3e9},       {"Huge", "float", 0, 0},
      {"Huge", "double", 1, 1e300},    {"Text", "int", 0, 0},           {"Size", "text", 0, 0},
      {"Warp", "unsigned", 0, 0},      {"Integral", "unsigned", 1, 4.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " as " + r.as);
    std::string as = r.as;
    // No row expects -1, so a result that was never assigned cannot pass.
    int n = -1;
    double got = 0;
    if (as == "int") {
      // 99 is not the value of any row, so finding it afterwards proves that a refused read left
      // the variable alone.
      int v = 99;
      n = repo->ReadAttr(r.key, &v, 1);
      got = v;
      if (n == 0) {
        EXPECT_EQ(v, 99);
      }
    } else if (as == "unsigned") {
      unsigned int v = 99;
      n = repo->ReadAttr(r.key, &v, 1);
      got = v;
      if (n == 0) {
        EXPECT_EQ(v, 99u);
      }
    } else if (as == "float") {
      float v = 99;
      n = repo->ReadAttr(r.key, &v, 1);
      got = v;
    } else if (as == "double") {
      double v = 99;
      n = repo->ReadAttr(r.key, &v, 1);
      got = v;
    } else {
      QORString v("untouched");
      n = repo->ReadAttr(r.key, &v, 1);
      if (n == 0) {
        EXPECT_EQ(v, "untouched");
      }
    }
    EXPECT_EQ(n, r.expected);
    // After a refusal got holds only the filler, so the value is compared just for rows that
    // copied something.
    if (n == 1) {
      EXPECT_DOUBLE_EQ(got, r.value);
    }
  }
}

// WriteAttr returns 1 for the write as a whole, however many values it stores, while ReadAttr
// returns how many values it copied. Storing two ints therefore gives 1, and reading them back
// gives 2.
TEST_F(QORRepositoryTest, WritesReplaceTheUserValueAtOnceInEveryKind) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  const int i[2] = {-3, 4};
  // 4000000000 does not fit an int, so a path through signed storage would lose it.
  const unsigned int u[3] = {1, 2, 4000000000u};
  const float f = 0.1f;
  const double d = 0.1;
  // The empty second string must still count as a value, or the read below would return 1 instead
  // of 2.
  const QORString s[2] = {QORString("a b"), QORString("")};
  // The accented letter is spelled as its UTF-8 bytes, so the test does not depend on the encoding
  // of the source file.
  const QORUnicodeString w("caf\xc3\xa9");
  EXPECT_EQ(repo->WriteAttr("Size", i, 2), 1);
  EXPECT_EQ(repo->WriteAttr("U", u, 3), 1);
  EXPECT_EQ(repo->WriteAttr("F", &f, 1), 1);
  EXPECT_EQ(repo->WriteAttr("D", &d, 1), 1);
  EXPECT_EQ(repo->WriteAttr("S", s, 2), 1);
  EXPECT_EQ(repo->WriteAttr("W", &w, 1), 1);
  // One place more than was written, so a value left over from before the write would be counted.
  int ri[3] = {0, 0, 0};
  EXPECT_EQ(repo->ReadAttr("Size", ri, 3), 2);
  EXPECT_EQ(ri[0], -3);
  EXPECT_EQ(ri[1], 4);
  unsigned int ru[3] = {};
  EXPECT_EQ(repo->ReadAttr("U", ru, 3), 3);
  EXPECT_EQ(ru[2], 4000000000u);
  float rf = 0;
  double rd = 0;
  EXPECT_EQ(repo->ReadAttr("F", &rf, 1), 1);
  // Compared exactly on purpose. Neither 0.1f nor 0.1 has a finite binary form, so equality holds
  // only if storing and reading lose no bit; a shortened decimal form could fail here.
  EXPECT_EQ(rf, 0.1f);
  EXPECT_EQ(repo->ReadAttr("D", &rd, 1), 1);
  EXPECT_EQ(rd, 0.1);
  QORUnicodeString rs[2];
  EXPECT_EQ(repo->ReadAttr("S", rs, 2), 2);
  EXPECT_EQ(rs[0], "a b");
  EXPECT_TRUE(rs[1].IsEmpty());
  QORUnicodeString rw;
  EXPECT_EQ(repo->ReadAttr("W", &rw, 1), 1);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORRepositoryTest, RefusesWritesThatCannotBeStored) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  const int v = 1;
  // Writing zero values is refused without a report, unlike the four bad calls that follow.
  EXPECT_EQ(repo->WriteAttr("Size", &v, 0), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(repo->WriteAttr("Size", static_cast<const int*>(nullptr), 1), 0);
  EXPECT_EQ(repo->WriteAttr(nullptr, &v, 1), 0);
  EXPECT_EQ(repo->WriteAttr("", &v, 1), 0);
  // The explicit length keeps the null in the middle. Built from the plain literal, the string
  // would end after "a" and could be stored.
  const QORString withNull(std::string("a\0b", 3));
  EXPECT_EQ(repo->WriteAttr("S", &withNull, 1), 0);
  // One report for each of the null values, the null key, the empty key and the string with a null
  // inside. Only one of the two bad keys is counted under "Bad settings key" below, so the other
  // has a message of its own.
  EXPECT_EQ(QORCheckLog::Count(), 4);
  EXPECT_EQ(QORCheckLog::Count("Setting value cannot be stored"), 1);
  EXPECT_EQ(QORCheckLog::Count("Bad settings key"), 1);
  int size = 0;
  // The refused writes left the earlier user value in place.
  EXPECT_EQ(repo->ReadAttr("Size", &size, 1), 1);
  EXPECT_EQ(size, 30);
  QORString s;
  EXPECT_EQ(repo->ReadAttr("S", &s, 1), 0);
  EXPECT_EQ(repo->ReadAttr(nullptr, &size, 1), 0);
  EXPECT_EQ(repo->ReadAttr("Size", static_cast<int*>(nullptr), 1), 0);
  // The two null arguments add one report each. Reading "S", which was never stored, adds none: an
  // absent key is an ordinary answer.
  EXPECT_EQ(QORCheckLog::Count(), 6);
}

// DelAttr works on the user layer only. Its result says that no user value is left, not that there
// was one to remove.
TEST_F(QORRepositoryTest, DeleteBringsBackTheAdministratorValue) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  int size = 0;
  EXPECT_EQ(repo->DelAttr("Size"), 1);
  EXPECT_EQ(repo->ReadAttr("Size", &size, 1), 1);
  EXPECT_EQ(size, 25);
  // Nothing left to delete: still done, and the administrator value stays.
  EXPECT_EQ(repo->DelAttr("Size"), 1);
  EXPECT_EQ(repo->ReadAttr("Size", &size, 1), 1);
  EXPECT_EQ(size, 25);
  float f = 0;
  EXPECT_EQ(repo->DelAttr("UserOnly"), 1);
  // With no administrator value underneath, deleting the user value makes the key unknown.
  EXPECT_EQ(repo->ReadAttr("UserOnly", &f, 1), 0);
  EXPECT_EQ(repo->DelAttr(""), 0);
  EXPECT_EQ(QORCheckLog::Count("Bad settings key"), 1);
}

TEST_F(QORRepositoryTest, ResetDropsEveryUserValue) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  const int v = 33;
  // Gives an administrator key a user value in memory, so the reset has to drop fresh writes as
  // well as what came from the user file.
  repo->WriteAttr("AdminOnly", &v, 1);
  EXPECT_EQ(repo->ResetToAdminValues(), S_OK);
  int size = 0, adminOnly = 0;
  float userOnly = 0;
  EXPECT_EQ(repo->ReadAttr("Size", &size, 1), 1);
  EXPECT_EQ(size, 25);
  EXPECT_EQ(repo->ReadAttr("AdminOnly", &adminOnly, 1), 1);
  EXPECT_EQ(adminOnly, 7);
  EXPECT_EQ(repo->ReadAttr("UserOnly", &userOnly, 1), 0);
  // S_FALSE tells that the user layer was already empty.
  EXPECT_EQ(repo->ResetToAdminValues(), S_FALSE);
}

TEST_F(QORRepositoryTest, RefusesBadNames) {
  // A name becomes part of a file name, as "Nav" does in Nav.QORSettings. Separators, control
  // characters and two dots in a row are refused wherever they stand, so "a..b" fails too, while
  // the single dot in "with.dots-and_signs" is accepted.
  const char* names[] = {nullptr, "", "a/b", "/abs", "a\\b", "..", "a..b", "up/../x", "tab\tname", "line\nname", "del\x7f"};
  for (const char* name : names) {
    SCOPED_TRACE(name ? name : "(null)");
    // Cleared for each name, so the count of one below belongs to that name alone.
    QORCheckLog::Clear();
    EXPECT_EQ(QORSysSettingRepository::GetRepository(name, 0), nullptr);
    EXPECT_EQ(QORCheckLog::Count("Bad settings repository name"), 1);
  }
  QORCheckLog::Clear();
  EXPECT_NE(QORSysSettingRepository::GetRepository("with.dots-and_signs", 0), nullptr);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORRepositoryTest, RefusesUnknownModes) {
  EXPECT_EQ(QORSysSettingRepository::GetRepository("Nav", 1), nullptr);
  EXPECT_EQ(QORCheckLog::Count("Unknown settings repository mode"), 1);
  // The refused mode leaves no trace: the same name still opens with mode 0.
  EXPECT_NE(Nav(), nullptr);
}

TEST_F(QORRepositoryTest, AMissingUserFolderIsReportedOncePerRepositoryAndALaterCallTriesAgain) {
  // The cast gives both list elements the type const char*; a bare nullptr beside a string literal
  // would leave the list without a common type.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(value ? "empty" : "unset");
    QORSetEnv("QORUserSettingPath", value);
    // Without this, repositories opened or already reported in the previous pass would still
    // count, and the second pass could not expect its reports anew.
    QORSysSettingRepository::ForgetAll();
    QORCheckLog::Clear();
    // Facades ask at every read: the first request reports, the others only fail.
    for (int call = 0; call < 20; ++call) EXPECT_EQ(Nav(), nullptr);
    EXPECT_EQ(QORCheckLog::Count("QORUserSettingPath is not set"), 1);
    // Each repository tells its own story once, of whatever kind.
    EXPECT_EQ(QORSysSettingRepository::GetRepository("Other", 0), nullptr);
    EXPECT_EQ(QORSysSettingRepository::GetRepository("Other", 0), nullptr);
    // A preference repository named "Nav" is separate from the setting repository of that name, so
    // it brings the third report after those of "Nav" and "Other".
    EXPECT_EQ(QORSysPreferenceRepository::GetPreferenceRepository("Nav"), nullptr);
    EXPECT_EQ(QORCheckLog::Count("QORUserSettingPath is not set"), 3);
    EXPECT_EQ(QORCheckLog::Count(), 3);
  }
  QORSetEnv("QORUserSettingPath", user.c_str());
  // ForgetAll is deliberately not called after the variable is restored. A failed opening is not
  // remembered as a result, so the same name now opens.
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  int size = 0;
  EXPECT_EQ(repo->ReadAttr("Size", &size, 1), 1);
  EXPECT_EQ(size, 30);
  EXPECT_EQ(QORCheckLog::Count(), 3);
}

// The user folder is required but the installation path is optional: without it the administrator
// layer is simply empty.
TEST_F(QORRepositoryTest, WithoutInstallPathOnlyUserValuesAndNoReport) {
  QORSetEnv("QORInstallPath", nullptr);
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  int size = 0, adminOnly = 0;
  EXPECT_EQ(repo->ReadAttr("Size", &size, 1), 1);
  EXPECT_EQ(size, 30);
  EXPECT_EQ(repo->ReadAttr("AdminOnly", &adminOnly, 1), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORRepositoryTest, FirstInstallationFolderHoldingTheFileGivesTheAdministratorValues) {
  std::filesystem::path second = root / "second", third = root / "third";
  std::filesystem::create_directories(second / "resources" / "settings");
  std::filesystem::create_directories(third / "resources" / "settings");
  WriteText(second / "resources" / "settings" / "Nav.QORSettings",
            Doc(R"(<Attr key="AdminOnly" type="int"><Value>2</Value></Attr>)"));
  WriteText(third / "resources" / "settings" / "Nav.QORSettings",
            Doc(R"(<Attr key="AdminOnly" type="int"><Value>3</Value></Attr>)"));
  // The first real folder in the list still exists but no longer holds the file, so the search has
  // to go on past it.
  std::filesystem::remove(AdminFile("Nav"));
  // The list holds two empty entries, a folder without the file, a folder that does not exist, and
  // then two that have it. Reading 2 shows that the first match wins; 3 would mean that the last
  // one does.
  std::string list = "::" + install.string() + ":" + (root / "nowhere").string() + ":" + second.string() + ":" +
                     third.string();
  QORSetEnv("QORInstallPath", list.c_str());
  int adminOnly = 0;
  ASSERT_NE(Nav(), nullptr);
  EXPECT_EQ(Nav()->ReadAttr("AdminOnly", &adminOnly, 1), 1);
  EXPECT_EQ(adminOnly, 2);
}

TEST_F(QORRepositoryTest, MalformedAdministratorFileGivesAReportAndNoAdministratorValues) {
  // Written without Doc, so that the root element stays open and an int holds "x". It replaces the
  // whole administrator file, AdminOnly included.
  WriteText(AdminFile("Nav"), "<QORSettings version=\"1\"><Attr key=\"Size\" type=\"int\"><Value>x</Value></Attr>");
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  EXPECT_EQ(QORCheckLog::Count("Malformed settings file"), 1);
  int size = 0, adminOnly = 0;
  EXPECT_EQ(repo->ReadAttr("Size", &size, 1), 1);
  // The layers fail separately: the broken administrator file costs neither the repository nor the
  // user value.
  EXPECT_EQ(size, 30);
  EXPECT_EQ(repo->ReadAttr("AdminOnly", &adminOnly, 1), 0);
}

TEST_F(QORRepositoryTest, ForgetAllMakesTheNextRequestReadTheFilesAgain) {
  QORSysSettingRepository* first = Nav();
  ASSERT_NE(first, nullptr);
  WriteText(UserFile("Nav"), Doc(R"(<Attr key="Size" type="int"><Value>17</Value></Attr>)"));
  QORSysSettingRepository::ForgetAll();
  QORSysSettingRepository* second = Nav();
  ASSERT_NE(second, nullptr);
  // A sound comparison because the first object still exists, so its address cannot have been
  // reused.
  EXPECT_NE(second, first);
  int size = 0;
  EXPECT_EQ(second->ReadAttr("Size", &size, 1), 1);
  EXPECT_EQ(size, 17);
  // The forgotten object is still usable by whoever kept it.
  EXPECT_EQ(first->ReadAttr("Size", &size, 1), 1);
  // The old object keeps the values it was opened with, 30, although the file now says 17. Holders
  // of an old pointer see no change until they ask again by name.
  EXPECT_EQ(size, 30);
}

TEST_F(QORRepositoryTest, CommitAnnouncesChangesOnceToSubscribers) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  // One probe subscribes through the unqualified event name and the other through the class's
  // name, and both must reach the same event.
  QORUpdateProbe probe, qualified;
  EXPECT_NE(AddCallback(&probe, repo, QORSysSettingRepository_Updated, &QORUpdateProbe::OnUpdated), 0);
  EXPECT_NE(AddCallback(&qualified, repo, QORSysSettingRepository::QORSysSettingRepository_Updated,
                        &QORUpdateProbe::OnUpdated),
            0);
  EXPECT_EQ(repo->Commit(0), S_FALSE);
  EXPECT_EQ(probe.calls, 0);
  const int a = 20, b = 21;
  repo->WriteAttr("Size", &a, 1);
  // A second change before the commit, to show that pending changes are gathered into one
  // announcement and not sent one per key.
  repo->WriteAttr("Other", &b, 1);
  EXPECT_EQ(probe.calls, 0);  // writes alone announce nothing
  EXPECT_EQ(repo->Commit(0), S_OK);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(qualified.calls, 1);
  EXPECT_EQ(probe.lastPublisher, repo);
  EXPECT_EQ(probe.lastNotification, nullptr);
  EXPECT_EQ(repo->Commit(0), S_FALSE);
  EXPECT_EQ(probe.calls, 1);
  // An argument of 1 announces even though nothing is pending; with 0 the same call has just
  // returned S_FALSE.
  EXPECT_EQ(repo->Commit(1), S_OK);
  EXPECT_EQ(probe.calls, 2);
}

TEST_F(QORRepositoryTest, DeletionsAndResetsAreAnnouncedOnlyWhenTheyChangeSomething) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  QORUpdateProbe probe;
  AddCallback(&probe, repo, QORSysSettingRepository_Updated, &QORUpdateProbe::OnUpdated);
  repo->DelAttr("AdminOnly");  // no user value: nothing changes
  EXPECT_EQ(repo->Commit(0), S_FALSE);
  // Changes what a reader sees, from 30 to 25, so this deletion is announced.
  repo->DelAttr("Size");
  EXPECT_EQ(repo->Commit(0), S_OK);
  EXPECT_EQ(probe.calls, 1);
  repo->ResetToAdminValues();  // drops UserOnly
  EXPECT_EQ(repo->Commit(0), S_OK);
  // The user layer is empty by now, so this reset leaves nothing to commit.
  repo->ResetToAdminValues();
  EXPECT_EQ(repo->Commit(0), S_FALSE);
  EXPECT_EQ(probe.calls, 2);
}

TEST_F(QORRepositoryTest, ASubscriberMayWriteAndCommitFromItsCallback) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  QORUpdateProbe clamping, watcher;
  clamping.writeBack = true;
  AddCallback(&clamping, repo, QORSysSettingRepository_Updated, &QORUpdateProbe::OnUpdated);
  // The watcher never writes. It shows that the nested announcement reaches all subscribers and
  // not just the one that caused it.
  AddCallback(&watcher, repo, QORSysSettingRepository_Updated, &QORUpdateProbe::OnUpdated);
  const int tooBig = 200;
  repo->WriteAttr("Size", &tooBig, 1);
  EXPECT_EQ(repo->Commit(0), S_OK);
  // The outer update, and the one the clamping write caused (which then changes nothing more).
  EXPECT_EQ(clamping.calls, 2);
  EXPECT_EQ(watcher.calls, 2);
  int size = 0;
  repo->ReadAttr("Size", &size, 1);
  EXPECT_EQ(size, 35);
  // The nested commit has already taken up the clamping write, so nothing is left pending when the
  // outer one returns.
  EXPECT_EQ(repo->Commit(0), S_FALSE);
}

TEST_F(QORRepositoryTest, RemovedSubscriptionIsNotCalled) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  QORUpdateProbe probe;
  QORCallback cookie = AddCallback(&probe, repo, QORSysSettingRepository_Updated, &QORUpdateProbe::OnUpdated);
  RemoveCallback(&probe, repo, cookie);
  // Forced with 1, so an announcement is certainly made. With 0 the probe would stay silent for
  // lack of changes and the test would prove nothing.
  EXPECT_EQ(repo->Commit(1), S_OK);
  EXPECT_EQ(probe.calls, 0);
}
