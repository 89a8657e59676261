// Colour settings: one shared cache behind every handle, colours written back, templates Default and HighContrast, the selected template.
#include "QOR3DAppColorSettings.h"

#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Drives colour settings through one or more handles and checks three places after each step: what
// a handle returns, what the callbacks were told, and what the repositories hold. A colour goes
// from SetColor to the repository, then into the cache the handles share, and from there to the
// registered callbacks. The selected template lives in a general repository and decides which
// values a newly opened colour repository starts from. The cache lasts as long as some handle
// does, so tests that need a fresh start close their handles first. Several tests replace the
// installation or the user folder before the first handle is made.
typedef QOR3DAppColorFactory F;

class QOR3DAppColorSettingsTest : public QOR3DAppColorTest {
 protected:
  QORSysSettingRepository* Colors() { return Repository("QOR3DAppColors"); }
};

// Records what a handle's callback receives.
struct QORRolesLog {
  // One inner list of role ids per call, so a test can tell a single call with two roles from two
  // calls with one.
  std::vector<std::vector<int>> calls;
  QOR3DAppColorRolesCallback Callback() {
    // The function holds a pointer to this log, so the log must stay alive and in place for as
    // long as the callback may be called.
    return [this](const std::vector<QOR3DAppColorRole>& roles) { calls.push_back(IdsOf(roles)); };
  }
};
}  // namespace

TEST_F(QOR3DAppColorSettingsTest, ColoursAreTheAdministratorValuesUnderTheDefaultTemplate) {
  QOR3DAppColorSettings settings;
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateDefault);
  EXPECT_EQ(settings.GetSelectedTemplateName(), "Default");
  // Goes through the whole enum, so a role left out of the shipped settings shows up under its own
  // name.
  for (int v = 0; v < F::RoleCount; ++v) {
    const F::Role role = static_cast<F::Role>(v);
    SCOPED_TRACE(AttributeOf(role));
    EXPECT_EQ(settings.GetColor(Role(role)), Shipped("QOR3DAppColors", role));
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorSettingsTest, HandlesShareOneCacheAndHearEachOthersChanges) {
  QOR3DAppColorSettings first, second;
  EXPECT_EQ(first.GetClientId(), 1);
  EXPECT_EQ(second.GetClientId(), 2);
  QORRolesLog firstLog, secondLog;
  first.RegisterCallback(firstLog.Callback());
  second.RegisterCallback(secondLog.Callback());

  const QOR3DAppColorRole& role = Role(F::ViewAligned);
  first.SetColor(role, QORVidRGBA(10, 20, 30, 7));
  EXPECT_EQ(second.GetColor(role), QORVidRGBA(10, 20, 30, 255));  // alpha is always 255
  EXPECT_EQ(firstLog.calls, (std::vector<std::vector<int>>{{role.GetID()}}));
  // The handle that made the change is told as well, with the same list as the others.
  EXPECT_EQ(secondLog.calls, firstLog.calls);

  // The colour is the repository's, saved for the next process; the template becomes UserDefined.
  EXPECT_EQ(first.GetSelectedTemplate(), QOR3DAppColorTemplateUserDefined);
  EXPECT_EQ(first.GetSelectedTemplateName(), "UserDefined");
  EXPECT_EQ(StoredTemplate(), 2);
  // The stored name is empty although the handle just answered "UserDefined", so that answer does
  // not come from the stored text.
  EXPECT_EQ(StoredTemplateName(), "");
  EXPECT_EQ(Rgb(Colors(), "ViewAligned"), (std::vector<unsigned>{10, 20, 30}));
  EXPECT_EQ(Rgb(Reopened("QOR3DAppColors"), "ViewAligned"), (std::vector<unsigned>{10, 20, 30}));
  int saved = -1;
  EXPECT_EQ(Reopened("QOR3DAppColorsGeneral")->ReadAttr("SelectedTemplate", &saved, 1), 1);
  EXPECT_EQ(saved, 2);
}

TEST_F(QOR3DAppColorSettingsTest, SettingTheCachedColourChangesNothing) {
  QOR3DAppColorSettings settings;
  QORRolesLog log;
  settings.RegisterCallback(log.Callback());
  const QOR3DAppColorRole& role = Role(F::ControlsActive);
  QORVidRGBA same = settings.GetColor(role);
  // Only the alpha differs now. The cache holds 255 for it, so a comparison that included alpha
  // would take this for a change.
  same.SetAlpha(3);
  settings.SetColor(role, same);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateDefault);
  EXPECT_EQ(StoredTemplate(), 0);
  // The comparison comes before the write: no user file appears, and the template does not slip to
  // UserDefined.
  EXPECT_FALSE(std::filesystem::exists(UserFile("QOR3DAppColors")));
}

TEST_F(QOR3DAppColorSettingsTest, CallbacksAreReplacedAndDroppedPerClient) {
  QOR3DAppColorSettings settings, other;
  QORRolesLog old, replacement;
  settings.RegisterCallback(old.Callback());
  // A handle has room for one callback, so the second registration pushes out the first.
  settings.RegisterCallback(replacement.Callback());
  settings.SetColor(Role(F::ConditionOk), QORVidRGBA(1, 1, 1));
  EXPECT_TRUE(old.calls.empty());
  EXPECT_EQ(replacement.calls.size(), 1u);
  settings.UnregisterCallback();
  // The change comes from another handle, so it is announced; only the dropped callback stays
  // silent.
  other.SetColor(Role(F::ConditionOk), QORVidRGBA(2, 2, 2));
  EXPECT_EQ(replacement.calls.size(), 1u);
  // An empty function is kept but not called.
  settings.RegisterCallback(QOR3DAppColorRolesCallback());
  // Calling an empty std::function throws std::bad_function_call, so the notification has to test
  // it first.
  other.SetColor(Role(F::ConditionOk), QORVidRGBA(3, 3, 3));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorSettingsTest, ACallbackMayDestroyAnotherHandleDuringTheCall) {
  QOR3DAppColorSettings settings;
  auto victim = std::make_unique<QOR3DAppColorSettings>();
  int victimCalls = 0, calls = 0;
  victim->RegisterCallback([&](const std::vector<QOR3DAppColorRole>&) { ++victimCalls; });
  // Destroying the other handle removes a client while the clients are being called, so the
  // notification must not rely on an iterator or reference to that client.
  settings.RegisterCallback([&](const std::vector<QOR3DAppColorRole>&) {
    ++calls;
    // On the second change the pointer is already null, and reset then does nothing.
    victim.reset();
  });
  settings.SetColor(Role(F::ConditionOk), QORVidRGBA(9, 9, 9));
  EXPECT_EQ(calls, 1);
  EXPECT_LE(victimCalls, 1);  // called or not, depending on the order of the clients
  EXPECT_FALSE(victim);
  // A different colour is needed here, because setting the cached one again would call nobody.
  settings.SetColor(Role(F::ConditionOk), QORVidRGBA(8, 8, 8));
  EXPECT_EQ(calls, 2);
}

TEST_F(QOR3DAppColorSettingsTest, TheLastHandleTakesTheStoreWithItAndIdsKeepGrowing) {
  const QOR3DAppColorRole& role = Role(F::ViewAligned);
  {
    QOR3DAppColorSettings a, b;
    EXPECT_EQ(b.GetClientId(), 2);
    // Fills the cache before the values are changed underneath, otherwise the later read would
    // fetch the new ones.
    a.GetColor(role);
    // Written behind the store's back: a living cache does not read it again.
    const unsigned values[3] = {4, 5, 6};
    const int userDefined = QOR3DAppColorTemplateUserDefined;
    ASSERT_EQ(Colors()->WriteAttr("ViewAligned", values, 3), 1);
    // User values are kept when a repository is opened under UserDefined, which lets the fresh
    // handle below see 4, 5, 6.
    ASSERT_EQ(General()->WriteAttr("SelectedTemplate", &userDefined, 1), 1);
    EXPECT_NE(b.GetColor(role), QORVidRGBA(4, 5, 6));
  }
  QOR3DAppColorSettings fresh;
  // The ids 1 and 2 went to handles that are gone. The counter outlives the store, so an id is not
  // given out twice.
  EXPECT_EQ(fresh.GetClientId(), 3);
  EXPECT_EQ(fresh.GetSelectedTemplate(), QOR3DAppColorTemplateUserDefined);
  EXPECT_EQ(fresh.GetColor(role), QORVidRGBA(4, 5, 6));
}

TEST_F(QOR3DAppColorSettingsTest, LoadingDefaultColoursResetsTheRepositoriesAndReportsOnlyWhatChanged) {
  QOR3DAppColorSettings settings;
  QORRolesLog log;
  settings.SetColor(Role(F::ConditionOk), QORVidRGBA(1, 2, 3));
  settings.SetColor(Role(F::ViewAligned), QORVidRGBA(4, 5, 6));
  // Registered after the two changes, so the log starts empty and holds just what the reset
  // announces.
  settings.RegisterCallback(log.Callback());

  settings.LoadDefaultColors();
  // One call names both roles. The other roles already had their shipped values and are left out.
  EXPECT_EQ(log.calls, (std::vector<std::vector<int>>{{Role(F::ConditionOk).GetID(), Role(F::ViewAligned).GetID()}}));
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), Shipped("QOR3DAppColors", F::ViewAligned));
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateDefault);
  EXPECT_EQ(StoredTemplate(), 0);
  EXPECT_EQ(StoredTemplateName(), "");
  // The user values are gone from the file too.
  const QORVidRGBA shipped = Shipped("QOR3DAppColors", F::ViewAligned);
  EXPECT_EQ(Rgb(Reopened("QOR3DAppColors"), "ViewAligned"),
            (std::vector<unsigned>{shipped.GetRed(), shipped.GetGreen(), shipped.GetBlue()}));

  // Nothing changed: nobody is called.
  log.calls.clear();
  settings.LoadDefaultColors();
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(QOR3DAppColorSettingsTest, HighContrastColoursComeFromTheCompanionRepository) {
  QOR3DAppColorSettings settings;
  settings.GetColor(Role(F::ConditionOk));  // the roles are known before the switch
  QORRolesLog log;
  settings.RegisterCallback(log.Callback());
  settings.LoadHighContrastColors();
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateHighContrast);
  EXPECT_EQ(settings.GetSelectedTemplateName(), "HighContrast");
  EXPECT_EQ(StoredTemplate(), 1);
  std::vector<int> changed;
  for (int v = 0; v < F::RoleCount; ++v) {
    const F::Role role = static_cast<F::Role>(v);
    SCOPED_TRACE(AttributeOf(role));
    EXPECT_EQ(settings.GetColor(Role(role)), Shipped("QOR3DAppColors_HighContrast", role));
    // A role whose two shipped colours are the same does not change on the switch and must not be
    // announced. The loop runs upwards, so the expected ids are in ascending order.
    if (Shipped("QOR3DAppColors_HighContrast", role) != Shipped("QOR3DAppColors", role)) changed.push_back(Role(role).GetID());
  }
  // The whole switch makes a single call.
  EXPECT_EQ(log.calls, (std::vector<std::vector<int>>{changed}));

  // Back to the default: the same roles change back.
  log.calls.clear();
  settings.LoadDefaultColors();
  EXPECT_EQ(log.calls, (std::vector<std::vector<int>>{changed}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorSettingsTest, WithoutCompanionHighContrastOnlyResetsTheRepository) {
  UseInstallation();
  WriteColorMetadata("QOR3DAppColors", {"ViewAligned"});
  // The 0 here is what counts: the companion's file is written below, yet its 255, 255, 255 must
  // not be used.
  WriteAdminSettings("QOR3DAppColors", IntAttr("HighContrastRepositoryExists", 0) + ColorAttr("ViewAligned", 50, 60, 70));
  WriteAdminSettings("QOR3DAppColors_HighContrast", ColorAttr("ViewAligned", 255, 255, 255));
  QOR3DAppColorSettings settings;
  settings.SetColor(Role(F::ViewAligned), QORVidRGBA(1, 1, 1));
  settings.LoadHighContrastColors();
  // The user's 1, 1, 1 is dropped and the administrator's 50, 60, 70 returns. The selected
  // template still becomes HighContrast.
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), QORVidRGBA(50, 60, 70, 255));
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateHighContrast);
}

TEST_F(QOR3DAppColorSettingsTest, ATemplateWrittenByAnotherPartyIsAppliedWhenAnnounced) {
  QOR3DAppColorSettings settings;
  settings.GetColor(Role(F::ViewAligned));
  QORRolesLog log;
  settings.RegisterCallback(log.Callback());
  const int highContrast = QOR3DAppColorTemplateHighContrast;
  // Writes to the repository directly, past the settings, as another part of the program could.
  ASSERT_EQ(General()->WriteAttr("SelectedTemplate", &highContrast, 1), 1);
  EXPECT_TRUE(log.calls.empty());  // a write alone announces nothing
  General()->Commit();
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateHighContrast);
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), Shipped("QOR3DAppColors_HighContrast", F::ViewAligned));
  // The colours that changed with the template arrive in one call.
  EXPECT_EQ(log.calls.size(), 1u);
  // The same value announced again changes nothing.
  General()->Commit(1);
  EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(QOR3DAppColorSettingsTest, TheSelectedTemplateIsReadAtStartAndItsNameCorrected) {
  UseInstallation();
  // The number and the name disagree on purpose. The number wins, and the name is rewritten to
  // match it.
  WriteAdminSettings("QOR3DAppColorsGeneral", IntAttr("SelectedTemplate", 1) +
                                                  "<Attr key=\"SelectedTemplateName\" type=\"string\"><Value>x</Value></Attr>\n");
  QOR3DAppColorSettings settings;
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateHighContrast);
  // Making the handle was enough to correct the stored name; no colour had been asked for yet.
  EXPECT_EQ(StoredTemplateName(), "HighContrast");
  // Opened under HighContrast, the colour repository takes its companion's values.
  EXPECT_EQ(settings.GetColor(Role(F::ConditionOk)), Shipped("QOR3DAppColors_HighContrast", F::ConditionOk));
}

TEST_F(QOR3DAppColorSettingsTest, UserValuesAreKeptUnderTheUserDefinedTemplate) {
  UseInstallation();
  WriteAdminSettings("QOR3DAppColorsGeneral", IntAttr("SelectedTemplate", 2) +
                                                  "<Attr key=\"SelectedTemplateName\" type=\"string\"><Value>UserDefined</Value></Attr>\n");
  // The user file holds one colour only, so ConditionOk has to fall back to the administrator's
  // value.
  WriteText(UserFile("QOR3DAppColors"), "<QORSettings version=\"1\">" + ColorAttr("ViewAligned", 7, 8, 9) + "</QORSettings>");
  QOR3DAppColorSettings settings;
  EXPECT_EQ(settings.GetSelectedTemplateName(), "UserDefined");
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), QORVidRGBA(7, 8, 9, 255));
  EXPECT_EQ(settings.GetColor(Role(F::ConditionOk)), Shipped("QOR3DAppColors", F::ConditionOk));
}

TEST_F(QOR3DAppColorSettingsTest, AColourThatCannotBeWrittenIsNeitherCachedNorAnnounced) {
  UseInstallation();
  // A colour whose attribute name is empty: the registry takes it, the repository refuses the key.
  WriteMetadata("QOR3DAppBlankColors", R"(<st:attribute Name=""><st:uint size="3"/></st:attribute>)");
  // A colour repository whose name the settings refuse: it never opens.
  WriteColorMetadata("QOR3DApp..Colors", {"ViewAligned"});
  // Both roles must exist in the registry, so that what fails later is the storing and not the
  // lookup.
  const QOR3DAppColorRole* blank = QOR3DAppColorRoleRegistry::FindRole("QOR3DAppBlankColors", "");
  const QOR3DAppColorRole* unopened = QOR3DAppColorRoleRegistry::FindRole("QOR3DApp..Colors", "ViewAligned");
  ASSERT_TRUE(blank && unopened);

  QOR3DAppColorSettings settings;
  QORRolesLog log;
  settings.RegisterCallback(log.Callback());
  for (const QOR3DAppColorRole* role : {blank, unopened}) {
    SCOPED_TRACE(role->GetSettingsRepositoryName().str());
    // Whatever can be read for such a role is the yardstick; the test does not fix its value.
    const QORVidRGBA before = settings.GetColor(*role);
    settings.SetColor(*role, QORVidRGBA(11, 22, 33));
    // The write has to succeed before the cache, the template and the callbacks are touched.
    // Otherwise the handles would show a colour that the repository does not hold.
    EXPECT_EQ(settings.GetColor(*role), before);
  }
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateDefault);
  EXPECT_EQ(StoredTemplate(), 0);
  // Other roles are stored as ever.
  settings.SetColor(Role(F::ViewAligned), QORVidRGBA(11, 22, 33));
  // Shows that the log was silent above because of the failed writes, not because the callback was
  // never connected.
  EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(QOR3DAppColorSettingsTest, WithoutGeneralRepositoryColoursStillWork) {
  QORSetEnv("QORUserSettingPath", nullptr);
  QORSysSettingRepository::ForgetAll();
  QOR3DAppColorSettings settings;
  EXPECT_GE(QORCheckLog::Count("_pGeneralSettingRepository"), 1);
  // -1 stands apart from the stored values 0, 1 and 2, so code that switches on the template has
  // to expect it.
  EXPECT_EQ(settings.GetSelectedTemplate(), -1);
  // No repository can be opened either: colours read as the cache's default value.
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), QORVidRGBA());
  settings.LoadDefaultColors();
  // The selection is kept in memory too, so it takes effect even with no repository to store it
  // in.
  EXPECT_EQ(settings.GetSelectedTemplate(), QOR3DAppColorTemplateDefault);
}

TEST_F(QOR3DAppColorSettingsTest, WithoutUserFolderEachRepositoryReportsItOnceHoweverOftenColoursAreUsed) {
  QORSetEnv("QORUserSettingPath", nullptr);
  QORSysSettingRepository::ForgetAll();
  {
    QOR3DAppColorSettings settings;
    // Three rounds of three reads and one write make twelve uses, yet the failure to open must be
    // remembered after the first.
    for (int round = 0; round < 3; ++round) {
      for (F::Role role : {F::ViewAligned, F::ControlsActive, F::ConditionOk}) settings.GetColor(Role(role));
      settings.SetColor(Role(F::ViewAligned), QORVidRGBA(1, 2, 3));
    }
  }
  std::vector<std::string> reported;
  // Keeps the reports about the missing folder and leaves out the one about the general
  // repository, which is counted separately below.
  for (const QORCheckReport& r : QORCheckLog::Reports())
    if (r.message == "QORUserSettingPath is not set") reported.push_back(r.detail);
  // The general repository comes first because making the handle needs it; the colour repository
  // follows with the first colour.
  EXPECT_EQ(reported, (std::vector<std::string>{"QOR3DAppColorsGeneral", "QOR3DAppColors"}));
  EXPECT_EQ(QORCheckLog::Count(), 3) << "the missing general repository is the service's own report";

  // The folder appears: the next store finds the repositories.
  QORSetEnv("QORUserSettingPath", user.c_str());
  QORCheckLog::Clear();
  // The earlier handle ended with its block and took the remembered failures with it, so this one
  // tries to open the repositories again.
  QOR3DAppColorSettings settings;
  EXPECT_EQ(settings.GetColor(Role(F::ViewAligned)), Shipped("QOR3DAppColors", F::ViewAligned));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
