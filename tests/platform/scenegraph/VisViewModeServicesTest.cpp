// The user's custom view mode: kept in the visualisation settings across sessions, applied to a
// visualisation viewer only when what is stored is a view-mode mask.
#include "QOR3DViewer.h"
#include "QOREventSubscriber.h"
#include "QORSettingsTestFixture.h"
#include "QORVizViewer.h"
#include "VisViewModeServices.h"

#include <utility>

namespace {
class QORViewModeHeard : public QOREventSubscriber {
 public:
  void Listen(QORVizViewer* viz) {
    AddCallback(viz->GetCallbackManager(), QORVizViewer::VIEWER_VIEWMODE_CHANGED(), &QORViewModeHeard::Heard);
  }
  void Heard(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) {
    ++count;
    if (release) std::exchange(release, nullptr)->Release();
  }
  int count = 0;
  QORBaseUnknown* release = nullptr;  // a reference let go of while the change is announced
};

class VisViewModeServicesTest : public QORSettingsFixture {
 protected:
  void SetUp() override {
    QORSettingsFixture::SetUp();
    viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(100.0f, 100.0f));
  }
  void TearDown() override {
    heard.RemoveSubscriberCallbacks();
    viewer = nullptr;
    QORSettingsFixture::TearDown();
  }
  QORVizViewer* Viz() const { return viewer->GetVizViewer(); }

  QORSmartPtr<QOR3DViewer> viewer;
  QORViewModeHeard heard;
};
}  // namespace

TEST_F(VisViewModeServicesTest, TheCustomModeOutlivesTheSessionAndANegativeOneIsRefused) {
  ASSERT_EQ(VisViewModeServices::SetCustomViewMode(44), S_OK);
  EXPECT_EQ(VisViewModeServices::SetCustomViewMode(-1), E_FAIL);
  EXPECT_TRUE(std::filesystem::exists(UserFile(VisViewModeServices::kRepository)));
  QORSysSettingRepository::ForgetAll();  // the next session reads the files again
  int mask = -1;
  EXPECT_EQ(VisViewModeServices::GetCustomViewMode(mask), S_OK);
  EXPECT_EQ(mask, 44);
}

TEST_F(VisViewModeServicesTest, ApplyingPutsTheViewerInTheCustomModeAndAnnouncesItOnce) {
  ASSERT_EQ(VisViewModeServices::SetCustomViewMode(44), S_OK);
  heard.Listen(Viz());
  EXPECT_EQ(VisViewModeServices::ApplyCustomViewMode(Viz()), S_OK);
  EXPECT_EQ(Viz()->GetViewMode(), 44);
  EXPECT_EQ(heard.count, 1);
  // Already in that mode: nothing changed, so nothing is announced.
  EXPECT_EQ(VisViewModeServices::ApplyCustomViewMode(Viz()), S_OK);
  EXPECT_EQ(heard.count, 1);
}

TEST_F(VisViewModeServicesTest, OnlyAStoredMaskIsApplied) {
  struct Row {
    const char* name;
    const char* attr;  // the user file's entry for the key; null: no file
    int reports;  // a malformed file is reported when opened, a negative mask at each read
  };
  const Row rows[] = {
      {"nothing stored", nullptr, 0},
      {"a negative value", "<Attr key=\"CustomViewMode\" type=\"int\"><Value>-3</Value></Attr>", 2},
      {"text", "<Attr key=\"CustomViewMode\" type=\"string\"><Value>shaded</Value></Attr>", 0},
      {"beyond an int", "<Attr key=\"CustomViewMode\" type=\"unsigned int\"><Value>4000000000</Value></Attr>", 0},
      {"a real", "<Attr key=\"CustomViewMode\" type=\"double\"><Value>2.5</Value></Attr>", 0},
      {"not a whole number", "<Attr key=\"CustomViewMode\" type=\"int\"><Value>12abc</Value></Attr>", 1},
  };
  Viz()->SetViewMode(7);
  heard.Listen(Viz());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QORSysSettingRepository::ForgetAll();
    std::filesystem::remove(UserFile(VisViewModeServices::kRepository));
    if (row.attr) WriteText(UserFile(VisViewModeServices::kRepository), Doc(row.attr));
    QORCheckLog::Clear();
    int mask = -1;
    EXPECT_EQ(VisViewModeServices::GetCustomViewMode(mask), E_FAIL);
    EXPECT_EQ(mask, 0);
    EXPECT_EQ(VisViewModeServices::ApplyCustomViewMode(Viz()), E_FAIL);
    EXPECT_EQ(Viz()->GetViewMode(), 7);
    EXPECT_EQ(heard.count, 0);
    EXPECT_EQ(QORCheckLog::Count(), row.reports);
  }
  EXPECT_EQ(VisViewModeServices::ApplyCustomViewMode(nullptr), E_FAIL);
}

TEST_F(VisViewModeServicesTest, ASubscriberMayLetGoOfTheViewerWhileTheModeChanges) {
  ASSERT_EQ(VisViewModeServices::SetCustomViewMode(44), S_OK);
  heard.Listen(Viz());
  QORVizViewer* viz = Viz();
  heard.release = viewer.Detach();  // the announcement ends the viewer, and the viewer its viz viewer
  EXPECT_EQ(VisViewModeServices::ApplyCustomViewMode(viz), S_OK);
  EXPECT_EQ(heard.count, 1);
}
