// Colour roles and the role registry: ids in document order, what a metadata file declares as a colour, loading once, lookups.
#include "QOR3DAppColorRoleRegistry.h"

#include "QOR3DAppColorTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {
// Writes small metadata files into a test installation and checks which roles the registry makes
// of them. A load or a FindRole call reads a repository's file on first use, appends its roles to
// one shared list and remembers the name, so ids run on across repositories and a later change to
// the file has no effect. The tests therefore depend on the order of writing, loading and looking
// up, and expected ids follow from what was loaded before. The last tests turn to the role object
// itself: equality, copying, and moving names out of it.
typedef QOR3DAppColorRoleRegistry R;

class QOR3DAppColorRoleRegistryTest : public QOR3DAppColorTest {
 protected:
  // GoogleTest runs only this override, so the base fixture's set-up has to be called by hand.
  void SetUp() override {
    QOR3DAppColorTest::SetUp();
    UseInstallation(false);
  }
  // Flattens a half-open range into names, so that a whole result can be compared, and printed on
  // failure, in one go. An empty range gives an empty vector.
  static std::vector<std::string> AttributesOf(R::RoleRange range) {
    std::vector<std::string> names;
    for (auto it = range.first; it != range.second; ++it) names.push_back(it->GetAttributeName().str());
    return names;
  }
  static std::vector<int> IdsOfRange(R::RoleRange range) {
    std::vector<int> ids;
    for (auto it = range.first; it != range.second; ++it) ids.push_back(it->GetID());
    return ids;
  }
};

// What one metadata file declares, and what the registry makes of it.
struct QORMetadataRow {
  // Printed as the trace of a failing row; it plays no part in the check.
  const char* what;
  const char* body;
  long result;
  // The expected attribute names in id order, with one entry for each triple, so a name can appear
  // more than once.
  std::vector<std::string> roles;
};
// An attribute gives one role for each unsigned value of size exactly "3" at any depth below it,
// and attributes are taken in the order their tags open. In the row with Outer and Inner, Outer
// has the sizes 3, 3, 4, 3 below it and gives three roles; Inner then has 3 and 4 and gives one,
// and Last gives one more. When the reading ends early, the roles found so far stay and the result
// is still S_OK; E_FAIL means that no role came out.
const QORMetadataRow kMetadataRows[] = {
    {"three colours in document order",
     R"(<st:attribute Name="B"><st:uint size="3"/></st:attribute>
        <st:attribute Name="A"><st:uint size="3"/></st:attribute>
        <st:attribute Name="C"><st:uint size="3"/></st:attribute>)",
     S_OK, {"B", "A", "C"}},
    {"sizes other than 3 are not colours",
     R"(<st:attribute Name="Four"><st:uint size="4"/></st:attribute>
        <st:attribute Name="One"><st:uint size="1"/></st:attribute>
        <st:attribute Name="Int"><st:int size="3"/></st:attribute>
        <st:attribute Name="Text"><st:uint size=" 3"/></st:attribute>
        <st:attribute Name="Colour"><st:uint size="3"/></st:attribute>)",
     S_OK, {"Colour"}},
    {"two triples in one attribute make two roles",
     R"(<st:attribute Name="Twice"><st:uint size="3"/><st:uint size="3"/></st:attribute>)", S_OK, {"Twice", "Twice"}},
    {"values at any depth, attributes anywhere",
     R"(<st:group><st:attribute Name="Deep"><st:value><st:uint size="3"/></st:value></st:attribute></st:group>)",
     S_OK, {"Deep"}},
    {"an attribute without name ends the reading",
     R"(<st:attribute Name="Before"><st:uint size="3"/></st:attribute>
        <st:attribute><st:uint size="3"/></st:attribute>
        <st:attribute Name="After"><st:uint size="3"/></st:attribute>)",
     S_OK, {"Before"}},
    {"a last value without size ends the reading after its attribute",
     R"(<st:attribute Name="First"><st:uint size="3"/><st:uint/></st:attribute>
        <st:attribute Name="Second"><st:uint size="3"/></st:attribute>)",
     S_OK, {"First"}},
    {"a value without size that is not the last one does not",
     R"(<st:attribute Name="First"><st:uint/><st:uint size="3"/></st:attribute>
        <st:attribute Name="Second"><st:uint size="3"/></st:attribute>)",
     S_OK, {"First", "Second"}},
    {"an attribute without values goes on",
     R"(<st:attribute Name="Empty"/><st:attribute Name="Colour"><st:uint size="3"/></st:attribute>)", S_OK, {"Colour"}},
    {"a value counts for every attribute around it, each attribute's values in document order",
     R"(<st:attribute Name="Outer">
          <st:uint size="3"/>
          <st:attribute Name="Inner"><st:group><st:uint size="3"/></st:group><st:uint size="4"/></st:attribute>
          <st:uint size="3"/>
        </st:attribute>
        <st:attribute Name="Last"><st:uint size="3"/></st:attribute>)",
     S_OK, {"Outer", "Outer", "Outer", "Inner", "Last"}},
    {"a nested attribute without name ends the reading once the outer one is read",
     R"(<st:attribute Name="Outer"><st:attribute><st:uint size="3"/></st:attribute></st:attribute>
        <st:attribute Name="After"><st:uint size="3"/></st:attribute>)",
     S_OK, {"Outer"}},
    {"a nested last value without size ends the reading after the innermost attribute",
     R"(<st:attribute Name="Outer"><st:attribute Name="Inner"><st:uint size="3"/><st:uint/></st:attribute></st:attribute>
        <st:attribute Name="After"><st:uint size="3"/></st:attribute>)",
     S_OK, {"Outer"}},
    {"no colour at all", R"(<st:attribute Name="Four"><st:uint size="4"/></st:attribute>)", E_FAIL, {}},
    {"the first attribute has no name", R"(<st:attribute><st:uint size="3"/></st:attribute>)", E_FAIL, {}},
};
}  // namespace

TEST_F(QOR3DAppColorRoleRegistryTest, MetadataFilesGiveTheirDeclaredColoursAsRoles) {
  int expectedCount = 0;
  // The rows share one registry, so their order matters for the ids. Inserting a row shifts the
  // ids of the later ones, which expectedCount follows by itself.
  for (size_t i = 0; i < std::size(kMetadataRows); ++i) {
    const QORMetadataRow& row = kMetadataRows[i];
    SCOPED_TRACE(row.what);
    // A repository is read once, so each row needs a name of its own; a reused name would return
    // the roles of the earlier row.
    const QORString repository(("Repo" + std::to_string(i)).c_str());
    WriteMetadata(repository.str(), row.body);
    EXPECT_EQ(R::LoadRepositoryMetadata(repository), row.result);
    EXPECT_EQ(AttributesOf(R::GetRepositoryRoles(repository)), row.roles);
    // Each repository's ids continue where the one before stopped.
    std::vector<int> ids;
    // The first row takes ids 0 to 2, the second 3, the third 4 and 5. Rows without roles take no
    // id, and their expected list stays empty.
    for (size_t k = 0; k < row.roles.size(); ++k) ids.push_back(expectedCount++);
    EXPECT_EQ(IdsOfRange(R::GetRepositoryRoles(repository)), ids);
    EXPECT_EQ(R::GetRoleCount(), expectedCount);
    for (auto it = R::GetRepositoryRoles(repository).first; it != R::GetRepositoryRoles(repository).second; ++it)
      EXPECT_EQ(it->GetSettingsRepositoryName(), repository);
  }
  EXPECT_EQ(std::distance(R::GetRoles().first, R::GetRoles().second), expectedCount);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorRoleRegistryTest, DeeplyNestedAttributesEachTakeTheColourBelowThem) {
  // Attributes nested deeper than any hand-written file, one triple at the bottom.
  const int depth = 2000;
  std::string body;
  for (int i = 0; i < depth; ++i) body += "<st:attribute Name=\"A" + std::to_string(i) + "\">";
  body += "<st:uint size=\"3\"/>";
  for (int i = 0; i < depth; ++i) body += "</st:attribute>";
  WriteMetadata("Nested", body);
  const int before = R::GetRoleCount();
  ASSERT_EQ(R::LoadRepositoryMetadata("Nested"), S_OK);
  const std::vector<std::string> names = AttributesOf(R::GetRepositoryRoles("Nested"));
  ASSERT_EQ(names.size(), static_cast<size_t>(depth));
  // Samples both ends and the middle: names 0, 1, 1000 and 1999.
  for (int i : {0, 1, depth / 2, depth - 1}) EXPECT_EQ(names[static_cast<size_t>(i)], "A" + std::to_string(i));
  EXPECT_EQ(R::GetRoleCount(), before + depth);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorRoleRegistryTest, FindRoleLoadsOnFirstUseAndReturnsTheFirstOfTwoNamesakes) {
  // Twice takes ids 0 and 1 and Other takes 2, which is why Other in the second repository gets 3
  // further down.
  WriteMetadata("Colours", R"(<st:attribute Name="Twice"><st:uint size="3"/><st:uint size="3"/></st:attribute>
                              <st:attribute Name="Other"><st:uint size="3"/></st:attribute>)");
  WriteColorMetadata("More", {"Other"});
  // Writing the files loads nothing; the lookup that follows is what triggers the reading.
  EXPECT_TRUE(R::GetLoadedRepositories().empty());
  const QOR3DAppColorRole* twice = R::FindRole("Colours", "Twice");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->GetID(), 0);
  EXPECT_EQ(R::GetLoadedRepositories(), (std::set<QORString>{"Colours"}));
  // Names are exact, and each repository answers for its own roles only.
  EXPECT_EQ(R::FindRole("Colours", "twice"), nullptr);
  EXPECT_EQ(R::FindRole("colours", "Twice"), nullptr);
  const QOR3DAppColorRole* other = R::FindRole("More", "Other");
  ASSERT_NE(other, nullptr);
  // The two failed lookups in between used up no id.
  EXPECT_EQ(other->GetID(), 3);
  EXPECT_EQ(R::FindRole("Colours", "Other")->GetID(), 2);
  // The pointer was taken before More was loaded. Callers keep such pointers, so adding roles must
  // not move the ones already registered.
  EXPECT_EQ(R::FindRole("Colours", "Twice"), twice);  // the same role object every time
}

TEST_F(QOR3DAppColorRoleRegistryTest, ARepositoryIsReadOnceWhetherOrNotItGaveRoles) {
  WriteColorMetadata("Colours", {"A", "B"});
  EXPECT_EQ(R::LoadRepositoryMetadata("Colours"), S_OK);
  WriteColorMetadata("Colours", {"A", "B", "C"});
  // A result of 1 means the repository was dealt with earlier. It is not a failure code, and the
  // third colour now in the file goes unnoticed.
  EXPECT_EQ(R::LoadRepositoryMetadata("Colours"), 1);
  EXPECT_EQ(R::GetRoleCount(), 2);
  EXPECT_EQ(R::FindRole("Colours", "C"), nullptr);

  // A missing file is looked for once: written later, it is still not read.
  EXPECT_EQ(R::FindRole("Missing", "A"), nullptr);
  WriteColorMetadata("Missing", {"A"});
  EXPECT_EQ(R::FindRole("Missing", "A"), nullptr);
  // The answer is 1 although the first attempt found no file: it tells that the name was tried,
  // not that it has roles.
  EXPECT_EQ(R::LoadRepositoryMetadata("Missing"), 1);
  EXPECT_EQ(R::GetRoleCount(), 2);

  // A file that does not parse is no better, and nothing is reported.
  WriteText(Installation() / "resources" / "SettingsMetadata" / "Broken.xml", "<st:settingsMetadata><st:attribute");
  // The failure is returned to the caller on the first attempt, and the name is remembered like
  // that of a good file.
  EXPECT_EQ(R::LoadRepositoryMetadata("Broken"), E_FAIL);
  EXPECT_EQ(R::GetLoadedRepositories(), (std::set<QORString>{"Broken", "Colours", "Missing"}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorRoleRegistryTest, AnEmptyNameIsRefusedAndNotRemembered) {
  EXPECT_EQ(R::LoadRepositoryMetadata(""), E_FAIL);
  // A remembered name would answer 1 the second time, so a repeated E_FAIL shows that the empty
  // name leaves no trace.
  EXPECT_EQ(R::LoadRepositoryMetadata(""), E_FAIL);
  EXPECT_EQ(R::FindRole("", "A"), nullptr);
  EXPECT_TRUE(R::GetLoadedRepositories().empty());
}

TEST_F(QOR3DAppColorRoleRegistryTest, RepositoryRolesOfARepositoryNeverLoadedAreEmptyAndLoadNothing) {
  WriteColorMetadata("Colours", {"A"});
  const R::RoleRange range = R::GetRepositoryRoles("Colours");
  EXPECT_EQ(range.first, range.second);
  // The empty range sits at the end of the whole role list, so it can be walked like any other
  // range.
  EXPECT_EQ(range.first, R::GetRoles().second);
  EXPECT_TRUE(R::GetLoadedRepositories().empty());
  EXPECT_EQ(R::GetRoleCount(), 0);
}

TEST_F(QOR3DAppColorRoleRegistryTest, LoadedRepositoriesAreInByteOrder) {
  // No metadata is written for these names; a name is remembered even when its load gives no
  // roles.
  for (const char* name : {"b", "B", "a", "_", "ab"}) R::LoadRepositoryMetadata(name);
  std::vector<std::string> names;
  for (const QORString& n : R::GetLoadedRepositories()) names.push_back(n.str());
  // Capitals come before the underscore and the underscore before small letters (0x42, 0x5F,
  // 0x61), and a prefix such as "a" comes before "ab". A locale-aware order would differ.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "_", "a", "ab", "b"}));
}

TEST_F(QOR3DAppColorRoleRegistryTest, MetadataIsSearchedAlongTheInstallationPath) {
  const std::filesystem::path second = user / "second";
  std::filesystem::create_directories(second / "resources" / "SettingsMetadata");
  WriteText(second / "resources" / "SettingsMetadata" / "Colours.xml",
            "<st:m><st:attribute Name=\"FromSecond\"><st:uint size=\"3\"/></st:attribute></st:m>");
  // The first folder has no Colours file and the double colon leaves an empty entry; the search
  // has to pass both to reach the second folder.
  QORSetEnv("QORInstallPath", (Installation().string() + "::" + second.string()).c_str());
  EXPECT_EQ(R::GetMetadataPath("Colours").str(), (second / "resources" / "SettingsMetadata" / "Colours.xml").string());
  ASSERT_TRUE(R::ParseMetadataFile("Colours"));
  // An absent file gives a null pointer, so the result has to be tested before use.
  EXPECT_EQ(R::ParseMetadataFile("Absent").Get(), nullptr);
  EXPECT_NE(R::FindRole("Colours", "FromSecond"), nullptr);

  // Without an installation path nothing is found; a name never leads out of the folder.
  EXPECT_TRUE(R::GetMetadataPath("../SettingsMetadata/Colours").IsEmpty());
  // An empty variable and an unset one are treated alike. The lookup goes by the current
  // environment, so the path found earlier is not reused.
  QORSetEnv("QORInstallPath", "");
  EXPECT_TRUE(R::GetMetadataPath("Colours").IsEmpty());
  QORSetEnv("QORInstallPath", nullptr);
  EXPECT_TRUE(R::GetMetadataPath("Colours").IsEmpty());
  EXPECT_EQ(R::ParseMetadataFile("Colours").Get(), nullptr);
}

TEST_F(QOR3DAppColorRoleRegistryTest, RolesAreEqualByIdAlone) {
  WriteColorMetadata("Colours", {"A", "B"});
  WriteColorMetadata("More", {"A"});
  const QOR3DAppColorRole* a = R::FindRole("Colours", "A");
  const QOR3DAppColorRole* b = R::FindRole("Colours", "B");
  const QOR3DAppColorRole* otherA = R::FindRole("More", "A");
  ASSERT_TRUE(a && b && otherA);
  EXPECT_NE(*a, *b);
  EXPECT_NE(*a, *otherA);  // same attribute name, another role
  EXPECT_EQ(*a, QOR3DAppColorRole(*a));
  // Same id, other names: the same role.
  const QOR3DAppColorRole x = R::MakeUnregisteredRole("X", "x");
  const QOR3DAppColorRole y = R::MakeUnregisteredRole("Y", "y");
  EXPECT_EQ(x, y);
  EXPECT_FALSE(x != y);
  EXPECT_EQ(x.GetID(), R::UnregisteredRoleId);
  EXPECT_EQ(x.GetAttributeName(), "x");
}

TEST_F(QOR3DAppColorRoleRegistryTest, NamesMoveOutOfATemporaryRoleOnly) {
  WriteColorMetadata("Colours", {"ViewAligned"});
  const QOR3DAppColorRole* stored = R::FindRole("Colours", "ViewAligned");
  ASSERT_NE(stored, nullptr);
  // A stored role hands out references to its own names and keeps them.
  EXPECT_EQ(&stored->GetAttributeName(), &stored->GetAttributeName());
  EXPECT_EQ(stored->GetAttributeName(), "ViewAligned");

  // Works on a copy, since the stored role is shared by whoever looks it up and must keep its
  // names.
  QOR3DAppColorRole copy = *stored;
  // std::move selects the overload for temporaries, which gives away this one string. The
  // repository name is still in place for the next line, and the id is never touched.
  const QORString attribute = std::move(copy).GetAttributeName();
  const QORString repository = std::move(copy).GetSettingsRepositoryName();
  EXPECT_EQ(attribute, "ViewAligned");
  EXPECT_EQ(repository, "Colours");
  // Reading the role after the moves is deliberate: the names taken must be left empty, not merely
  // unspecified.
  EXPECT_TRUE(copy.GetAttributeName().IsEmpty());
  EXPECT_TRUE(copy.GetSettingsRepositoryName().IsEmpty());
  EXPECT_EQ(copy.GetID(), stored->GetID());
  EXPECT_EQ(stored->GetAttributeName(), "ViewAligned");
  EXPECT_EQ(stored->GetSettingsRepositoryName(), "Colours");

  // Moving and copying take the whole role.
  QOR3DAppColorRole moved = QOR3DAppColorRole(*stored);
  EXPECT_EQ(moved.GetID(), stored->GetID());
  EXPECT_EQ(moved.GetAttributeName(), "ViewAligned");
  // Assignment replaces the id along with both names; a stale id would make the role equal to the
  // wrong one.
  moved = R::MakeUnregisteredRole("R", "a");
  EXPECT_EQ(moved.GetID(), R::UnregisteredRoleId);
  EXPECT_EQ(moved.GetSettingsRepositoryName(), "R");
}
