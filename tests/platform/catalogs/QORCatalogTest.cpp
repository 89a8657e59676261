// Message and resource catalogues: lookups by catalogue and key in the installation's files, the
// file format, parameters, the fallbacks for what is missing, and names that are no catalogue.
#include "QORCatalogFile.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORMsgCatalog.h"
#include "QORRscCatalog.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {
// Two installation folders of its own, listed in QORInstallPath for the test's length.
class QORCatalogs : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/QORCatalogsXXXXXX";
    // mkdtemp writes the unique name over the X's, so pattern has to be a writable array and is
    // copied to root only after the call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    first = root / "first";
    second = root / "second";
    fs::create_directories(first / "resources/msgcatalog");
    fs::create_directories(second / "resources/msgcatalog");
    // The old value is copied into a string before the variable is overwritten, so TearDown can
    // put it back.
    if (const char* v = QORGetEnvValue("QORInstallPath")) saved = v;
    // The folders are joined with a colon, and their order matters: first is searched before
    // second.
    QORSetEnv("QORInstallPath", (first.string() + ":" + second.string()).c_str());
    // Quiet reports are still recorded, which the test of malformed lines relies on when it reads
    // them back.
    QORCheckLog::SetQuiet(true);
  }
  void TearDown() override {
    // The optional tells a variable that was unset, passed on as null, from one that was set to an
    // empty text.
    QORSetEnv("QORInstallPath", saved ? saved->c_str() : nullptr);
    fs::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // next lookup. Writing a name again replaces the old file, and binary mode keeps the bytes and
  // line ends exactly as given.
  void Write(const fs::path& folder, const std::string& file, const std::string& content) {
    std::ofstream(folder / "resources/msgcatalog" / file, std::ios::binary) << content;
  }

  fs::path root, first, second;
  std::optional<std::string> saved;
};
}  // namespace

TEST_F(QORCatalogs, MessagesAreFoundByCatalogueAndKeyWithTheirParameters) {
  // The sample mixes a comment, a blank line, an indented entry and an entry without spaces round
  // its equal sign. Spaces around the key and the value do not count.
  Write(first, "QOR3DAppMessageBox.QORMsg",
        "# titles of the message boxes\n"
        "\n"
        "QOR3DAppMessageBoxHeader.Error.Title = Error\n"
        "  QOR3DAppMessageBoxHeader.Warning.Title=Warning  \n"
        "Greeting = Hello {1}, {2} new, {3} stays\n");
  EXPECT_EQ(QORMsgCatalog::BuildMessage("QOR3DAppMessageBox", "QOR3DAppMessageBoxHeader.Error.Title"), "Error");
  EXPECT_EQ(QORMsgCatalog::BuildMessage("QOR3DAppMessageBox", "QOR3DAppMessageBoxHeader.Warning.Title", nullptr, 0,
                                        ""),
            "Warning");
  const QORUnicodeString params[] = {QORUnicodeString("Ann"), QORUnicodeString("2")};
  // {1} stands for params[0] and {2} for params[1]. With a count of 2 there is nothing for {3}, so
  // it stays in the text instead of turning empty.
  EXPECT_EQ(QORMsgCatalog::BuildMessage("QOR3DAppMessageBox", "Greeting", params, 2), "Hello Ann, 2 new, {3} stays");
  EXPECT_EQ(QORMsgCatalog::BuildMessage("QOR3DAppMessageBox", "Greeting"), "Hello {1}, {2} new, {3} stays")
      << "without parameters the text is as written";
  EXPECT_TRUE(QORMsgCatalog::HasMessage("QOR3DAppMessageBox", "Greeting"));
  EXPECT_FALSE(QORMsgCatalog::HasMessage("QOR3DAppMessageBox", "greeting")) << "keys are case-sensitive";
}

TEST_F(QORCatalogs, WhatIsMissingGivesTheDefaultText) {
  Write(first, "QOR3DAppColors.QORMsg", "Background.Title = Background\n");
  struct Row {
    const char* name;
    const char* catalog;
    const char* key;
    const char* defaultText;
    const char* expected;
  };
  // The same default serves a missing key, a missing catalogue and an empty catalogue name. It is
  // returned as given, so a caller cannot tell these cases apart by the text.
  const Row rows[] = {
      {"found", "QOR3DAppColors", "Background.Title", "", "Background"},
      {"missing key, empty default", "QOR3DAppColors", "Handle.Title", "", ""},
      {"missing key, own default", "QOR3DAppColors", "Handle.Title", "Handle", "Handle"},
      {"missing catalogue", "QOR3DAppColorsGeneral", "Background.Title", "", ""},
      {"empty catalogue name", "", "Background.Title", "x", "x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QORMsgCatalog::BuildMessage(row.catalog, row.key, nullptr, 0, row.defaultText), row.expected);
  }
  // The first row has already found this key, so the lookup below shows that an earlier reading
  // does not answer once no folder is listed.
  QORSetEnv("QORInstallPath", nullptr);
  EXPECT_EQ(QORMsgCatalog::BuildMessage("QOR3DAppColors", "Background.Title", nullptr, 0, "fallback"), "fallback");
}

TEST_F(QORCatalogs, ValuesKeepQuotedSpacesAndTheirEscapes) {
  // The backslashes are doubled for C++, so the file holds a backslash and an n where the value
  // gets a line break. Quotes around a value are removed but protect its outer spaces, and an
  // unknown escape such as \x stays as written.
  Write(first, "Format.QORMsg",
        "Padded = \"  two spaces  \"\n"
        "Lines = one\\ntwo\n"
        "Tab = a\\tb\n"
        "Slash = back\\\\slash and \\\"quotes\\\"\n"
        "Other = keep \\x as is\n"
        "Equals = a = b\n"
        "Empty =\n"
        "Twice = first\n"
        "Twice = second\n");
  struct Row {
    const char* key;
    const char* expected;
  };
  // Only the first equal sign separates key and value, so Equals keeps "a = b". When a key appears
  // twice the later line wins.
  const Row rows[] = {
      {"Padded", "  two spaces  "}, {"Lines", "one\ntwo"}, {"Tab", "a\tb"},
      {"Slash", "back\\slash and \"quotes\""}, {"Other", "keep \\x as is"}, {"Equals", "a = b"},
      {"Empty", ""}, {"Twice", "second"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // The default differs from every expected value, so the Empty row shows that a key with an
    // empty value counts as found and does not fall back.
    EXPECT_EQ(QORMsgCatalog::BuildMessage("Format", row.key, nullptr, 0, "<default>"), row.expected);
  }
  EXPECT_TRUE(QORMsgCatalog::HasMessage("Format", "Empty"));
}

TEST_F(QORCatalogs, AMalformedLineIsReportedAndTheRestIsRead) {
  Write(first, "Broken.QORMsg", "\xEF\xBB\xBFGood = yes\nno equals sign here\n = no key\nAfter = still read\n");
  // The log is shared, so it is emptied before the first lookup, which is the one that reads the
  // file and makes the reports.
  QORCheckLog::Clear();
  EXPECT_EQ(QORMsgCatalog::BuildMessage("Broken", "Good"), "yes") << "a leading byte-order mark is no part of the key";
  EXPECT_EQ(QORMsgCatalog::BuildMessage("Broken", "After"), "still read");
  auto reports = QORCheckLog::Reports();
  // This has to be an assertion that stops the test, because the lines below index the two
  // reports. They come in the order of the lines in the file.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].message.find("line 2"), std::string::npos) << reports[0].message;
  EXPECT_NE(reports[1].message.find("line 3"), std::string::npos) << reports[1].message;
  EXPECT_NE(reports[0].message.find("Broken.QORMsg"), std::string::npos);
  // Read once: a second lookup reports nothing again.
  QORMsgCatalog::BuildMessage("Broken", "Good");
  EXPECT_EQ(QORCheckLog::Count(), 2);
}

TEST_F(QORCatalogs, TheFirstFolderOfTheListThatHasTheFileWinsAndAChangedFileIsReadAgain) {
  Write(second, "Shared.QORMsg", "Key = from second\n");
  EXPECT_EQ(QORMsgCatalog::BuildMessage("Shared", "Key"), "from second");
  // The catalogue has already been read from second, yet a file that appears later in the earlier
  // folder must take over at the next lookup.
  Write(first, "Shared.QORMsg", "Key = from first\n");
  EXPECT_EQ(QORMsgCatalog::BuildMessage("Shared", "Key"), "from first");
  // The edited text also has another length than the one it replaces, so the two files differ in
  // size as well as in content.
  Write(first, "Shared.QORMsg", "Key = from first, edited\n");
  EXPECT_EQ(QORMsgCatalog::BuildMessage("Shared", "Key"), "from first, edited");
}

TEST_F(QORCatalogs, NamesThatAreNoCatalogueNameReadNoFile) {
  // A file outside the catalogue folder that a crafted name would reach.
  std::ofstream(root / "Secret.QORMsg") << "Key = leaked\n";
  Write(first, "Plain.QORMsg", "Key = plain\n");
  // The refused forms are a slash, a leading dot, a line break and a space. Two of the names
  // contain Plain, which does exist, so falling back for them is not simply a matter of a missing
  // file.
  const char* names[] = {"../../Secret", "../../../" , "/tmp/Secret", "sub/Plain", ".Plain", "Plain\n", "Pla in"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(QORCatalogFile::IsValidName(name));
    // The lookup is tried as well as the name check, since a refused name must end in the default
    // text like any missing catalogue.
    EXPECT_EQ(QORMsgCatalog::BuildMessage(name, "Key", nullptr, 0, "none"), "none");
  }
  // Letters, digits, underscores, hyphens and dots after the start are allowed.
  EXPECT_TRUE(QORCatalogFile::IsValidName("QOR3DAppColors_High-Contrast.v2"));
  EXPECT_EQ(QORMsgCatalog::BuildMessage("Plain", "Key"), "plain");
}

TEST_F(QORCatalogs, ResourcesAreFoundOrGiveTheirDefaultWithAFailure) {
  Write(first, "KUVClassAWorkbench.QORRsc",
        "CrownContainerView.MouseButton = RightKey\n"
        "Crown.MouseButton = RightKey\n"
        "Crown.KeyboardModifier = Shift+Ctrl\n"
        "Panel.IconName = I_{1}_{2}.png\n");
  // The starting text shows that the call replaces what the string held.
  QORString value("stale");
  EXPECT_EQ(QORRscCatalog::BuildResource("KUVClassAWorkbench", "Crown.MouseButton", value, nullptr, 0, nullptr), S_OK);
  EXPECT_EQ(value, "RightKey");
  EXPECT_EQ(QORRscCatalog::BuildResource("KUVClassAWorkbench", "Crown.KeyboardModifier", value), S_OK);
  EXPECT_EQ(value, "Shift+Ctrl");
  const QORString params[] = {QORString("Pallet"), QORString("32")};
  EXPECT_EQ(QORRscCatalog::BuildResource("KUVClassAWorkbench", "Panel.IconName", value, params, 2), S_OK);
  EXPECT_EQ(value, "I_Pallet_32.png");

  // The string still holds the icon name here. A failed lookup must overwrite it with the default,
  // so that no value from an earlier call passes for a result.
  EXPECT_EQ(QORRscCatalog::BuildResource("KUVClassAWorkbench", "Other.MouseButton", value, nullptr, 0, nullptr), E_FAIL);
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_TRUE(value.IsNull()) << "a null default gives a null string";
  // The default is delivered together with E_FAIL: the result says whether the resource was found,
  // and the value can be used either way.
  EXPECT_EQ(QORRscCatalog::BuildResource("NoSuchWorkbench", "Crown.MouseButton", value, nullptr, 0, "LeftKey"), E_FAIL);
  EXPECT_EQ(value, "LeftKey");
  // Messages and resources are separate catalogues even under one name.
  EXPECT_EQ(QORMsgCatalog::BuildMessage("KUVClassAWorkbench", "Crown.MouseButton"), "");
}
