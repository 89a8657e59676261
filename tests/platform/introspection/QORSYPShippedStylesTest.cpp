// The style sheets the library ships are read whole under the format's rules: none is malformed.
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORSYPStyle.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(QORSYPShippedStyles, EverySheetOfTheLibraryLoadsWithoutAReport) {
  // The library's folder holds resources/styles, as an installation does.
  const std::filesystem::path library =
      std::filesystem::path(QOR_INTROSPECTION_TEST_DIR) / ".." / ".." / ".." / "QOR3DAppImmersiveDialog";
  const char* previous = QORGetEnvValue("QORInstallPath");
  const std::string kept = previous ? previous : "";
  QORSetEnv("QORInstallPath", library.string().c_str());
  const bool quiet = QORCheckLog::SetQuiet(true);
  int sheets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(library / "resources" / "styles")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".QORSYPStyle" && ext != ".sypstyle") continue;  // the .xml files are UI templates
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    QORCheckLog::Clear();
    QORSYPStyle* style = nullptr;
    EXPECT_EQ(QORSYPStyle::Load(name, style), S_OK);
    QORSmartPtr<QORSYPStyle> held = QORSmartPtr<QORSYPStyle>::Adopt(style);
    ASSERT_TRUE(held);
    EXPECT_GT(held->GetTemplateCount(), 0);
    EXPECT_EQ(QORCheckLog::Count(), 0);
    ++sheets;
  }
  EXPECT_GT(sheets, 0) << "no sheet found under " << library.string();
  QORCheckLog::Clear();
  QORCheckLog::SetQuiet(quiet);
  QORSetEnv("QORInstallPath", previous ? kept.c_str() : nullptr);
}
