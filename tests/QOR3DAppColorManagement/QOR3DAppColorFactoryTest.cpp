// The colour factory: the 40 roles of "QOR3DAppColors" by value, ids from the metadata, and what it gives for a role it cannot find.
#include "QOR3DAppColorFactory.h"

#include "QOR3DAppColorManager.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorSettings.h"
#include "QOR3DAppColorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
typedef QOR3DAppColorFactory F;
typedef QOR3DAppColorRoleRegistry R;

class QOR3DAppColorFactoryTest : public QOR3DAppColorTest {};

std::vector<std::string> AllAttributes() {
  std::vector<std::string> names;
  for (int v = 0; v < F::RoleCount; ++v) names.push_back(AttributeOf(static_cast<F::Role>(v)));
  return names;
}
}  // namespace

TEST_F(QOR3DAppColorFactoryTest, EveryValueGivesItsOwnSharedRoleOfTheShippedRepository) {
  EXPECT_TRUE(R::GetLoadedRepositories().empty());
  for (int v = 0; v < F::RoleCount; ++v) {
    const F::Role value = static_cast<F::Role>(v);
    SCOPED_TRACE(AttributeOf(value));
    const QOR3DAppColorRole& role = F::GetRole(value);
    EXPECT_EQ(&role, &F::GetRole(value));
    EXPECT_EQ(role.GetAttributeName(), AttributeOf(value));
    EXPECT_EQ(role.GetSettingsRepositoryName(), "QOR3DAppColors");
    // The shipped metadata lists the roles in value order, and it is the first repository loaded.
    EXPECT_EQ(role.GetID(), v);
  }
  EXPECT_EQ(R::GetLoadedRepositories(), (std::set<QORString>{"QOR3DAppColors"}));
  EXPECT_EQ(R::GetRoleCount(), F::RoleCount);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorFactoryTest, NamedValuesMatchTheirTable) {
  EXPECT_EQ(F::ViewAligned, 8);
  EXPECT_EQ(F::ManipulatorDefault, 17);
  EXPECT_EQ(F::UVDirectionBackground, 39);
  const QOR3DAppColorRole& viewAligned = F::GetRole(F::ViewAligned);
  EXPECT_EQ(&viewAligned, &F::GetRole(F::ViewAligned));
  EXPECT_EQ(viewAligned.GetAttributeName(), "ViewAligned");
  EXPECT_EQ(viewAligned.GetSettingsRepositoryName(), "QOR3DAppColors");
}

TEST_F(QOR3DAppColorFactoryTest, IdsFollowTheMetadataNotTheEnumeration) {
  UseInstallation();
  // Another repository loaded first, then the 40 roles in reverse order.
  WriteColorMetadata("QOR3DAppOtherColors", {"X", "Y"});
  std::vector<std::string> reversed = AllAttributes();
  std::reverse(reversed.begin(), reversed.end());
  WriteColorMetadata("QOR3DAppColors", reversed);
  ASSERT_EQ(R::LoadRepositoryMetadata("QOR3DAppOtherColors"), S_OK);
  EXPECT_EQ(F::GetRole(F::UVDirectionBackground).GetID(), 2);
  EXPECT_EQ(F::GetRole(F::ConditionOk).GetID(), 41);
  EXPECT_EQ(F::GetRole(F::ViewAligned).GetID(), 2 + 39 - 8);
}

TEST_F(QOR3DAppColorFactoryTest, TheMetadataIsReadOnceForAllValues) {
  UseInstallation();
  WriteColorMetadata("QOR3DAppColors", AllAttributes());
  ASSERT_EQ(F::GetRole(F::ConditionOk).GetID(), 0);
  // A file changed afterwards is not read again: later values still come from the first reading.
  WriteColorMetadata("QOR3DAppColors", {"ConditionOk"});
  EXPECT_EQ(F::GetRole(F::UVDirectionBackground).GetID(), 39);
  EXPECT_EQ(R::GetRoleCount(), F::RoleCount);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorFactoryTest, ARoleThatCannotBeFoundIsReportedEachTimeAndNeverAReferenceToNothing) {
  UseInstallation();
  WriteColorMetadata("QOR3DAppColors", {"ConditionOk", "ViewAligned"});
  const QOR3DAppColorRole& missing = F::GetRole(F::ManipulatorDefault);
  EXPECT_EQ(missing.GetID(), R::UnregisteredRoleId);
  EXPECT_EQ(missing.GetAttributeName(), "ManipulatorDefault");
  EXPECT_EQ(missing.GetSettingsRepositoryName(), "QOR3DAppColors");
  ASSERT_EQ(QORCheckLog::Count("pRole"), 1);
  EXPECT_EQ(QORCheckLog::Reports()[0].kind, QORCheckKind::Pointer);
  EXPECT_EQ(QORCheckLog::Reports()[0].detail, "Failed to instantiate color in QOR3DAppColorFactory.");
  // Looked up again (and reported again) on each call; the role object stays the same.
  EXPECT_EQ(&F::GetRole(F::ManipulatorDefault), &missing);
  EXPECT_EQ(QORCheckLog::Count("pRole"), 2);
  const QOR3DAppColorRole& otherMissing = F::GetRole(F::TorqueHandleActiveN);
  EXPECT_NE(&otherMissing, &missing);
  EXPECT_EQ(otherMissing.GetAttributeName(), "TorqueHandleActiveN");
  EXPECT_EQ(F::GetRole(F::ViewAligned).GetID(), 1);

  // Every colour operation takes it as unknown: opaque black, nothing bound, nothing stored.
  QOR3DAppColorManager manager;
  EXPECT_EQ(manager.GetColor(missing), QORVidRGBA(0, 0, 0, 255));
  QORColorTarget target;
  QORCheckLog::Clear();
  manager.ConnectSypProperty(target.Introspectable(), "Colour", missing);
  EXPECT_EQ(target.ReceivedCount(), 0u);
  EXPECT_EQ(target.Get(), QORVidColor());
  EXPECT_EQ(QORCheckLog::Count(), 1);
  QOR3DAppColorSettings settings;
  settings.SetColor(missing, QORVidRGBA(1, 2, 3));
  EXPECT_EQ(settings.GetColor(missing), QORVidRGBA(0, 0, 0, 255));
  EXPECT_EQ(settings.GetSelectedTemplate(), 0);
}

TEST_F(QOR3DAppColorFactoryTest, AValueOutsideTheEnumerationIsReportedNotIndexed) {
  for (int value : {-1, F::RoleCount, 1000}) {
    SCOPED_TRACE(value);
    QORCheckLog::Clear();
    const QOR3DAppColorRole& role = F::GetRole(static_cast<F::Role>(value));
    EXPECT_EQ(role.GetID(), R::UnregisteredRoleId);
    EXPECT_TRUE(role.GetAttributeName().IsEmpty());
    EXPECT_EQ(QORCheckLog::Count(), 1);
  }
}

TEST_F(QOR3DAppColorFactoryTest, ASecondSessionInTheProcessSeesOnlyItsOwnRoles) {
  // Each session of one process: the factory's 40 roles under ids 0 to 39 and nothing else,
  // whatever an earlier session registered; colour clients are numbered from 1 again.
  UseInstallation();
  WriteColorMetadata("Extra", {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"});
  ASSERT_EQ(R::LoadRepositoryMetadata("Extra"), S_OK);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the first session" : "the next session");
    std::vector<int> ids;
    std::vector<std::string> names;
    for (int v = 0; v < F::RoleCount; ++v) {
      const QOR3DAppColorRole& role = F::GetRole(static_cast<F::Role>(v));
      ids.push_back(role.GetID());
      names.push_back(role.GetAttributeName().str());
    }
    const int extra = round == 0 ? 9 : 0;
    std::vector<int> expected;
    for (int v = 0; v < F::RoleCount; ++v) expected.push_back(extra + v);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(names, AllAttributes());
    EXPECT_EQ(R::GetRoleCount(), F::RoleCount + extra);
    EXPECT_EQ(R::GetLoadedRepositories().count("Extra"), round == 0 ? 1u : 0u);
    {
      QOR3DAppColorManager manager;
      QOR3DAppColorSettings settings;
      EXPECT_EQ(manager.GetClientId(), 1);
      EXPECT_EQ(manager.GetColor(F::GetRole(F::ViewAligned)), Shipped("QOR3DAppColors", F::ViewAligned));
      EXPECT_EQ(settings.GetClientId(), 2);  // the manager's service holds the first
    }
    EXPECT_EQ(QORCheckLog::Count(), 0);
    if (round == 0) {
      QORSysSettingRepository::ForgetAll();
      session.reset();
      session = std::make_unique<QORHeadlessSession>(QOR3DAPP_SOURCE_DIR);
    }
  }
}
