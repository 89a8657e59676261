// Preference repositories: files in the user settings folder, typed presence, the walk over keys.
#include "QORSettingsTestFixture.h"
#include "QORSysPreferenceRepository.h"

#include <map>

namespace {
// Preference files lie in the same user folder as settings files but have their own extension and
// root element. The tests use both differences to show that the two kinds do not mix.
class QORPreferenceTest : public QORSettingsFixture {
 protected:
  std::filesystem::path PreferenceFile(const std::string& name) const { return user / (name + ".QORPreferences"); }
  static std::string PrefDoc(const std::string& attrs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QORPreferences version=\"1\">\n" + attrs + "</QORPreferences>\n";
  }
  // A template as the colour service writes one: indexed colour keys and their repository keys.
  static void FillTemplate(QORSysPreferenceRepository* prefs) {
    const unsigned int orange[] = {255, 128, 0};
    const unsigned int grey[] = {40, 40, 40};
    const QORUnicodeString colours("QOR3DAppColors"), other("OtherColors");
    ASSERT_EQ(prefs->WritePreference("0_ViewAligned", orange, 3), 1);
    ASSERT_EQ(prefs->WritePreference("repo0_ViewAligned", &colours, 1), 1);
    ASSERT_EQ(prefs->WritePreference("1_ViewAligned", grey, 3), 1);
    ASSERT_EQ(prefs->WritePreference("repo1_ViewAligned", &other, 1), 1);
  }
};

struct WalkedKey {
  std::string type;
  int count;
  // This is what lets EXPECT_EQ compare the complete list of a walk with the expected one.
  bool operator==(const WalkedKey& o) const { return type == o.type && count == o.count; }
};
// The keys a full walk gives, in the order given.
std::vector<std::pair<std::string, WalkedKey>> Walk(QORSysPreferenceRepository* prefs) {
  std::vector<std::pair<std::string, WalkedKey>> keys;
  QORString key, type;
  int count = 0;
  // A first argument of 1 starts the walk and 0 continues it. The result is 0 for each key given
  // and -1 at the end, when the output arguments are no longer used.
  for (int r = prefs->NextAttribute(1, key, type, count); r != -1; r = prefs->NextAttribute(0, key, type, count)) {
    EXPECT_EQ(r, 0);
    keys.push_back({key.str(), {type.str(), count}});
    // A walk that never reached its end would otherwise hang the test instead of failing it.
    if (keys.size() > 100) break;
  }
  return keys;
}
}  // namespace

TEST_F(QORPreferenceTest, IsPresentCountsValuesOnlyOfTheNamedType) {
  QORSysPreferenceRepository* prefs = QORSysPreferenceRepository::GetPreferenceRepository("QOR3DAppColors_Night");
  ASSERT_NE(prefs, nullptr);
  FillTemplate(prefs);
  const int ints[] = {1, 2};
  const double reals[] = {0.5};
  ASSERT_EQ(prefs->WritePreference("Ints", ints, 2), 1);
  ASSERT_EQ(prefs->WritePreference("Real", reals, 1), 1);
  struct Row {
    const char* key;
    const char* type;
    int expected;
  };
  // The result is the number of values when the stored type matches and 0 otherwise. Both string
  // class names match a stored text, while float does not match a double. A missing, empty or null
  // key simply counts as absent.
  const Row rows[] = {
      {"0_ViewAligned", "unsigned int", 3},
      {"0_ViewAligned", "int", 0},  // presence does not convert
      {"0_ViewAligned", "QORUnicodeString", 0},
      {"repo0_ViewAligned", "QORUnicodeString", 1},
      {"repo0_ViewAligned", "QORString", 1},
      {"repo0_ViewAligned", "unsigned int", 0},
      {"Ints", "int", 2},
      {"Real", "double", 1},
      {"Real", "float", 0},
      {"2_ViewAligned", "unsigned int", 0},
      {"", "unsigned int", 0},
      {nullptr, "unsigned int", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key ? r.key : "(null)") + " as " + r.type);
    EXPECT_EQ(prefs->IsPresent(r.key, r.type), r.expected);
  }
  // None of the rows may cause a report: a wrong type or key is an ordinary question with the
  // answer 0. Only a type name the repository does not know is reported, and a null type counts as
  // one, which makes two reports below.
  EXPECT_EQ(QORCheckLog::Count(), 0);
  EXPECT_EQ(prefs->IsPresent("Ints", "bool"), 0);
  EXPECT_EQ(prefs->IsPresent("Ints", nullptr), 0);
  EXPECT_EQ(QORCheckLog::Count("Unknown preference type"), 2);

  // Reads are the settings reads, conversions included.
  unsigned int rgb[3] = {};
  EXPECT_EQ(prefs->ReadPreference("1_ViewAligned", rgb, 3), 3);
  EXPECT_EQ(rgb[0], 40u);
  QORUnicodeString repo;
  EXPECT_EQ(prefs->ReadPreference("repo1_ViewAligned", &repo, 1), 1);
  EXPECT_EQ(repo, "OtherColors");
  int asInts[3] = {};
  // The same key gave 0 for IsPresent with int. Reading converts where presence does not, so the
  // unsigned 128 arrives as an int.
  EXPECT_EQ(prefs->ReadPreference("0_ViewAligned", asInts, 3), 3);
  EXPECT_EQ(asInts[1], 128);
}

TEST_F(QORPreferenceTest, SavedToItsOwnFileAndReadBackInAFreshProcess) {
  QORSysPreferenceRepository* prefs = QORSysPreferenceRepository::GetPreferenceRepository("QOR3DAppColors_Night");
  ASSERT_NE(prefs, nullptr);
  // A second request for the same name gives the same object, so unsaved values are shared by all
  // its users.
  EXPECT_EQ(QORSysPreferenceRepository::GetPreferenceRepository("QOR3DAppColors_Night"), prefs);
  EXPECT_STREQ(prefs->IsA(), "QORSysPreferenceRepository");
  FillTemplate(prefs);
  EXPECT_FALSE(std::filesystem::exists(PreferenceFile("QOR3DAppColors_Night")));
  EXPECT_EQ(prefs->SaveRepository(), S_OK);
  EXPECT_EQ(prefs->SaveRepository(), S_FALSE);  // nothing changed since
  // Only the file itself: no temporary file left, nothing of the settings kind written.
  EXPECT_EQ(Entries(user), (std::vector<std::string>{"QOR3DAppColors_Night.QORPreferences"}));
  const std::string text = ReadText(PreferenceFile("QOR3DAppColors_Night"));
  EXPECT_NE(text.find("<QORPreferences version=\"1\">"), std::string::npos) << text;
  // The file calls the type string, although the value was written as a QORUnicodeString and a
  // walk reports it under that class name.
  EXPECT_NE(text.find("<Attr key=\"repo0_ViewAligned\" type=\"string\">"), std::string::npos) << text;

  // A settings repository of the same name is another object that does not see the file.
  QORSysSettingRepository* settings = QORSysSettingRepository::GetRepository("QOR3DAppColors_Night", 0);
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(settings, static_cast<QORSysSettingRepository*>(prefs));
  unsigned int rgb[3] = {};
  EXPECT_EQ(settings->ReadAttr("0_ViewAligned", rgb, 3), 0);

  // The call on the settings class drops the preference repositories as well, which is why the
  // next request gives a new object that reads the file.
  QORSysSettingRepository::ForgetAll();
  QORSysPreferenceRepository* again = QORSysPreferenceRepository::GetPreferenceRepository("QOR3DAppColors_Night");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, prefs);
  EXPECT_EQ(again->ReadPreference("0_ViewAligned", rgb, 3), 3);
  EXPECT_EQ(rgb[0], 255u);
  EXPECT_EQ(rgb[1], 128u);
  EXPECT_EQ(rgb[2], 0u);
  EXPECT_EQ(again->IsPresent("repo1_ViewAligned", "QORUnicodeString"), 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORPreferenceTest, HasNoAdministratorLayer) {
  // Installation files of that name, of either kind, are not preferences.
  WriteText(install / "resources" / "settings" / "Prefs.QORPreferences",
            PrefDoc(R"(<Attr key="Shipped" type="int"><Value>1</Value></Attr>)"));
  // A settings file of the same name is placed there too, so neither extension in the installation
  // folder can supply Shipped unnoticed.
  WriteText(AdminFile("Prefs"), Doc(R"(<Attr key="Shipped" type="int"><Value>1</Value></Attr>)"));
  WriteText(PreferenceFile("Prefs"), PrefDoc(R"(<Attr key="Mine" type="int"><Value>2</Value></Attr>)"));
  QORSysPreferenceRepository* prefs = QORSysPreferenceRepository::GetPreferenceRepository("Prefs");
  ASSERT_NE(prefs, nullptr);
  int v = 0;
  EXPECT_EQ(prefs->ReadPreference("Shipped", &v, 1), 0);
  EXPECT_EQ(prefs->IsPresent("Mine", "int"), 1);
  // Without administrator values a reset empties the repository, and the save makes it last.
  EXPECT_EQ(prefs->ResetToAdminValues(), S_OK);
  // In a settings repository a reset uncovers the administrator values. Here there are none below,
  // so Mine is gone altogether.
  EXPECT_EQ(prefs->IsPresent("Mine", "int"), 0);
  EXPECT_EQ(prefs->SaveRepository(), S_OK);
  QORSysSettingRepository::ForgetAll();
  EXPECT_EQ(QORSysPreferenceRepository::GetPreferenceRepository("Prefs")->IsPresent("Mine", "int"), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORPreferenceTest, WalkGivesEveryKeyOnceInByteOrderWithItsTypeAndCount) {
  QORSysPreferenceRepository* prefs = QORSysPreferenceRepository::GetPreferenceRepository("Walk");
  ASSERT_NE(prefs, nullptr);
  QORString key("stale"), type;
  int count = -5;
  // Starting a walk on an empty repository gives the end at once, with no key before it.
  EXPECT_EQ(prefs->NextAttribute(1, key, type, count), -1);  // empty repository
  FillTemplate(prefs);
  const float f[] = {1.5f, 2.5f};
  ASSERT_EQ(prefs->WritePreference("Zoom", f, 2), 1);
  // Byte order puts digits before capitals and capitals before small letters, so Zoom comes ahead
  // of the repo keys although it was written last. The order of writing plays no part.
  const std::vector<std::pair<std::string, WalkedKey>> expected = {
      {"0_ViewAligned", {"unsigned int", 3}},
      {"1_ViewAligned", {"unsigned int", 3}},
      {"Zoom", {"float", 2}},
      {"repo0_ViewAligned", {"QORUnicodeString", 1}},
      {"repo1_ViewAligned", {"QORUnicodeString", 1}},
  };
  EXPECT_EQ(Walk(prefs), expected);
  // The end stays the end until a walk starts again.
  EXPECT_EQ(prefs->NextAttribute(0, key, type, count), -1);
  EXPECT_EQ(prefs->NextAttribute(0, key, type, count), -1);
  // Starting again goes back to the first key, even after the end has been reported.
  EXPECT_EQ(prefs->NextAttribute(1, key, type, count), 0);
  EXPECT_EQ(key, "0_ViewAligned");
}

TEST_F(QORPreferenceTest, WalkSurvivesKeysChangedUnderIt) {
  QORSysPreferenceRepository* prefs = QORSysPreferenceRepository::GetPreferenceRepository("Walk");
  ASSERT_NE(prefs, nullptr);
  const int one = 1;
  for (const char* k : {"b", "d", "f"}) ASSERT_EQ(prefs->WritePreference(k, &one, 1), 1);
  std::vector<std::string> seen;
  QORString key, type;
  int count = 0;
  // The walk keeps its place by key and not by position. After b is given and deleted, the next
  // key above b is the new c, then comes d. With f deleted nothing is left above d, so the walk
  // ends.
  for (int r = prefs->NextAttribute(1, key, type, count); r != -1; r = prefs->NextAttribute(0, key, type, count)) {
    seen.push_back(key.str());
    if (key == "b") {
      prefs->DelAttr("b");                     // the key just given
      prefs->WritePreference("a", &one, 1);    // before the walk's place: not seen
      prefs->WritePreference("c", &one, 1);    // after it: seen
    }
    if (key == "d") prefs->DelAttr("f");       // not reached yet: never seen
    // Keys are added during the walk, so this limit keeps a faulty walk from running forever.
    if (seen.size() > 10) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "d"}));
}

TEST_F(QORPreferenceTest, NamesNeverLeadOutOfTheUserFolder) {
  // A separator is refused wherever it stands, also after a valid prefix, and a backslash counts
  // as one. A line break, the name .. and null are refused too, each with one report and no
  // repository.
  const char* bad[] = {"", "../Outside", "QOR3DAppColors_../../x", "QOR3DAppColors_a/b", "a\\b", "Night\n", "..", nullptr};
  for (const char* name : bad) {
    SCOPED_TRACE(name ? name : "(null)");
    QORCheckLog::Clear();
    EXPECT_EQ(QORSysPreferenceRepository::GetPreferenceRepository(name), nullptr);
    EXPECT_EQ(QORCheckLog::Count("Bad settings repository name"), 1);
  }
  // Any other text is a name: spaces, dots and letters beyond ASCII included.
  for (const char* name : {"QOR3DAppColors_My Night", "QOR3DAppColors_v1.2", "QOR3DAppColors_Été", "QOR3DAppColors_"}) {
    SCOPED_TRACE(name);
    QORSysPreferenceRepository* prefs = QORSysPreferenceRepository::GetPreferenceRepository(name);
    ASSERT_NE(prefs, nullptr);
    const int one = 1;
    prefs->WritePreference("k", &one, 1);
    EXPECT_EQ(prefs->SaveRepository(), S_OK);
    EXPECT_TRUE(std::filesystem::exists(PreferenceFile(name)));
  }
  // Root still holds just its two folders, so neither the refused names nor the accepted ones
  // created anything beside them.
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"install", "user"}));
}

TEST_F(QORPreferenceTest, NoRepositoryWithoutUserFolder) {
  // A variable that is set but empty is treated like one that is not set.
  QORSetEnv("QORUserSettingPath", "");
  EXPECT_EQ(QORSysPreferenceRepository::GetPreferenceRepository("Prefs"), nullptr);
  EXPECT_EQ(QORCheckLog::Count("QORUserSettingPath is not set"), 1);
  QORSetEnv("QORUserSettingPath", user.c_str());
  // The refusal is not remembered: the same name succeeds as soon as the folder is known.
  EXPECT_NE(QORSysPreferenceRepository::GetPreferenceRepository("Prefs"), nullptr);
}

TEST_F(QORPreferenceTest, FileOfAnotherKindIsMalformedAndKeptUntilWrittenOver) {
  // A settings document saved under the preference name: the root element tells them apart.
  const std::string settingsText = Doc(R"(<Attr key="k" type="int"><Value>1</Value></Attr>)");
  WriteText(PreferenceFile("Prefs"), settingsText);
  QORSysPreferenceRepository* prefs = QORSysPreferenceRepository::GetPreferenceRepository("Prefs");
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(QORCheckLog::Count("Malformed settings file"), 1);
  // The attribute is well formed and would be valid under the other root element, but none of it
  // is taken over.
  EXPECT_EQ(prefs->IsPresent("k", "int"), 0);
  // Loading failed, yet nothing was written since, so the save leaves the foreign file as it is.
  // The write below is what allows it to be replaced.
  EXPECT_EQ(prefs->SaveRepository(), S_FALSE);
  EXPECT_EQ(ReadText(PreferenceFile("Prefs")), settingsText);
  const int two = 2;
  prefs->WritePreference("k", &two, 1);
  EXPECT_EQ(prefs->SaveRepository(), S_OK);
  EXPECT_NE(ReadText(PreferenceFile("Prefs")).find("<QORPreferences"), std::string::npos);
}
