// Settings files: saving and reading back, atomic replacement, and files that cannot be trusted.
#include "QORSettingsTestFixture.h"

#include <cmath>
#include <limits>

namespace {
// SetUp leaves an administrator file with Size 25 and AdminOnly 7 and no user file. A later read
// of 25 therefore means that no user value is in force, and a read of 7 means that the
// administrator file was loaded.
class QORSettingsFileTest : public QORSettingsFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it creates the folders and sets the paths from which
    // AdminFile builds its result.
    QORSettingsFixture::SetUp();
    WriteText(AdminFile("Nav"), Doc(R"(<Attr key="Size" type="int"><Value>25</Value></Attr>
<Attr key="AdminOnly" type="int"><Value>7</Value></Attr>
)"));
  }
  QORSysSettingRepository* Nav() { return QORSysSettingRepository::GetRepository("Nav", 0); }
  // A new repository object over the same files, as the next process would see them.
  QORSysSettingRepository* Reopened() {
    // Without this, Nav could hand back the object already in memory, and a test would read
    // unsaved values instead of what the file holds. After a call the tests go on with the
    // returned pointer only.
    QORSysSettingRepository::ForgetAll();
    return Nav();
  }
  // Gives -999 unless the read reports exactly one value, so a missing key can be checked with a
  // plain comparison. No test may store -999 itself.
  int ReadInt(QORSysSettingRepository* repo, const char* key) {
    int v = -999;
    return repo->ReadAttr(key, &v, 1) == 1 ? v : -999;
  }
};
}  // namespace

TEST_F(QORSettingsFileTest, SavedValuesReadBackExactlyInAFreshRepository) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  const int ints[2] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const unsigned int uints[4] = {0, 128, 255, std::numeric_limits<unsigned int>::max()};
  // Each value is a trap for number text: 0.1f has no exact binary form and needs enough digits,
  // -1e-40f lies below the smallest normal float, 3.4e38f is just under the largest one, and
  // infinity has no digits at all.
  const float floats[4] = {0.1f, -1e-40f, 3.4e38f, std::numeric_limits<float>::infinity()};
  const double doubles[5] = {0.1, -1e-300, 1e300, -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
  // These texts are the ones XML tends to change: blanks alone, blanks at the ends, and \r, which
  // a parser turns into \n when it stands unescaped. XML 1.0 cannot hold \x01 and \x1f even as
  // character references, so they need a form of their own. The empty text must still count as a
  // value, or only six would come back.
  const QORUnicodeString texts[7] = {
      QORUnicodeString("plain"),           QORUnicodeString("   "),
      QORUnicodeString("  padded\t"),      QORUnicodeString("line1\r\nline2\nline3\r"),
      QORUnicodeString("<&>\"' ]]> &x;"),  QORUnicodeString("ctrl\x01\x1f"),
      QORUnicodeString(""),
  };
  // The first three bytes are one UTF-8 character. The space after \xac also ends the escape,
  // since a hex digit there would become part of it.
  const QORString key8("\xe2\x82\xac uro");
  ASSERT_EQ(repo->WriteAttr("Ints", ints, 2), 1);
  ASSERT_EQ(repo->WriteAttr("UInts", uints, 4), 1);
  ASSERT_EQ(repo->WriteAttr("Floats", floats, 4), 1);
  ASSERT_EQ(repo->WriteAttr("Doubles", doubles, 5), 1);
  ASSERT_EQ(repo->WriteAttr("Texts", texts, 7), 1);
  // The key is stored in an XML attribute, where quotes, & and < need escaping. A raw tab would be
  // read back as a space, and the lookup below would then miss the key.
  ASSERT_EQ(repo->WriteAttr("key with \"quotes\" & <brackets>\ttab", &key8, 1), 1);
  ASSERT_EQ(repo->SaveRepository(), S_OK);

  QORSysSettingRepository* again = Reopened();
  ASSERT_NE(again, nullptr);
  // A different object is the proof that the values below come from the file and not from memory.
  ASSERT_NE(again, repo);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  int ri[2] = {};
  EXPECT_EQ(again->ReadAttr("Ints", ri, 2), 2);
  EXPECT_EQ(ri[0], ints[0]);
  EXPECT_EQ(ri[1], ints[1]);
  unsigned int ru[4] = {};
  EXPECT_EQ(again->ReadAttr("UInts", ru, 4), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ru[i], uints[i]) << i;
  float rf[4] = {};
  EXPECT_EQ(again->ReadAttr("Floats", rf, 4), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rf[i], floats[i]) << i;
  double rd[5] = {};
  EXPECT_EQ(again->ReadAttr("Doubles", rd, 5), 5);
  // The loop stops before the fifth value: NaN is not equal to itself, so it needs the isnan
  // check.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rd[i], doubles[i]) << i;
  EXPECT_TRUE(std::isnan(rd[4]));
  QORUnicodeString rt[7];
  EXPECT_EQ(again->ReadAttr("Texts", rt, 7), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(rt[i], texts[i]) << i;
  QORString rk;
  EXPECT_EQ(again->ReadAttr("key with \"quotes\" & <brackets>\ttab", &rk, 1), 1);
  EXPECT_EQ(rk, key8);
}

TEST_F(QORSettingsFileTest, TheUserFileHoldsOnlyUserValuesInTheDocumentedForm) {
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  const int v = 30;
  repo->WriteAttr("Size", &v, 1);
  ASSERT_EQ(repo->SaveRepository(), S_OK);
  std::string text = ReadText(UserFile("Nav"));
  EXPECT_NE(text.find("<QORSettings version=\"1\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<Attr key=\"Size\" type=\"int\">"), std::string::npos) << text;
  EXPECT_EQ(text.find("AdminOnly"), std::string::npos) << text;
  // Taking the installation path away before reopening removes the administrator values. Size can
  // then be 30 only through the user file, and AdminOnly would be 7 instead of -999 if the save
  // had copied administrator values into it.
  QORSetEnv("QORInstallPath", nullptr);
  QORSysSettingRepository* again = Reopened();
  EXPECT_EQ(ReadInt(again, "Size"), 30);
  EXPECT_EQ(ReadInt(again, "AdminOnly"), -999);
}

TEST_F(QORSettingsFileTest, WritesArePersistentOnlyAfterSave) {
  QORSysSettingRepository* repo = Nav();
  const int v = 31;
  repo->WriteAttr("Size", &v, 1);
  // Commit keeps the value within the process. No user file appears, and the reopened repository
  // falls back to the administrator's 25 and not 31.
  repo->Commit(0);
  EXPECT_FALSE(std::filesystem::exists(UserFile("Nav")));
  EXPECT_EQ(ReadInt(Reopened(), "Size"), 25);
}

TEST_F(QORSettingsFileTest, DeletionsAndResetArePersistentAfterSave) {
  WriteText(UserFile("Nav"), Doc(R"(<Attr key="Size" type="int"><Value>30</Value></Attr>
<Attr key="Other" type="int"><Value>1</Value></Attr>
)"));
  QORSysSettingRepository* repo = Nav();
  // Deleting a user value uncovers the administrator value below it, so Size goes from 30 to 25
  // and not to missing. The deletion has to reach the file, or the reopened repository would read
  // 30 again.
  repo->DelAttr("Size");
  ASSERT_EQ(repo->SaveRepository(), S_OK);
  QORSysSettingRepository* again = Reopened();
  EXPECT_EQ(ReadInt(again, "Size"), 25);
  EXPECT_EQ(ReadInt(again, "Other"), 1);
  // Other has no administrator value, so after the reset and the save nothing is left to read and
  // ReadInt gives -999.
  again->ResetToAdminValues();
  ASSERT_EQ(again->SaveRepository(), S_OK);
  EXPECT_EQ(ReadInt(Reopened(), "Other"), -999);
}

TEST_F(QORSettingsFileTest, SaveWithoutChangesLeavesTheFileAlone) {
  // The comment and the blanks around 30 would hardly survive a rewrite, so comparing the whole
  // text shows whether the file was touched.
  const std::string original = Doc(R"(<!-- kept as the user wrote it -->
<Attr key="Size" type="int"><Value> 30 </Value></Attr>
)");
  WriteText(UserFile("Nav"), original);
  QORSysSettingRepository* repo = Nav();
  EXPECT_EQ(ReadInt(repo, "Size"), 30);
  // S_FALSE means there was nothing to save and S_OK that the file was written. Both are success
  // codes, so a test has to compare the exact value.
  EXPECT_EQ(repo->SaveRepository(), S_FALSE);
  EXPECT_EQ(ReadText(UserFile("Nav")), original);
  const int v = 32;
  repo->WriteAttr("Size", &v, 1);
  EXPECT_EQ(repo->SaveRepository(), S_OK);
  // A successful save clears the changed state, so a second one straight after it finds nothing to
  // do.
  EXPECT_EQ(repo->SaveRepository(), S_FALSE);
  EXPECT_EQ(ReadInt(Reopened(), "Size"), 32);
}

TEST_F(QORSettingsFileTest, SaveReplacesTheFileWithoutLeavingATemporaryFile) {
  WriteText(UserFile("Nav"), Doc(R"(<Attr key="Size" type="int"><Value>30</Value></Attr>)"));
  QORSysSettingRepository* repo = Nav();
  // Two rounds: the first replaces a file written by hand, the second one that the repository
  // wrote itself. The exact folder listing after each round would show any leftover.
  for (int v : {26, 27}) {
    repo->WriteAttr("Size", &v, 1);
    ASSERT_EQ(repo->SaveRepository(), S_OK);
    EXPECT_EQ(Entries(user), std::vector<std::string>{"Nav.QORSettings"});
  }
  EXPECT_EQ(ReadInt(Reopened(), "Size"), 27);
}

TEST_F(QORSettingsFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  // The user file's place is taken by a folder: the final rename cannot happen.
  std::filesystem::create_directories(UserFile("Nav") / "inside");
  QORSysSettingRepository* repo = Nav();
  EXPECT_EQ(QORCheckLog::Count("Unreadable settings file"), 1);
  const int v = 28;
  repo->WriteAttr("Size", &v, 1);
  EXPECT_EQ(repo->SaveRepository(), E_FAIL);
  EXPECT_EQ(QORCheckLog::Count("Settings file not saved"), 1);
  EXPECT_EQ(Entries(user), std::vector<std::string>{"Nav.QORSettings"});
  EXPECT_TRUE(std::filesystem::is_directory(UserFile("Nav") / "inside"));
  // The value is still there for this process, and the save is tried again next time.
  EXPECT_EQ(ReadInt(repo, "Size"), 28);
  std::filesystem::remove_all(UserFile("Nav"));
  // S_OK and not S_FALSE: the failed save left the value marked as unsaved, so once the folder is
  // gone the same call writes it without a new WriteAttr.
  EXPECT_EQ(repo->SaveRepository(), S_OK);
  EXPECT_EQ(ReadInt(Reopened(), "Size"), 28);
}

TEST_F(QORSettingsFileTest, SaveCreatesAMissingUserFolderAndFailsWhenItCannot) {
  // Two levels are missing, so creating only the last folder would not be enough. The variable is
  // set before Nav because the repository takes its folder when it opens.
  std::filesystem::path deeper = root / "new" / "deeper";
  QORSetEnv("QORUserSettingPath", deeper.c_str());
  QORSysSettingRepository* repo = Nav();
  const int v = 29;
  repo->WriteAttr("Size", &v, 1);
  EXPECT_EQ(repo->SaveRepository(), S_OK);
  EXPECT_TRUE(std::filesystem::is_regular_file(deeper / "Nav.QORSettings"));

  // An ordinary file in the folder's place makes the save fail for every account, which a folder
  // without write permission would not do for root.
  std::filesystem::path blocked = root / "plainfile";
  WriteText(blocked, "not a folder");
  QORSetEnv("QORUserSettingPath", blocked.c_str());
  QORSysSettingRepository* other = Reopened();
  ASSERT_NE(other, nullptr);
  other->WriteAttr("Size", &v, 1);
  EXPECT_EQ(other->SaveRepository(), E_FAIL);
  EXPECT_EQ(QORCheckLog::Count("Settings file not saved"), 1);
  EXPECT_EQ(ReadText(blocked), "not a folder");
}

TEST_F(QORSettingsFileTest, ARelativeUserFolderIsTheOneOfTheMomentTheRepositoryOpened) {
  // The working folder is the process's: put back whatever happens below.
  struct WorkingFolder {
    // The folder is recorded when restore is built and set again by the destructor, also when an
    // ASSERT leaves the test early. This happens before TearDown deletes root, so the process does
    // not stay in a deleted folder.
    std::filesystem::path saved = std::filesystem::current_path();
    ~WorkingFolder() { std::filesystem::current_path(saved); }
  } restore;
  std::filesystem::create_directories(root / "first" / "settings");
  std::filesystem::create_directories(root / "second" / "settings");
  WriteText(root / "first" / "settings" / "Nav.QORSettings", Doc(R"(<Attr key="Size" type="int"><Value>31</Value></Attr>)"));
  std::filesystem::current_path(root / "first");
  QORSetEnv("QORUserSettingPath", "settings");
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  EXPECT_EQ(ReadInt(repo, "Size"), 31);

  // From here on "settings" would mean the folder under second. A repository that resolved the
  // path at each save would write there, and the listings below would show it.
  std::filesystem::current_path(root / "second");
  const int v = 34;
  repo->WriteAttr("Size", &v, 1);
  EXPECT_EQ(repo->SaveRepository(), S_OK);
  EXPECT_EQ(repo->SaveRepository("Copy.QORSettings"), S_OK);
  // Both land beside the file the repository read, nothing in the new working folder.
  EXPECT_EQ(Entries(root / "first" / "settings"), (std::vector<std::string>{"Copy.QORSettings", "Nav.QORSettings"}));
  EXPECT_TRUE(Entries(root / "second" / "settings").empty());
  // A new repository resolves the relative path afresh, so the working folder must be first again.
  // From second it would find no user file and read 25.
  std::filesystem::current_path(root / "first");
  EXPECT_EQ(ReadInt(Reopened(), "Size"), 34);
  // The log is not cleared in this test, so zero here is what lets the final count of 1 stand for
  // the refusal alone.
  EXPECT_EQ(QORCheckLog::Count(), 0);

  // A working folder that is gone gives a relative folder no place: refused, and said once.
  std::filesystem::create_directories(root / "gone");
  std::filesystem::current_path(root / "gone");
  // The process stays in the folder while it is removed, after which the system can no longer name
  // the working folder and a relative path has nothing to start from.
  std::filesystem::remove(root / "gone");
  QORSysSettingRepository::ForgetAll();
  EXPECT_EQ(Nav(), nullptr);
  EXPECT_EQ(Nav(), nullptr);
  EXPECT_EQ(QORCheckLog::Count("QORUserSettingPath cannot be resolved"), 1);
  EXPECT_EQ(QORCheckLog::Count(), 1);
}

TEST_F(QORSettingsFileTest, SaveWritesThroughSymbolicLinksAndKeepsTheFilesMode) {
  namespace fs = std::filesystem;
  const fs::path elsewhere = root / "elsewhere";
  const fs::path target = elsewhere / "Real.QORSettings";
  // The modes differ from row to row (0640, 0704 and 0660), so a saved file that merely got some
  // default mode could not match all three.
  const struct {
    const char* name;
    // Links from the user file to the target, the first one first; none: the user file itself.
    std::vector<fs::path> links;
    fs::perms mode;
  } rows[] = {
      {"a plain file", {}, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
      {"a relative link", {"../elsewhere/Real.QORSettings"}, fs::perms::owner_all | fs::perms::others_read},
      {"a link to a link", {elsewhere / "Middle.QORSettings", "Real.QORSettings"},
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSysSettingRepository::ForgetAll();
    fs::remove_all(elsewhere);
    // Removing a link deletes the link and not its target, and a missing file is no error, so this
    // also works for the first row.
    fs::remove(UserFile("Nav"));
    fs::create_directories(elsewhere);
    const fs::path file = row.links.empty() ? UserFile("Nav") : target;
    WriteText(file, Doc(R"(<Attr key="Size" type="int"><Value>30</Value></Attr>)"));
    // The mode is set after writing and explicitly, so the process's umask has no say in it.
    fs::permissions(file, row.mode);
    fs::path link = UserFile("Nav");
    // Each round creates one link and then moves on to the path that link points to. In the third
    // row the user file points to Middle, and Middle then points to Real in its own folder. After
    // the last link no path is left to create.
    for (size_t i = 0; i < row.links.size(); ++i) {
      fs::create_symlink(row.links[i], link);
      link = i + 1 < row.links.size() ? row.links[i] : fs::path();
    }

    QORSysSettingRepository* repo = Nav();
    ASSERT_EQ(ReadInt(repo, "Size"), 30);
    const int v = 26;
    repo->WriteAttr("Size", &v, 1);
    ASSERT_EQ(repo->SaveRepository(), S_OK);

    // Renaming a new file over the link would turn it into a plain file. is_symlink looks at the
    // link itself, while ReadText and status follow it to the target.
    EXPECT_EQ(fs::is_symlink(UserFile("Nav")), !row.links.empty()) << "the link stays a link";
    EXPECT_NE(ReadText(file).find("<Value>26</Value>"), std::string::npos) << "the target has the new value";
    EXPECT_EQ(fs::status(file).permissions(), row.mode);
    EXPECT_EQ(ReadInt(Reopened(), "Size"), 26);
    // No temporary file left beside the link or the target.
    for (const fs::path& folder : {user, elsewhere})
      for (const std::string& entry : Entries(folder)) EXPECT_NE(entry.front(), '.') << entry;
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORSettingsFileTest, SaveUnderAnotherNameWritesACopyInTheUserFolderOnly) {
  QORSysSettingRepository* repo = Nav();
  const int v = 33;
  repo->WriteAttr("Size", &v, 1);
  EXPECT_EQ(repo->SaveRepository("Backup.QORSettings"), S_OK);
  EXPECT_FALSE(std::filesystem::exists(UserFile("Nav")));
  EXPECT_EQ(repo->SaveRepository(), S_OK);  // the copy did not count as saving
  // The copy can be opened as a repository because it has the usual extension and lies in the user
  // folder. There is no administrator file for Backup, so 33 can come only from the copy.
  EXPECT_EQ(ReadInt(QORSysSettingRepository::GetRepository("Backup", 0), "Size"), 33);
  // Only a bare file name is accepted: a parent folder, a subfolder, an empty name and an absolute
  // path are each refused with one report. The log is cleared in every round so that the count
  // belongs to that name.
  for (const char* bad : {"../escape.QORSettings", "sub/file", "", "/tmp/abs"}) {
    SCOPED_TRACE(bad);
    QORCheckLog::Clear();
    EXPECT_EQ(repo->SaveRepository(bad), E_FAIL);
    EXPECT_EQ(QORCheckLog::Count("Bad settings file name"), 1);
  }
  // The user folder lies directly under root, so this is where ../escape would have ended up.
  EXPECT_FALSE(std::filesystem::exists(root / "escape.QORSettings"));
  EXPECT_EQ(Entries(user), (std::vector<std::string>{"Backup.QORSettings", "Nav.QORSettings"}));
}

TEST_F(QORSettingsFileTest, MalformedUserFileGivesAReportAndTheAdministratorValuesAndIsKept) {
  struct Row {
    const char* what;
    std::string text;
  };
  // Each text breaks one rule of the format. Many still hold a readable Size, such as the complete
  // 30 in the unclosed row, so a loader that kept what it had read before the error would be
  // caught. The bad int ends in the letter O, and 2147483648 is one more than the largest 32-bit
  // int.
  const Row rows[] = {
      {"empty file", ""},
      {"not XML", "Size = 30\n"},
      {"unclosed", "<QORSettings version=\"1\"><Attr key=\"Size\" type=\"int\"><Value>30</Value>"},
      {"other root", "<Settings version=\"1\"/>"},
      {"two roots", "<QORSettings version=\"1\"/><QORSettings version=\"1\"/>"},
      {"text after root", "<QORSettings version=\"1\"/>trailing"},
      {"no version", "<QORSettings/>"},
      {"other version", "<QORSettings version=\"2\"/>"},
      {"unknown type", Doc(R"(<Attr key="Size" type="long"><Value>30</Value></Attr>)")},
      {"no key", Doc(R"(<Attr type="int"><Value>30</Value></Attr>)")},
      {"no value", Doc(R"(<Attr key="Size" type="int"></Attr>)")},
      {"bad int", Doc(R"(<Attr key="Size" type="int"><Value>3O</Value></Attr>)")},
      {"int overflow", Doc(R"(<Attr key="Size" type="int"><Value>2147483648</Value></Attr>)")},
      {"negative unsigned", Doc(R"(<Attr key="Size" type="unsigned int"><Value>-1</Value></Attr>)")},
      {"bad double", Doc(R"(<Attr key="Size" type="double"><Value>1.5.2</Value></Attr>)")},
      {"empty number", Doc(R"(<Attr key="Size" type="float"><Value/></Attr>)")},
      {"duplicate key", Doc(R"(<Attr key="Size" type="int"><Value>1</Value></Attr>
<Attr key="Size" type="int"><Value>2</Value></Attr>)")},
      {"text in root", Doc(R"(Size<Attr key="Size" type="int"><Value>30</Value></Attr>)")},
      {"other element", Doc(R"(<Entry key="Size" type="int"><Value>30</Value></Entry>)")},
      {"element in value", Doc(R"(<Attr key="Size" type="int"><Value><b>30</b></Value></Attr>)")},
      {"text beside values", Doc(R"(<Attr key="Size" type="int">30<Value>30</Value></Attr>)")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The repository of the previous row must be gone before Nav is called, or the new text would
    // never be read.
    QORSysSettingRepository::ForgetAll();
    QORCheckLog::Clear();
    WriteText(UserFile("Nav"), r.text);
    QORSysSettingRepository* repo = Nav();
    ASSERT_NE(repo, nullptr);
    EXPECT_EQ(QORCheckLog::Count("Malformed settings file"), 1);
    // One bad element rejects the whole file: the result is 25, not the 30, 1 or 2 that some rows
    // contain.
    EXPECT_EQ(ReadInt(repo, "Size"), 25);
    EXPECT_EQ(ReadInt(repo, "AdminOnly"), 7);
    // Deleting or resetting nothing is no reason to replace the user's file.
    repo->DelAttr("Size");
    repo->ResetToAdminValues();
    EXPECT_EQ(repo->SaveRepository(), S_FALSE);
    EXPECT_EQ(ReadText(UserFile("Nav")), r.text);
  }
}

TEST_F(QORSettingsFileTest, MalformedUserFileIsReplacedOnceTheUserWritesValues) {
  WriteText(UserFile("Nav"), "<QORSettings version=\"1\"><Attr");
  QORSysSettingRepository* repo = Nav();
  const int v = 34;
  repo->WriteAttr("Size", &v, 1);
  // A written value gives the save something to do, so it returns S_OK here, where deleting or
  // resetting nothing gives S_FALSE.
  EXPECT_EQ(repo->SaveRepository(), S_OK);
  // Opening the broken file has already been reported. Clearing the log lets the zero below speak
  // for the newly saved file alone.
  QORCheckLog::Clear();
  QORSysSettingRepository* again = Reopened();
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(ReadInt(again, "Size"), 34);
}

TEST_F(QORSettingsFileTest, UnreadableUserFileGivesAReportAndTheAdministratorValues) {
  // A folder under the file's name exists but cannot be read as a file, which is reported
  // differently from text that breaks the format.
  std::filesystem::create_directories(UserFile("Nav"));
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  EXPECT_EQ(QORCheckLog::Count("Unreadable settings file"), 1);
  EXPECT_EQ(ReadInt(repo, "Size"), 25);
  // With nothing written no save is attempted, so this is S_FALSE and not the E_FAIL that a
  // changed value would bring.
  EXPECT_EQ(repo->SaveRepository(), S_FALSE);
  EXPECT_TRUE(std::filesystem::is_directory(UserFile("Nav")));
}

TEST_F(QORSettingsFileTest, ExternalEntitiesAreNeverLoaded) {
  WriteText(root / "secret.txt", "SECRET");
  // The document declares x as an external entity that names the other file. A parser that loads
  // such entities would put that file's text into the value of Name.
  const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE QORSettings [<!ENTITY x SYSTEM \"file://" +
                           (root / "secret.txt").string() +
                           "\">]>\n<QORSettings version=\"1\"><Attr key=\"Name\" type=\"string\"><Value>&x;</Value>"
                           "</Attr></QORSettings>\n";
  WriteText(UserFile("Nav"), text);
  QORSysSettingRepository* repo = Nav();
  ASSERT_NE(repo, nullptr);
  QORString value;
  // The result of the read is left open on purpose: the file may be refused or the entity dropped,
  // as long as the other file's text does not appear.
  repo->ReadAttr("Name", &value, 1);
  EXPECT_EQ(value.str().find("SECRET"), std::string::npos) << value.str();
}

TEST_F(QORSettingsFileTest, HandWrittenFilesWithCommentsBlanksAndCrLfAreRead) {
  // This replaces the file from SetUp. Size is 25 in both, so it is Colour that shows the new file
  // was the one read.
  WriteText(AdminFile("Nav"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- shipped values -->\r\n<QORSettings version=\"1\">\r\n"
            "  <Attr key=\"Size\" type=\"int\">\r\n    <Value>\r\n      25\r\n    </Value>\r\n  </Attr>\r\n"
            "  <!-- a colour -->\r\n  <Attr key=\"Colour\" type=\"unsigned int\"><Value> 1</Value><Value>2 </Value>"
            "<Value>3</Value></Attr>\r\n</QORSettings>\r\n");
  QORSysSettingRepository* repo = Nav();
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(ReadInt(repo, "Size"), 25);
  unsigned int c[3] = {};
  // The three Value elements form one attribute with three values in file order, and blanks or
  // line ends around a number do not count.
  EXPECT_EQ(repo->ReadAttr("Colour", c, 3), 3);
  EXPECT_EQ(c[0], 1u);
  EXPECT_EQ(c[1], 2u);
  EXPECT_EQ(c[2], 3u);
}
