// Path joining, the search along a folder list, and folder listings.
#include "QORDirectory.h"
#include "QORPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A private folder removed after each test.
class QORPathFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "QORPathTest-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer it is given, so it needs a writable string, and
    // pattern holds the finished path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // A test may leave this folder without any rights, and remove_all could then not look inside
    // it. The rights are given back first; where there is no such folder the error goes into ec
    // and is ignored.
    fs::permissions(root / "locked", fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  // Makes the missing folders first, since a stream creates only the file. The stream is a
  // temporary, so the file is written and closed when the call returns.
  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
  QORUnicodeString Text(const fs::path& p) const { return QORUnicodeString(p.string()); }

  fs::path root;
};

// Every entry of a listing: name to kind; E_FAIL entries counted apart.
struct Listing {
  std::map<std::string, int> entries;
  int unreadable = 0;
};
// Opens the folder, reads until S_FALSE and closes it again. S_OK fills the entry; E_FAIL stands
// for one entry that cannot be given, and reading goes on after it. The checks are EXPECT ones
// because ASSERT needs a function that returns void; a failed open therefore yields an empty
// listing.
Listing ListAll(const fs::path& folder) {
  Listing out;
  QORDirectory* dir = nullptr;
  EXPECT_EQ(QOROpenDirectory(QORUnicodeString(folder.string()), dir), S_OK);
  if (!dir) return out;
  QORDirectoryEntry entry;
  // Bounds the loop, as a reader that kept answering E_FAIL would otherwise never end it. A folder
  // listed here may hold at most 1000 entries.
  for (int guard = 0; guard < 1000; ++guard) {
    HRESULT hr = QORReadDirectory(dir, entry);
    if (hr == S_FALSE) break;
    if (hr == E_FAIL) {
      ++out.unreadable;
      continue;
    }
    EXPECT_EQ(hr, S_OK);
    // emplace reports false for a name already present, so an entry given twice fails here.
    EXPECT_TRUE(out.entries.emplace(entry.name.str(), entry.kind).second) << entry.name.str();
  }
  EXPECT_EQ(QORReadDirectory(dir, entry), S_FALSE);  // the end stays the end
  EXPECT_EQ(QORCloseDirectory(dir), S_OK);
  EXPECT_EQ(dir, nullptr);
  return out;
}
}  // namespace

TEST(QORMakePath, JoinsWithExactlyOneSeparator) {
  struct Row {
    const char* first;
    const char* second;
    const char* joined;
  };
  // Separators on either side of the joint shrink to one: "resources//" and "//SettingsMetadata"
  // lose two each and get a single one between them. A lone "/" as first piece stays the root,
  // giving "/tmp", and an empty piece adds no separator at all.
  const Row rows[] = {
      {"resources", "SettingsMetadata", "resources/SettingsMetadata"},
      {"resources/", "SettingsMetadata", "resources/SettingsMetadata"},
      {"resources//", "//SettingsMetadata", "resources/SettingsMetadata"},
      {"resources", "/etc/passwd", "resources/etc/passwd"},  // stays below the first piece
      {"/", "tmp", "/tmp"},
      {"/opt/app", "a/b.xml", "/opt/app/a/b.xml"},
      {"", "a.xml", "a.xml"},
      {"folder", "", "folder"},
      {"", "", ""},
      {"a b", "c d.xml", "a b/c d.xml"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.first) + " + " + r.second);
    EXPECT_EQ(QORMakePath(r.first, r.second).str(), r.joined);
  }
  EXPECT_EQ(QORMakePath(QORMakePath("resources", "SettingsMetadata"), "QOR3DAppColors.xml").str(),
            "resources/SettingsMetadata/QOR3DAppColors.xml");
  EXPECT_EQ(QORMakePath(QORUnicodeString(), "x").str(), "x");
}

TEST_F(QORPathFixture, FindPathTakesTheFirstFolderThatHasTheFile) {
  const fs::path a = root / "a", b = root / "b", c = root / "c";
  fs::create_directories(a);
  Touch(b / "resources" / "SettingsMetadata" / "Colors.xml");
  Touch(c / "resources" / "SettingsMetadata" / "Colors.xml");
  // A folder of that name is not the file being searched.
  fs::create_directories(a / "resources" / "SettingsMetadata" / "Colors.xml");
  // The list reads a::b:c: with an empty piece in the middle and one at the end, which are to be
  // passed over. Folder a holds only a folder of the wanted name, so b gives the result although c
  // has the file too.
  const std::string list = a.string() + "::" + b.string() + ":" + c.string() + ":";
  QORUnicodeString found("stale");
  EXPECT_EQ(QORFindPath("resources/SettingsMetadata/Colors.xml", QORUnicodeString(list), found), S_OK);
  EXPECT_EQ(found.str(), (b / "resources" / "SettingsMetadata" / "Colors.xml").string());

  // A folder given with a trailing separator still gives a clean path.
  EXPECT_EQ(QORFindPath("resources/SettingsMetadata/Colors.xml", Text(c.string() + "/"), found), S_OK);
  EXPECT_EQ(found.str(), (c / "resources" / "SettingsMetadata" / "Colors.xml").string());

  found = "stale";
  EXPECT_EQ(QORFindPath("resources/SettingsMetadata/Missing.xml", QORUnicodeString(list), found), E_FAIL);
  // A failed search must empty the result, so that a caller cannot go on with the path of an
  // earlier one.
  EXPECT_TRUE(found.IsEmpty());
  EXPECT_EQ(QORFindPath("resources/SettingsMetadata/Colors.xml", "", found), E_FAIL);
  EXPECT_EQ(QORFindPath("resources/SettingsMetadata/Colors.xml", QORUnicodeString(), found), E_FAIL);
  EXPECT_EQ(QORFindPath("resources/SettingsMetadata/Colors.xml", ":::", found), E_FAIL);
}

TEST_F(QORPathFixture, FindPathFollowsLinksToFiles) {
  Touch(root / "real" / "data.xml");
  fs::create_directories(root / "inst");
  fs::create_symlink(root / "real" / "data.xml", root / "inst" / "data.xml");
  fs::create_symlink(root / "nowhere.xml", root / "inst" / "broken.xml");
  QORUnicodeString found;
  EXPECT_EQ(QORFindPath("data.xml", Text(root / "inst"), found), S_OK);
  // The path given back is that of the link, not of the file it leads to.
  EXPECT_EQ(found.str(), (root / "inst" / "data.xml").string());
  EXPECT_EQ(QORFindPath("broken.xml", Text(root / "inst"), found), E_FAIL);
}

TEST_F(QORPathFixture, FindPathRefusesPathsThatLeaveTheFolders) {
  // The file exists where each refused path would lead, so only the refusal keeps it unfound.
  Touch(root / "secret.xml");
  Touch(root / "inst" / "sub" / "ok.xml");
  const QORUnicodeString list = Text(root / "inst" / "sub");
  // From inst/sub, "../../secret.xml" would reach the file in root. A refusal answers E_INVALIDARG
  // where a file merely not found answers E_FAIL, so the code returned tells the two apart. The
  // empty path and an absolute one are refused in the same way.
  const char* refused[] = {"../secret.xml", "../../secret.xml", "x/../../secret.xml", "..", "/etc/hostname", ""};
  for (const char* relative : refused) {
    SCOPED_TRACE(relative);
    QORUnicodeString found("stale");
    EXPECT_EQ(QORFindPath(relative, list, found), E_INVALIDARG);
    EXPECT_TRUE(found.IsEmpty());
  }
  // Names that merely contain dots are ordinary names.
  Touch(root / "inst" / "sub" / "..hidden..xml");
  Touch(root / "inst" / "sub" / "a..b" / "c.xml");
  QORUnicodeString found;
  EXPECT_EQ(QORFindPath("..hidden..xml", list, found), S_OK);
  EXPECT_EQ(QORFindPath("a..b/c.xml", list, found), S_OK);
  EXPECT_EQ(QORFindPath("./ok.xml", list, found), S_OK);
}

TEST_F(QORPathFixture, ListingGivesEveryEntryOnceWithItsKind) {
  Touch(root / "QOR3DAppColors_Night.QORPreferences");
  Touch(root / "QOR3DAppColors_.QORPreferences");
  Touch(root / "Other.QORPreferences");
  Touch(root / "été.txt");
  fs::create_directories(root / "folder");
  fs::create_symlink(root / "folder", root / "linkToFolder");
  fs::create_symlink(root / "Other.QORPreferences", root / "linkToFile");
  fs::create_symlink(root / "gone", root / "broken");
  Listing l = ListAll(root);
  // A link has the kind of what it leads to; the broken one leads nowhere and counts as other. The
  // whole map is compared, so "." and ".." must not appear in a listing.
  const std::map<std::string, int> expected = {
      {"QOR3DAppColors_Night.QORPreferences", QORDirectoryEntryFile},
      {"QOR3DAppColors_.QORPreferences", QORDirectoryEntryFile},
      {"Other.QORPreferences", QORDirectoryEntryFile},
      {"été.txt", QORDirectoryEntryFile},
      {"folder", QORDirectoryEntryFolder},
      {"linkToFolder", QORDirectoryEntryFolder},
      {"linkToFile", QORDirectoryEntryFile},
      {"broken", QORDirectoryEntryOther},
  };
  EXPECT_EQ(l.entries, expected);
  EXPECT_EQ(l.unreadable, 0);
}

TEST_F(QORPathFixture, EntryWhoseNameIsNotUtf8IsReportedAndTheListingGoesOn) {
  Touch(root / "before.txt");
  // The bytes FF and FE occur nowhere in UTF-8, and C0 AF in the next name is an overlong form of
  // the slash, which UTF-8 forbids.
  Touch(root / std::string("bad\xff\xfe.txt"));
  Touch(root / std::string("overlong\xc0\xaf.txt"));
  Touch(root / "after.txt");
  Listing l = ListAll(root);
  EXPECT_EQ(l.unreadable, 2);
  EXPECT_EQ(l.entries.size(), 2u);
  EXPECT_TRUE(l.entries.count("before.txt"));
  EXPECT_TRUE(l.entries.count("after.txt"));
}

TEST_F(QORPathFixture, EmptyFolderEndsAtOnce) {
  fs::create_directories(root / "empty");
  Listing l = ListAll(root / "empty");
  EXPECT_TRUE(l.entries.empty());
  EXPECT_EQ(l.unreadable, 0);
}

TEST_F(QORPathFixture, OpeningWhatIsNotAListableFolderFails) {
  Touch(root / "file.txt");
  fs::create_directories(root / "locked");
  fs::permissions(root / "locked", fs::perms::none);
  struct Row {
    QORUnicodeString path;
    HRESULT expected;
  };
  std::vector<Row> rows = {
      {Text(root / "missing"), E_FAIL},
      {Text(root / "file.txt"), E_FAIL},
      {QORUnicodeString(""), E_INVALIDARG},
      {QORUnicodeString(), E_INVALIDARG},
  };
  // The owner's permissions do not stop a privileged process.
  if (::geteuid() != 0) rows.push_back({Text(root / "locked"), E_FAIL});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path.str());
    // Any address that is not null will do, as it is not meant to be followed; null afterwards
    // shows that a failed open sets the pointer itself.
    QORDirectory* dir = reinterpret_cast<QORDirectory*>(&rows);  // must be reset
    EXPECT_EQ(QOROpenDirectory(r.path, dir), r.expected);
    EXPECT_EQ(dir, nullptr);
  }
}

TEST(QORDirectory, NullListingIsRefused) {
  QORDirectory* dir = nullptr;
  QORDirectoryEntry entry;
  EXPECT_EQ(QORReadDirectory(dir, entry), E_INVALIDARG);
  // Closing sets the caller's pointer to null, as ListAll checks, so a second close of the same
  // variable comes to this case: S_FALSE and no error.
  EXPECT_EQ(QORCloseDirectory(dir), S_FALSE);
}

TEST_F(QORPathFixture, EntryNamesAreTheNamesAListingGivesBack) {
  // NAME_MAX counts bytes, 255 on Linux, so one row sits on the limit and another just past it.
  // The bytes ED A0 80 would encode U+D800, half of a surrogate pair, which UTF-8 does not allow.
  const struct {
    const char* what;
    std::string name;
    bool entry;
  } rows[] = {
      {"plain", "QOR3DAppColors_Night.QORPreferences", true},
      {"UTF-8 text", "Nuit d'été", true},
      {"the longest a folder entry may have", std::string(NAME_MAX, 'x'), true},
      {"stray bytes", "bad\xff\xfe", false},
      {"an overlong form", "overlong\xc0\xaf", false},
      {"a surrogate", "half\xed\xa0\x80", false},
      {"one byte too long", std::string(NAME_MAX + 1, 'y'), false},
      {"empty", "", false},
      {"this folder", ".", false},
      {"the folder above", "..", false},
      {"a path", "sub/file", false},
  };
  std::vector<std::string> made;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(QORIsDirectoryEntryName(row.name.c_str()), row.entry);
    // What the system lets us create, the listing must give back exactly when the name is one.
    if (row.name.empty() || row.name == "." || row.name == ".." || row.name.size() > NAME_MAX ||
        row.name.find('/') != std::string::npos)
      continue;
    Touch(root / row.name);
    made.push_back(row.name);
  }
  const Listing l = ListAll(root);
  int unlisted = 0;
  for (const std::string& name : made) {
    SCOPED_TRACE(name);
    const bool listed = l.entries.count(name) > 0;
    EXPECT_EQ(listed, QORIsDirectoryEntryName(name.c_str()));
    unlisted += !listed;
  }
  // Each name created but not listed must have come up as one E_FAIL. When all six names can be
  // created, three are listed and the stray, overlong and surrogate ones make both counts 3.
  EXPECT_EQ(l.unreadable, unlisted);
  EXPECT_EQ(QORIsDirectoryEntryName(nullptr), false);
}
