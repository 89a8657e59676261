// A colour repository and its high-contrast companion, driven as the colour service switches templates.
#include "QORSettingsTestFixture.h"

namespace {
class QORCompanionTest : public QORSettingsFixture {
 protected:
  void SetUp() override {
    QORSettingsFixture::SetUp();
    WriteText(AdminFile("Colors"), Doc(R"(<Attr key="HighContrastRepositoryExists" type="int"><Value>1</Value></Attr>
<Attr key="ViewAligned" type="unsigned int"><Value>200</Value><Value>200</Value><Value>200</Value></Attr>
<Attr key="ControlsActive" type="unsigned int"><Value>0</Value><Value>0</Value><Value>255</Value></Attr>
)"));
    WriteText(AdminFile("Colors_HighContrast"), Doc(R"(<Attr key="ViewAligned" type="unsigned int"><Value>255</Value><Value>255</Value><Value>0</Value></Attr>
<Attr key="ControlsActive" type="unsigned int"><Value>0</Value><Value>255</Value><Value>255</Value></Attr>
)"));
    // Earlier sessions left user values in both.
    WriteText(UserFile("Colors"), Doc(R"(<Attr key="ViewAligned" type="unsigned int"><Value>1</Value><Value>2</Value><Value>3</Value></Attr>
)"));
    WriteText(UserFile("Colors_HighContrast"), Doc(R"(<Attr key="ViewAligned" type="unsigned int"><Value>9</Value><Value>9</Value><Value>9</Value></Attr>
)"));
  }
  static std::vector<unsigned int> Rgb(QORSysSettingRepository* repo, const char* key) {
    unsigned int v[3] = {};
    return repo->ReadAttr(key, v, 3) == 3 ? std::vector<unsigned int>(v, v + 3) : std::vector<unsigned int>();
  }
  typedef std::vector<unsigned int> RGB;
};
}  // namespace

TEST_F(QORCompanionTest, HighContrastValuesAreCopiedFromTheCompanionsAdministratorValues) {
  QORSysSettingRepository* colors = QORSysSettingRepository::GetRepository("Colors", 0);
  ASSERT_NE(colors, nullptr);
  int exists = 0;
  ASSERT_EQ(colors->ReadAttr("HighContrastRepositoryExists", &exists, 1), 1);
  ASSERT_EQ(exists, 1);
  QORSysSettingRepository* companion = QORSysSettingRepository::GetRepository("Colors_HighContrast", 0);
  ASSERT_NE(companion, nullptr);
  EXPECT_EQ(Rgb(companion, "ViewAligned"), (RGB{9, 9, 9}));

  // The copy: both reset, the companion saved, its values written into the repository, saved.
  EXPECT_EQ(colors->ResetToAdminValues(), S_OK);
  EXPECT_EQ(Rgb(colors, "ViewAligned"), (RGB{200, 200, 200}));
  EXPECT_EQ(companion->ResetToAdminValues(), S_OK);
  EXPECT_EQ(companion->SaveRepository(), S_OK);
  for (const char* key : {"ViewAligned", "ControlsActive"}) {
    RGB rgb = Rgb(companion, key);
    ASSERT_EQ(rgb.size(), 3u) << key;
    EXPECT_EQ(colors->WriteAttr(key, rgb.data(), 3), 1) << key;
  }
  EXPECT_EQ(colors->SaveRepository(), S_OK);

  // What the next process reads: the companion's own values gone, the repository holding them.
  QORSysSettingRepository::ForgetAll();
  colors = QORSysSettingRepository::GetRepository("Colors", 0);
  companion = QORSysSettingRepository::GetRepository("Colors_HighContrast", 0);
  EXPECT_EQ(Rgb(companion, "ViewAligned"), (RGB{255, 255, 0}));
  EXPECT_EQ(Rgb(colors, "ViewAligned"), (RGB{255, 255, 0}));
  EXPECT_EQ(Rgb(colors, "ControlsActive"), (RGB{0, 255, 255}));
  EXPECT_EQ(companion->ResetToAdminValues(), S_FALSE);
  EXPECT_EQ(companion->SaveRepository(), S_FALSE);

  // Back to the default template: the reset brings the administrator colours, for good.
  EXPECT_EQ(colors->ResetToAdminValues(), S_OK);
  EXPECT_EQ(colors->SaveRepository(), S_OK);
  QORSysSettingRepository::ForgetAll();
  colors = QORSysSettingRepository::GetRepository("Colors", 0);
  EXPECT_EQ(Rgb(colors, "ViewAligned"), (RGB{200, 200, 200}));
  EXPECT_EQ(Rgb(colors, "ControlsActive"), (RGB{0, 0, 255}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QORCompanionTest, CompanionWithoutFilesHasNothingToCopy) {
  // A repository that says it has a companion which the installation does not ship: the
  // companion opens empty, so every read of it fails and nothing is written.
  std::filesystem::remove(AdminFile("Colors_HighContrast"));
  std::filesystem::remove(UserFile("Colors_HighContrast"));
  QORSysSettingRepository* companion = QORSysSettingRepository::GetRepository("Colors_HighContrast", 0);
  ASSERT_NE(companion, nullptr);
  EXPECT_EQ(companion->ResetToAdminValues(), S_FALSE);
  EXPECT_EQ(companion->SaveRepository(), S_FALSE);
  EXPECT_TRUE(Rgb(companion, "ViewAligned").empty());
  EXPECT_FALSE(std::filesystem::exists(UserFile("Colors_HighContrast")));
}
