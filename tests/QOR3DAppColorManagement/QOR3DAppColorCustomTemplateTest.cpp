// Custom colour templates: names and their files, listing, saving, loading, and what a template file may not make the service do.
#include "QOR3DAppColorSettings.h"

#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorTestSupport.h"
#include "QORSysPreferenceRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits.h>
#include <string>
#include <vector>

namespace {
typedef QOR3DAppColorFactory F;

// Adds template-specific helpers to the shared colour fixture, which supplies the session's user
// folder as user. The tests compare three views of a template: its file on disk, the name the
// settings list for it, and the repository opened under the file's base name.
class QOR3DAppColorCustomTemplateTest : public QOR3DAppColorTest {
 protected:
  // The name goes into the file name unescaped, so "Night" gives
  // QOR3DAppColors_Night.QORPreferences directly in the user folder. Tests that probe odd names
  // rely on this plain joining.
  std::filesystem::path TemplateFile(const std::string& name) const {
    return user / ("QOR3DAppColors_" + name + ".QORPreferences");
  }
  // A template file written by hand: body holds its Attr elements.
  void WriteTemplate(const std::string& name, const std::string& body) const {
    // The body is pasted between the root tags as it stands, so it must be well-formed elements.
    // Because no settings object is involved, a test can plant entries that SaveAsCustomTemplate
    // would not write.
    WriteText(TemplateFile(name), "<?xml version=\"1.0\"?>\n<QORPreferences version=\"1\">\n" + body + "</QORPreferences>\n");
  }
  // Builds the companion entry that says which repository a colour belongs to. The key is the full
  // colour key, index included: "0_ViewAligned" becomes "repo0_ViewAligned".
  static std::string RepoAttr(const std::string& key, const std::string& repository) {
    return "<Attr key=\"repo" + key + "\" type=\"string\"><Value>" + repository + "</Value></Attr>\n";
  }
  // Every file and folder under the session's user folder.
  std::vector<std::string> FilesUnderUser() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(user)) files.push_back(entry.path().string());
    // Directory iteration has no defined order, so the paths are sorted to let two snapshots be
    // compared as vectors.
    std::sort(files.begin(), files.end());
    return files;
  }
  static std::vector<std::string> Keys(QORSysPreferenceRepository* preferences) {
    std::vector<std::string> keys;
    QORString key, type;
    int count = 0;
    // The first argument is 1 to start the walk and 0 to continue it; -1 ends it. Key and type are
    // overwritten on each step, so the key is copied out before the next call.
    for (int r = preferences->NextAttribute(1, key, type, count); r != -1; r = preferences->NextAttribute(0, key, type, count))
      keys.push_back(key.str());
    return keys;
  }
  // Sorted so that comparisons do not depend on the order in which the templates are listed.
  static std::vector<std::string> Names(const std::vector<QORUnicodeString>& names) {
    std::vector<std::string> out;
    for (const QORUnicodeString& n : names) out.push_back(n.str());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Records notifications by call: each inner vector holds the role IDs of one callback. The size of
// calls therefore tells how often listeners were called, separately from which roles changed.
struct QORRolesLog {
  std::vector<std::vector<int>> calls;
  QOR3DAppColorRolesCallback Callback() {
    // The lambda keeps the address of this log, so the log must not be moved, and must stay alive
    // for as long as the callback can still be called.
    return [this](const std::vector<QOR3DAppColorRole>& roles) { calls.push_back(IdsOf(roles)); };
  }
};
}  // namespace

TEST_F(QOR3DAppColorCustomTemplateTest, ReservedAndUnsafeNamesAreRefusedBeforeAnyFileIsTouched) {
  QOR3DAppColorSettings settings;
  // A colour is read before the snapshot so that any file this first use creates is already
  // counted and cannot be mistaken for one left by a refused name.
  settings.GetColor(Role(F::ViewAligned));
  const std::vector<std::string> before = FilesUnderUser();
  // The file name a template of name would have holds at most a folder entry's longest name.
  const size_t longest = NAME_MAX - std::strlen("QOR3DAppColors_.QORPreferences");
  // With a NAME_MAX of 255, the prefix and extension take 15 characters each, so longest is 225
  // and the last entry, at 226, would need a file name of 256. "Night.QORPreferences" is refused
  // because listing cuts a name at the extension and would show it as "Night".
  const std::string refused[] = {"Default", "HighContrast", "UserDefined", "../Night", "a/b", "a\\b", "..", "a..b",
                                 "Tab\tName", "\x01", "New\nLine", "Del\x7f",
                                 // Names whose file could not be listed as the same name again.
                                 "", "Bad\xff\xfe", "Overlong\xc0\xaf", "Night.QORPreferences",
                                 "Night.QORPreferences.old", std::string(longest + 1, 'n')};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(settings.SaveAsCustomTemplate(name.c_str()), E_FAIL);
    EXPECT_EQ(settings.LoadCustomTemplate(name.c_str()), E_FAIL);
  }
  // One comparison after the whole loop is enough: a file or folder left behind by any refused
  // save or load would make the lists differ.
  EXPECT_EQ(FilesUnderUser(), before);
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateDefault);
  EXPECT_EQ(QORCheckLog::Count(), 0);  // refused quietly, before the platform could object

  // Case matters: "default" is a name like any other; so are these, right beside the refused ones.
  const std::string accepted[] = {"default", "Nuit d'été", "Ends with a dot.", "QORPreferences",
                                  std::string(longest, 'n')};
  // The ".." rule applies to the name alone: "Ends with a dot." is accepted although its file name
  // contains "..QORPreferences". "QORPreferences" without a leading dot is not taken for the
  // extension, and the 225-character name fills the file name limit exactly.
  for (const std::string& name : accepted) {
    SCOPED_TRACE(name);
    // S_OK is expected on every pass because each name differs from the one selected before it.
    // Saving under the name already selected returns 1 instead.
    EXPECT_EQ(settings.SaveAsCustomTemplate(name.c_str()), S_OK);
    EXPECT_TRUE(std::filesystem::exists(TemplateFile(name)));
    const std::vector<QORUnicodeString> listed = settings.GetAvailableCustomTemplates();
    EXPECT_NE(std::find(listed.begin(), listed.end(), QORUnicodeString(name.c_str())), listed.end()) << "listed";
    EXPECT_EQ(settings.LoadCustomTemplate(name.c_str()), S_OK) << "loaded";
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomTemplateTest, TemplatesAreListedFromTheirFileNames) {
  // The name is what the listing should show for the file; it is read only where listed is true.
  struct Row {
    const char* file;
    bool listed;
    const char* name;
  };
  // The name is what stands between the prefix and the first ".QORPreferences", whatever follows,
  // so the .bak file is listed as "Old". The prefix is matched with its case. The empty name is
  // listed even though it can be neither saved nor loaded.
  const Row rows[] = {
      {"QOR3DAppColors_Night.QORPreferences", true, "Night"},
      {"QOR3DAppColors_.QORPreferences", true, ""},
      {"QOR3DAppColors_Two words.QORPreferences", true, "Two words"},
      {"QOR3DAppColors_Old.QORPreferences.bak", true, "Old"},
      {"Other_Night.QORPreferences", false, ""},
      {"QOR3DAppColors_Day.QORSettings", false, ""},
      {"qor3dappcolors_Low.QORPreferences", false, ""},
      {"QOR3DAppColors_a..b.QORPreferences", false, ""},
      {"QOR3DAppColors_\x01.QORPreferences", false, ""},
  };
  std::vector<std::string> expected;
  for (const Row& row : rows) {
    // The files are left empty on purpose: listing must go by file names alone and not depend on
    // readable content.
    WriteText(user / row.file, "");
    if (row.listed) expected.push_back(row.name);
  }
  std::sort(expected.begin(), expected.end());
  QOR3DAppColorSettings settings;
  EXPECT_EQ(Names(settings.GetAvailableCustomTemplates()), expected);

  // The same settings object has already listed the old folder, so this also shows that the folder
  // is looked up again on each call. A folder that does not exist gives an empty list rather than
  // an error.
  QORSetEnv("QORUserSettingPath", (user / "missing").c_str());
  EXPECT_TRUE(settings.GetAvailableCustomTemplates().empty());
}

TEST_F(QOR3DAppColorCustomTemplateTest, SavingWritesEveryRoleAndSelectsTheTemplate) {
  QOR3DAppColorSettings settings;
  // The edit makes one role differ from its shipped colour, so the file comparison below cannot
  // pass merely because defaults were written.
  settings.SetColor(Role(F::ViewAligned), QORVidRGBA(1, 2, 3));
  EXPECT_EQ(settings.SaveAsCustomTemplate("Night"), S_OK);
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateUserDefined);
  EXPECT_EQ(settings.GetSelectedTemplateName(), "Night");
  EXPECT_EQ(StoredTemplate(), 2);
  EXPECT_EQ(StoredTemplateName(), "Night");
  EXPECT_EQ(Names(settings.GetAvailableCustomTemplates()), (std::vector<std::string>{"Night"}));

  QORSysPreferenceRepository* night = QORSysPreferenceRepository::GetPreferenceRepository("QOR3DAppColors_Night");
  ASSERT_NE(night, nullptr);
  const std::vector<std::string> keys = Keys(night);
  // Each role takes two attributes, the colour under "0_" plus its name and the repository under
  // "repo0_" plus its name. An exact count also rules out stray entries.
  EXPECT_EQ(keys.size(), 2u * F::RoleCount);
  for (int v = 0; v < F::RoleCount; ++v) {
    const F::Role role = static_cast<F::Role>(v);
    SCOPED_TRACE(AttributeOf(role));
    // The index is 0 throughout because only one repository is involved and no attribute name
    // occurs twice in it.
    const std::string key = std::string("0_") + AttributeOf(role);
    const QORVidRGBA colour = settings.GetColor(Role(role));
    EXPECT_EQ(Rgb(night, key.c_str()), (std::vector<unsigned>{colour.GetRed(), colour.GetGreen(), colour.GetBlue()}));
    QORUnicodeString repository;
    EXPECT_EQ(night->ReadPreference(("repo" + key).c_str(), &repository, 1), 1);
    EXPECT_EQ(repository, "QOR3DAppColors");
  }

  // Saving again rewrites the same keys; unchanged selection: status 1.
  settings.SetColor(Role(F::ViewAligned), QORVidRGBA(4, 5, 6));
  EXPECT_EQ(settings.SaveAsCustomTemplate("Night"), S_OK);  // the colour change had selected UserDefined
  EXPECT_EQ(Keys(night), keys);
  EXPECT_EQ(Rgb(night, "0_ViewAligned"), (std::vector<unsigned>{4, 5, 6}));
  // Nothing has changed the selection since the save before, so the result is 1, where a save that
  // also changes the selection gives S_OK. Both are successes.
  EXPECT_EQ(settings.SaveAsCustomTemplate("Night"), 1);
  // What the next process reads.
  QORSysSettingRepository::ForgetAll();
  // The repository is fetched again instead of being read through night, so the values must come
  // from what was saved and not from the copy in memory.
  EXPECT_EQ(Rgb(QORSysPreferenceRepository::GetPreferenceRepository("QOR3DAppColors_Night"), "0_ViewAligned"),
            (std::vector<unsigned>{4, 5, 6}));
}

TEST_F(QOR3DAppColorCustomTemplateTest, RolesOfTwoRepositoriesSharingAnAttributeNameTakeTwoIndices) {
  UseInstallation();
  // The second repository declares a role with the same attribute name as one of the library's
  // own, which makes a plain attribute name ambiguous inside a single template file.
  WriteColorMetadata("QOR3DAppMoreColors", {"ViewAligned"});
  WriteAdminSettings("QOR3DAppMoreColors", ColorAttr("ViewAligned", 7, 7, 7));
  QOR3DAppColorSettings settings;
  const QOR3DAppColorRole& ours = Role(F::ViewAligned);
  const QOR3DAppColorRole* theirs = QOR3DAppColorRoleRegistry::FindRole("QOR3DAppMoreColors", "ViewAligned");
  ASSERT_NE(theirs, nullptr);
  ASSERT_EQ(settings.SaveAsCustomTemplate("Both"), S_OK);
  ASSERT_EQ(settings.SaveAsCustomTemplate("Both"), 1);  // twice: still one entry per role
  QORSysPreferenceRepository* both = QORSysPreferenceRepository::GetPreferenceRepository("QOR3DAppColors_Both");
  QORUnicodeString repository;
  both->ReadPreference("repo0_ViewAligned", &repository, 1);
  EXPECT_EQ(repository, "QOR3DAppColors");
  both->ReadPreference("repo1_ViewAligned", &repository, 1);
  EXPECT_EQ(repository, "QOR3DAppMoreColors");
  EXPECT_EQ(Rgb(both, "1_ViewAligned"), (std::vector<unsigned>{7, 7, 7}));
  // An index 2 would mean that the second save had added entries beside those of the first instead
  // of writing over them.
  EXPECT_EQ(both->IsPresent("2_ViewAligned", "unsigned int"), 0);

  // Loading puts each back into its own repository.
  settings.SetColor(ours, QORVidRGBA(1, 1, 1));
  settings.SetColor(*theirs, QORVidRGBA(2, 2, 2));
  QORRolesLog log;
  settings.RegisterCallback(log.Callback());
  EXPECT_EQ(settings.LoadCustomTemplate("Both"), S_OK);
  EXPECT_EQ(settings.GetColor(*theirs), QORVidRGBA(7, 7, 7, 255));
  EXPECT_EQ(settings.GetColor(ours), Shipped("QOR3DAppColors", F::ViewAligned));
  // One load gives one notification carrying all changed roles, even when they live in different
  // repositories.
  ASSERT_EQ(log.calls.size(), 1u);
  std::vector<int> ids = log.calls[0];
  std::sort(ids.begin(), ids.end());
  // Only the received IDs are sorted, so this expected list also relies on our role having a lower
  // ID than theirs.
  EXPECT_EQ(ids, (std::vector<int>{ours.GetID(), theirs->GetID()}));
}

TEST_F(QOR3DAppColorCustomTemplateTest, LoadingAppliesTheColoursSavesThemAndSelectsTheTemplate) {
  QOR3DAppColorSettings settings;
  settings.SetColor(Role(F::ViewAligned), QORVidRGBA(1, 2, 3));
  settings.SetColor(Role(F::ConditionOk), QORVidRGBA(4, 5, 6));
  ASSERT_EQ(settings.SaveAsCustomTemplate("Mine"), S_OK);
  // Going back to the defaults leaves just two roles that differ from the template. The file holds
  // every role, yet the callback below may name only the two whose colour really changes.
  settings.LoadDefaultColors();
  QORRolesLog log;
  settings.RegisterCallback(log.Callback());

  EXPECT_EQ(settings.LoadCustomTemplate("Mine"), S_OK);
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), QORVidRGBA(1, 2, 3, 255));
  EXPECT_EQ(settings.GetColor(Role(F::ConditionOk)), QORVidRGBA(4, 5, 6, 255));
  ASSERT_EQ(log.calls.size(), 1u);
  std::vector<int> ids = log.calls[0];
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{Role(F::ConditionOk).GetID(), Role(F::ViewAligned).GetID()}));
  EXPECT_EQ(settings.GetSelectedTemplateName(), "Mine");
  EXPECT_EQ(StoredTemplate(), 2);
  EXPECT_EQ(StoredTemplateName(), "Mine");
  // Read from a reopened repository, which shows that loading a template also saves the colours
  // and does not merely change them in memory.
  EXPECT_EQ(Rgb(Reopened("QOR3DAppColors"), "ViewAligned"), (std::vector<unsigned>{1, 2, 3}));

  // The same colours again: written and saved (0), nobody called.
  log.calls.clear();
  EXPECT_EQ(settings.LoadCustomTemplate("Mine"), S_OK);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomTemplateTest, ATemplateNotListedIsRefused) {
  QOR3DAppColorSettings settings;
  EXPECT_EQ(settings.LoadCustomTemplate("Nowhere"), E_FAIL);
  // Asking for a missing template must not create its file, or the name would be listed from then
  // on.
  EXPECT_FALSE(std::filesystem::exists(TemplateFile("Nowhere")));
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateDefault);
}

TEST_F(QOR3DAppColorCustomTemplateTest, KeysThatDoNotFollowTheLayoutAreSkipped) {
  // Apart from the unknown name, each faulty entry names a real role, so applying it by mistake
  // would show as a changed colour. The 256 entry is skipped whole, not clamped to 255 or cut down
  // to 0.
  WriteTemplate("Odd",
                // the one good entry
                ColorAttr("0_ViewAligned", 10, 20, 30) + RepoAttr("0_ViewAligned", "QOR3DAppColors") +
                // no underscore
                ColorAttr("ConditionOk", 1, 1, 1) + RepoAttr("ConditionOk", "QOR3DAppColors") +
                // no repository entry
                ColorAttr("0_ConditionFailed", 1, 1, 1) +
                // an empty repository name
                ColorAttr("0_ConditionUndefined", 1, 1, 1) + RepoAttr("0_ConditionUndefined", "") +
                // not a role
                ColorAttr("0_NoSuchColour", 1, 1, 1) + RepoAttr("0_NoSuchColour", "QOR3DAppColors") +
                // two values only
                "<Attr key=\"0_ControlsActive\" type=\"unsigned int\"><Value>1</Value><Value>1</Value></Attr>\n" +
                RepoAttr("0_ControlsActive", "QOR3DAppColors") +
                // another type
                "<Attr key=\"0_ControlsDefault\" type=\"int\"><Value>1</Value><Value>1</Value><Value>1</Value></Attr>\n" +
                RepoAttr("0_ControlsDefault", "QOR3DAppColors") +
                // a channel past 255
                ColorAttr("0_ControlsHighlight", 256, 128, 0) + RepoAttr("0_ControlsHighlight", "QOR3DAppColors"));
  QOR3DAppColorSettings settings;
  std::vector<QORVidRGBA> before;
  // Taken before the load, as the reference for every role that the template must leave alone.
  for (int v = 0; v < F::RoleCount; ++v) before.push_back(settings.GetColor(Role(static_cast<F::Role>(v))));
  QORRolesLog log;
  settings.RegisterCallback(log.Callback());
  EXPECT_EQ(settings.LoadCustomTemplate("Odd"), S_OK);
  // Exactly one call with exactly one role: a skipped entry neither fails the load nor appears in
  // the notification.
  EXPECT_EQ(log.calls, (std::vector<std::vector<int>>{{Role(F::ViewAligned).GetID()}}));
  for (int v = 0; v < F::RoleCount; ++v) {
    const F::Role role = static_cast<F::Role>(v);
    if (role == F::ViewAligned) continue;
    EXPECT_EQ(settings.GetColor(Role(role)), before[v]) << AttributeOf(role);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomTemplateTest, ATemplateNamingANewColourRepositoryLoadsItsRolesFirst) {
  UseInstallation();
  WriteColorMetadata("QOR3DAppLateColors", {"Late"});
  WriteTemplate("Late", ColorAttr("0_Late", 9, 8, 7) + RepoAttr("0_Late", "QOR3DAppLateColors"));
  QOR3DAppColorSettings settings;
  // Guards the premise: constructing the settings has not loaded the new repository, so it is the
  // load below that has to bring in its roles before the colour can be matched to one.
  EXPECT_EQ(QOR3DAppColorRoleRegistry::GetLoadedRepositories().count("QOR3DAppLateColors"), 0u);
  EXPECT_EQ(settings.LoadCustomTemplate("Late"), S_OK);
  const QOR3DAppColorRole* late = QOR3DAppColorRoleRegistry::FindRole("QOR3DAppLateColors", "Late");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(settings.GetColor(*late), QORVidRGBA(9, 8, 7, 255));
  EXPECT_EQ(Rgb(Repository("QOR3DAppLateColors"), "Late"), (std::vector<unsigned>{9, 8, 7}));
}

TEST_F(QOR3DAppColorCustomTemplateTest, ATemplateCannotReachRepositoriesThatAreNotColourRepositories) {
  UseInstallation();
  // The navigation settings have no metadata; this one has metadata without colours.
  WriteMetadata("QOR3DAppPlainSettings", R"(<st:attribute Name="Size"><st:uint size="1"/></st:attribute>
                                            <st:attribute Name="Tint"><st:uint size="4"/></st:attribute>)");
  QORSysSettingRepository* navigation = Repository("QOR3DAppVNavSettings");
  QORSysSettingRepository* plain = Repository("QOR3DAppPlainSettings");
  const unsigned tint[3] = {1, 2, 3};
  const int robotSize = 30;
  // The values are written directly into the repositories beforehand, so any change the template
  // or a later reset makes to them can be seen.
  ASSERT_EQ(navigation->WriteAttr("RobotSize", &robotSize, 1), 1);
  ASSERT_EQ(plain->WriteAttr("Tint", tint, 3), 1);
  // The first three entries are well formed and differ from the good one only in the repository
  // they name: one without metadata, one whose metadata has no colours, and one that is a path.
  // The last entry shows that the rest of the file is still applied.
  WriteTemplate("Sneaky", ColorAttr("0_RobotSize", 99, 99, 99) + RepoAttr("0_RobotSize", "QOR3DAppVNavSettings") +
                              ColorAttr("0_Tint", 99, 99, 99) + RepoAttr("0_Tint", "QOR3DAppPlainSettings") +
                              ColorAttr("0_X", 99, 99, 99) + RepoAttr("0_X", "../QOR3DAppColors") +
                              ColorAttr("0_ViewAligned", 99, 99, 99) + RepoAttr("0_ViewAligned", "QOR3DAppColors"));
  QOR3DAppColorSettings settings;
  EXPECT_EQ(settings.LoadCustomTemplate("Sneaky"), S_OK);  // the one colour entry applies
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), QORVidRGBA(99, 99, 99, 255));
  // Starts at 0 so that a read which leaves the variable untouched cannot pass for the stored 30.
  int size = 0;
  EXPECT_EQ(navigation->ReadAttr("RobotSize", &size, 1), 1);
  EXPECT_EQ(size, 30);
  EXPECT_EQ(Rgb(plain, "Tint"), (std::vector<unsigned>{1, 2, 3}));
  // Only repositories with metadata in the installation were tried, and no other name.
  const std::set<QORString>& loaded = QOR3DAppColorRoleRegistry::GetLoadedRepositories();
  // No claim is made about QOR3DAppPlainSettings here: it has metadata, so it may be tried. Its
  // Tint value, checked above, is what must not change.
  EXPECT_EQ(loaded.count("QOR3DAppVNavSettings"), 0u);
  EXPECT_EQ(loaded.count("../QOR3DAppColors"), 0u);

  // The default template rewrites colour repositories only: the navigation and the plain
  // settings keep the user's values.
  settings.LoadDefaultColors();
  size = 0;
  EXPECT_EQ(navigation->ReadAttr("RobotSize", &size, 1), 1);
  EXPECT_EQ(size, 30);
  EXPECT_EQ(Rgb(plain, "Tint"), (std::vector<unsigned>{1, 2, 3}));
  settings.LoadHighContrastColors();
  EXPECT_EQ(Rgb(plain, "Tint"), (std::vector<unsigned>{1, 2, 3}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorCustomTemplateTest, AnEmptyTemplateNameAtStartKeepsTheUsersOwnColours) {
  // A template of the empty name, as a save of that name used to leave it.
  WriteTemplate("", ColorAttr("0_ViewAligned", 90, 90, 90) + RepoAttr("0_ViewAligned", "QOR3DAppColors"));
  {
    // The inner scope ends this settings object before the next is made, so the later ones have to
    // start from what was stored. Editing a colour selects UserDefined with no name, the state the
    // two assertions below confirm.
    QOR3DAppColorSettings editing;
    editing.SetColor(Role(F::ViewAligned), QORVidRGBA(12, 34, 56));
  }
  ASSERT_EQ(StoredTemplate(), 2);
  ASSERT_EQ(StoredTemplateName(), "");
  // Two starts, because the first could itself store something that the second then picks up. The
  // planted template holds 90, 90, 90, so loading it by its empty name would replace the 12, 34,
  // 56 at once.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    QOR3DAppColorSettings settings;
    EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), QORVidRGBA(12, 34, 56, 255));
    EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateUserDefined);
  }
  EXPECT_EQ(Rgb(Reopened("QOR3DAppColors"), "ViewAligned"), (std::vector<unsigned>{12, 34, 56}));
}

TEST_F(QOR3DAppColorCustomTemplateTest, TheCustomTemplateSelectedAtStartIsLoaded) {
  // Held by pointer so that it can be deleted before the repository is changed behind its back; it
  // must be gone before the second settings object starts.
  QOR3DAppColorSettings* first = new QOR3DAppColorSettings();
  first->SetColor(Role(F::ViewAligned), QORVidRGBA(12, 34, 56));
  ASSERT_EQ(first->SaveAsCustomTemplate("Start"), S_OK);
  delete first;
  // Another party changes the colour repository; the next store loads the selected template.
  const unsigned other[3] = {0, 0, 0};
  Repository("QOR3DAppColors")->WriteAttr("ViewAligned", other, 3);
  // The selected template is applied on construction: the black written just above gives way to
  // the template's 12, 34, 56 without any call to load it.
  QOR3DAppColorSettings settings;
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateUserDefined);
  EXPECT_EQ(settings.GetSelectedTemplateName(), "Start");
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), QORVidRGBA(12, 34, 56, 255));
}
