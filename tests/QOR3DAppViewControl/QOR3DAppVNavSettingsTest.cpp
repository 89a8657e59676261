// The navigation settings facade: shipped values, reads and writes by id, ranges, defaults, saving.
#include "QOR3DAppVNavSettings.h"

#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORSysSettingRepository.h"

#include "QOR3DAppSessionTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace {
// Exercises the static settings facade S from both sides: a value goes in or out by id through S,
// and the repository beneath is read by key to see what is really stored. Tests run either on the
// shipped values or, after UseEmptyInstallation, with nothing stored, so that a value found must
// have been written by the test. Writes are visible in this process at once, while Save puts them
// in the user's file and triggers the update callback. Reopened supplies a second repository,
// which shows what was saved rather than what is held in memory.
typedef QOR3DAppVNavSettings S;

// Shipped administrator values, a private user settings folder (see QOR3DAppSessionTest).
class QOR3DAppVNavSettingsTest : public QOR3DAppSessionTest {
 protected:
  // The base call is qualified because this overload hides the base one of the same name;
  // unqualified, it would look for a one-argument version here and not compile.
  std::filesystem::path UserFile() const { return QOR3DAppSessionTest::UserFile("QOR3DAppVNavSettings"); }
  // Gives a repository object other than the one S works on, so unsaved writes made through S do
  // not show in it.
  static QORSysSettingRepository* Reopened() { return QOR3DAppSessionTest::Reopened("QOR3DAppVNavSettings"); }
};

// Subscribes to the repository's update event. It counts the calls and also reads a setting from
// inside the handler, which shows whether the new value can already be read when the event
// arrives.
class QORUpdateCounter : public QOREventSubscriber {
 public:
  void OnUpdated(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) {
    ++calls;
    // Zero in this field means the handler never ran: RobotSize starts at 15, and a failed read
    // would leave -1.
    robotSizeSeen = S::ReadInt(S::RobotSize);
  }
  int calls = 0;
  int robotSizeSeen = 0;
};

// One setting as the ids list declares it. A minimum and maximum of -1 together mark a colour,
// which has four components instead of one scalar.
struct QORVNavIdRow {
  int id;
  const char* key;
  int minimum;
  int maximum;
};
// The list is expanded with a macro defined just for this table, and #key turns the key into the
// string used to query the repository. RobotSize, for instance, becomes a row with the key
// "RobotSize" and the bounds 15 and 35. A setting added to the list is therefore tested without
// touching this table.
constexpr QORVNavIdRow kIdTable[] = {
#define QOR3DAPP_VNAV_SETTING(id, key, minimum, maximum) {id, #key, minimum, maximum},
#include "QOR3DAppVNavSettingsIds.def"
#undef QOR3DAPP_VNAV_SETTING
};
}  // namespace

TEST_F(QOR3DAppVNavSettingsTest, ShippedAdministratorValuesCoverEveryIdWithinItsRange) {
  // Ids run from 0 to 83. Adding or removing a setting must change this number too, along with the
  // tests that use 84 as the first invalid id.
  ASSERT_EQ(std::size(kIdTable), 84u);
  QORSysSettingRepository* repo = S::GetRepository();
  ASSERT_NE(repo, nullptr);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  for (const QORVNavIdRow& row : kIdTable) {
    SCOPED_TRACE(row.key);
    const S::Id id = static_cast<S::Id>(row.id);
    EXPECT_EQ(S::GetMinValue(id), row.minimum);
    EXPECT_EQ(S::GetMaxValue(id), row.maximum);
    // Both bounds have to be -1. A scalar range that merely contains -1, such as -100 to 100,
    // still takes the other branch.
    if (row.minimum == -1 && row.maximum == -1) {
      // Room for five, so that a surplus component is not hidden by a buffer of just the right
      // size.
      unsigned int stored[5] = {};
      EXPECT_EQ(repo->ReadAttr(row.key, stored, 5), 4);  // exactly four components
      unsigned int r = 0, g = 0, b = 0, a = 0;
      S::ReadColor(id, r, g, b, a);
      // The 255 limit is checked on the shipped data here because WriteColor does not enforce it.
      for (unsigned int c : {r, g, b, a}) EXPECT_LE(c, 255u);
      EXPECT_EQ(r, stored[0]);
      EXPECT_EQ(a, stored[3]);
    } else {
      double stored[2] = {};
      EXPECT_EQ(repo->ReadAttr(row.key, stored, 2), 1);  // exactly one value
      // Whole-number settings are read as double too; an int converts to double exactly, so the
      // equality below holds for them as well.
      const double value = S::ReadDouble(id);
      EXPECT_EQ(value, stored[0]);
      EXPECT_GE(value, row.minimum);
      EXPECT_LE(value, row.maximum);
    }
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVNavSettingsTest, WithoutRepositoryReadsGiveMinusOneAndWritesDoNothingUntilItAppears) {
  // With no user settings folder known there is no repository, and each facade call below has to
  // cope with a null one.
  QORSetEnv("QORUserSettingPath", nullptr);
  EXPECT_EQ(S::GetRepository(), nullptr);
  EXPECT_EQ(S::ReadInt(S::AnimationTime), -1);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), -1.0);
  EXPECT_EQ(S::ReadFloat(S::StepRotationValue), -1.0f);
  unsigned int r = 0, g = 0, b = 0, a = 0;
  S::ReadColor(S::BackgroundColor, r, g, b, a);
  EXPECT_EQ(r + g + b + a, 4u * 255u);
  // The values written here lie within their ranges, so the missing repository is the reason they
  // are dropped, not the range check.
  S::WriteInt(S::RobotSize, 30);
  S::WriteDouble(S::MouseWarp, 5.0);
  S::WriteFloat(S::StepRotationValue, 30.0f);
  S::WriteColor(S::BackgroundColor, 1, 2, 3, 4);
  S::RestoreDefault(S::RobotSize);
  S::Save();
  EXPECT_TRUE(std::filesystem::is_empty(user));
  // The bounds do not need the repository.
  EXPECT_EQ(S::GetMaxValue(S::RobotSize), 35);

  // The folder becomes known: the next call finds the repository, and none of the writes above happened.
  QORSetEnv("QORUserSettingPath", user.c_str());
  // Starts the count afresh, so that the final check covers just the calls made once the folder is
  // known.
  QORCheckLog::Clear();
  // This read has to find the repository by itself, before GetRepository is called again. It would
  // give -1 if the earlier failed lookup had been remembered.
  const int shippedSize = S::ReadInt(S::RobotSize);
  EXPECT_NE(S::GetRepository(), nullptr);
  EXPECT_GE(shippedSize, 15);
  EXPECT_LE(shippedSize, 35);
  EXPECT_NE(S::ReadDouble(S::MouseWarp), 5.0);
  S::ReadColor(S::BackgroundColor, r, g, b, a);
  EXPECT_NE(r, 1u);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVNavSettingsTest, WithoutStoredValueReadsGiveMinusOneAndColoursGive255) {
  // Unlike the case without a repository, here one exists but holds no values. Reads give the same
  // -1 and 255, and a missing value is not logged as a failed check.
  UseEmptyInstallation();
  EXPECT_EQ(S::ReadInt(S::AnimationTime), -1);
  EXPECT_EQ(S::ReadFloat(S::MouseWarp), -1.0f);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), -1.0);
  unsigned int r = 0, g = 0, b = 0, a = 0;
  S::ReadColor(S::BackgroundColor, r, g, b, a);
  EXPECT_EQ(r, 255u);
  EXPECT_EQ(g, 255u);
  EXPECT_EQ(b, 255u);
  EXPECT_EQ(a, 255u);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVNavSettingsTest, ScalarWritersKeepToTheIdsRangeBoundsIncluded) {
  UseEmptyInstallation();
  QORSysSettingRepository* repo = S::GetRepository();
  ASSERT_NE(repo, nullptr);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  enum Kind { Int, Float, Double };
  // The value is kept as double for all three kinds and cast back at the call. Nothing is lost:
  // the ints used fit exactly, and a float survives the trip to double and back.
  struct Row {
    S::Id id;
    const char* key;
    Kind kind;
    double value;
    bool written;
  };
  // Rows sit on a bound or just past it. std::nextafter gives the closest representable neighbour,
  // so 10000.0f becomes about 10000.001, the smallest float that must be refused. NaN needs its
  // own rows because it compares false with both bounds: a check asking only whether a value is
  // below the minimum or above the maximum would let it through.
  const Row rows[] = {
      {S::RobotSize, "RobotSize", Int, 14, false},
      {S::RobotSize, "RobotSize", Int, 15, true},
      {S::RobotSize, "RobotSize", Int, 35, true},
      {S::RobotSize, "RobotSize", Int, 36, false},
      {S::AnimationTime, "AnimationTime", Int, 0, false},
      {S::AnimationTime, "AnimationTime", Int, 50, true},
      {S::RobotDynamicMeasurementValue, "RobotDynamicMeasurementValue", Int, -10000000, true},
      {S::RobotDynamicMeasurementValue, "RobotDynamicMeasurementValue", Int, -10000001, false},
      {S::PixelSizeHeight, "PixelSizeHeight", Int, 999999999, true},
      {S::PixelSizeHeight, "PixelSizeHeight", Int, 0, false},
      {S::NavigationMode, "NavigationMode", Int, 1, true},
      {S::PreferredSculptTool, "PreferredSculptTool", Int, 2, false},
      {S::MouseWarp, "MouseWarp", Double, 0.5, false},
      {S::MouseWarp, "MouseWarp", Double, 1.0, true},
      {S::MouseWarp, "MouseWarp", Double, 10000.0, true},
      {S::MouseWarp, "MouseWarp", Double, std::nextafter(10000.0, inf), false},
      {S::MouseWarp, "MouseWarp", Double, std::nextafter(1.0, 0.0), false},
      {S::MouseWarp, "MouseWarp", Double, nan, false},
      {S::MouseWarp, "MouseWarp", Double, inf, false},
      {S::StepRotationValue, "StepRotationValue", Double, 360.0, true},
      {S::StepRotationValue, "StepRotationValue", Double, 0.0, true},
      {S::StepRotationValue, "StepRotationValue", Double, -1e-9, false},
      {S::G32ndTolerance, "G32ndTolerance", Double, 90.0, true},
      {S::StepTranslationValue, "StepTranslationValue", Float, 10000.0, true},
      {S::StepTranslationValue, "StepTranslationValue", Float, std::nextafter(10000.0f, 1e9f), false},
      {S::StepTranslationValue, "StepTranslationValue", Float, -1e-30, false},
      {S::StepTranslationValue, "StepTranslationValue", Float, nan, false},
      {S::StepTranslationValue, "StepTranslationValue", Float, -inf, false},
      {S::LawSliderVValue, "LawSliderVValue", Float, 100.0, true},
      // A colour id's bounds are -1 and -1, so the scalar writers take only -1.
      {S::BackgroundColor, "BackgroundColor", Int, -1, true},
      {S::BackgroundColor, "BackgroundColor", Int, 0, false},
      {S::BackgroundColor, "BackgroundColor", Int, 255, false},
      {S::CrvProcTrimmedColor, "CrvProcTrimmedColor", Double, -1.0, true},
      {S::HighLight0Color, "HighLight0Color", Float, 0.0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.value) + " kind " + std::to_string(r.kind));
    // Several rows share an id, so the previous row's value must go first. Otherwise the 10000.0
    // accepted for MouseWarp would still be found after the next row's refused write, and that row
    // would look written. With no administrator value, restoring leaves nothing stored.
    S::RestoreDefault(r.id);
    int n = 0;
    if (r.kind == Int) {
      S::WriteInt(r.id, static_cast<int>(r.value));
      int v = 0;
      // Asks the repository and not S, because S gives -1 both for a missing value and for a
      // stored -1, which some rows write.
      n = repo->ReadAttr(r.key, &v, 1);
      if (n == 1) {
        EXPECT_EQ(v, static_cast<int>(r.value));
      }
    } else if (r.kind == Float) {
      S::WriteFloat(r.id, static_cast<float>(r.value));
      float v = 0;
      n = repo->ReadAttr(r.key, &v, 1);
      if (n == 1) {
        EXPECT_EQ(v, static_cast<float>(r.value));
      }
    } else {
      S::WriteDouble(r.id, r.value);
      double v = 0;
      n = repo->ReadAttr(r.key, &v, 1);
      if (n == 1) {
        EXPECT_EQ(v, r.value);
      }
    }
    EXPECT_EQ(n == 1, r.written);
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVNavSettingsTest, BoundsOfTheTable) {
  struct Row {
    int id;
    int minimum, maximum;
  };
  // Covers the first and last ids, 0 and 83, and the values just outside them. An invalid id gives
  // the same -1 and -1 as a colour such as 42, so bounds alone cannot tell the two apart.
  const Row rows[] = {{0, 0, 1},           {2, 1, 50},   {7, 1, 10000},  {18, 1, 999999999},
                      {30, -10000000, 10000000},         {34, -100, 100}, {37, 1, 2},
                      {42, -1, -1},        {49, -1, -1}, {66, -1, -1},   {83, 0, 1},
                      {84, -1, -1},        {-1, -1, -1}, {INT_MIN, -1, -1}, {INT_MAX, -1, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(S::GetMinValue(static_cast<S::Id>(r.id)), r.minimum);
    EXPECT_EQ(S::GetMaxValue(static_cast<S::Id>(r.id)), r.maximum);
  }
}

TEST_F(QOR3DAppVNavSettingsTest, InvalidIdsReadMinusOneAndWriteNothing) {
  for (int raw : {84, -1, 1000, INT_MIN}) {
    SCOPED_TRACE(raw);
    const S::Id id = static_cast<S::Id>(raw);
    EXPECT_EQ(S::ReadInt(id), -1);
    EXPECT_EQ(S::ReadFloat(id), -1.0f);
    EXPECT_EQ(S::ReadDouble(id), -1.0);
    unsigned int r = 0, g = 0, b = 0, a = 0;
    S::ReadColor(id, r, g, b, a);
    EXPECT_EQ(r + g + b + a, 4u * 255u);
    // -1 is the one value that fits the -1 to -1 bounds of an invalid id. A writer relying on the
    // range check alone would accept it, so the id itself must be checked as well.
    S::WriteInt(id, -1);
    S::WriteFloat(id, -1.0f);
    S::WriteDouble(id, -1.0);
    S::WriteColor(id, 1, 2, 3, 4);
    S::RestoreDefault(id);
  }
  // Nothing was written, so saving has nothing to put in a file.
  S::Save();
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVNavSettingsTest, ColoursAreWrittenWithoutRangeAndReadBackAsStored) {
  UseEmptyInstallation();
  QORSysSettingRepository* repo = S::GetRepository();
  ASSERT_NE(repo, nullptr);
  unsigned int r = 0, g = 0, b = 0, a = 0;
  // 300 is above the usual 255, and 4000000000 is above the largest 32-bit signed int, 2147483647,
  // so the components must stay unsigned all the way.
  S::WriteColor(S::BackgroundColor, 0, 128, 300, 4000000000u);
  S::ReadColor(S::BackgroundColor, r, g, b, a);
  EXPECT_EQ(r, 0u);
  EXPECT_EQ(g, 128u);
  EXPECT_EQ(b, 300u);
  EXPECT_EQ(a, 4000000000u);
  unsigned int stored[4] = {};
  EXPECT_EQ(repo->ReadAttr("BackgroundColor", stored, 4), 4);
  // Three stored components: the alpha offered stays 255.
  const unsigned int rgb[3] = {10, 20, 30};
  // Written through the repository because WriteColor takes four components.
  repo->WriteAttr("ControlsActiveColor", rgb, 3);
  // The variables still hold the previous colour, with 4000000000 in a. Getting 255 back shows
  // that ReadColor sets its outputs itself and does not rely on the caller's initial values.
  S::ReadColor(S::ControlsActiveColor, r, g, b, a);
  EXPECT_EQ(r, 10u);
  EXPECT_EQ(b, 30u);
  EXPECT_EQ(a, 255u);
  // A value that is no colour (the -1 a scalar writer may put there) leaves the 255 defaults.
  S::WriteInt(S::HighLight1Color, -1);
  S::ReadColor(S::HighLight1Color, r, g, b, a);
  EXPECT_EQ(r + g + b + a, 4u * 255u);
}

TEST_F(QOR3DAppVNavSettingsTest, StoredMinusOneReadsLikeAFailedRead) {
  UseEmptyInstallation();
  S::WriteInt(S::RobotDynamicMeasurementValue, -1);
  S::WriteDouble(S::DefaultMaterialLightDirectionX, -1.0);
  int stored = 0;
  // The count of 1 proves that -1 really is stored. A caller who must tell it from a failed read
  // has to ask the repository, as here.
  ASSERT_EQ(S::GetRepository()->ReadAttr("RobotDynamicMeasurementValue", &stored, 1), 1);
  EXPECT_EQ(S::ReadInt(S::RobotDynamicMeasurementValue), -1);
  EXPECT_EQ(S::ReadDouble(S::DefaultMaterialLightDirectionX), -1.0);
  EXPECT_EQ(S::ReadInt(S::DefaultMaterialLightDirectionY), -1);  // never stored
}

TEST_F(QOR3DAppVNavSettingsTest, ReadsAnyIdInTheKindAskedWhenTheValueConverts) {
  S::WriteDouble(S::StepRotationValue, 22.5);
  EXPECT_EQ(S::ReadDouble(S::StepRotationValue), 22.5);
  EXPECT_EQ(S::ReadFloat(S::StepRotationValue), 22.5f);
  // A fraction makes the int read fail; it is neither rounded nor cut to 22. The 45.0 below
  // converts because it is whole.
  EXPECT_EQ(S::ReadInt(S::StepRotationValue), -1);  // not a whole number
  S::WriteDouble(S::StepRotationValue, 45.0);
  EXPECT_EQ(S::ReadInt(S::StepRotationValue), 45);
  S::WriteInt(S::RobotSize, 20);
  EXPECT_EQ(S::ReadDouble(S::RobotSize), 20.0);
}

TEST_F(QOR3DAppVNavSettingsTest, RestoreDefaultBringsBackTheAdministratorValue) {
  const int shippedSize = S::ReadInt(S::RobotSize);
  const double shippedWarp = S::ReadDouble(S::MouseWarp);
  unsigned int r0 = 0, g0 = 0, b0 = 0, a0 = 0;
  S::ReadColor(S::ControlsDefaultColor, r0, g0, b0, a0);
  // Without a shipped value both reads would give -1, and the comparison after restoring would
  // prove nothing.
  ASSERT_NE(shippedSize, -1);
  // Picks a size that differs from the shipped one and is still in range: 16 if 15 is shipped,
  // otherwise 15.
  const int otherSize = shippedSize == 15 ? 16 : 15;
  S::WriteInt(S::RobotSize, otherSize);
  S::WriteDouble(S::MouseWarp, shippedWarp + 1.0);
  // Flipping the lowest bit is sure to change red and keeps it within 255, as in 128 to 129 or 255
  // to 254.
  S::WriteColor(S::ControlsDefaultColor, r0 ^ 1, g0, b0, a0);
  EXPECT_EQ(S::ReadInt(S::RobotSize), otherSize);
  S::RestoreDefault(S::RobotSize);
  S::RestoreDefault(S::MouseWarp);
  S::RestoreDefault(S::ControlsDefaultColor);
  EXPECT_EQ(S::ReadInt(S::RobotSize), shippedSize);
  EXPECT_EQ(S::ReadDouble(S::MouseWarp), shippedWarp);
  unsigned int r = 0, g = 0, b = 0, a = 0;
  S::ReadColor(S::ControlsDefaultColor, r, g, b, a);
  EXPECT_EQ(r, r0);
  // And the restored default is what a later process sees after saving.
  S::WriteInt(S::RobotSize, otherSize);
  // The first save puts the other size in the user's file, so the second one has something to
  // undo. Without it the reopened repository would show the shipped size in any case.
  S::Save();
  S::RestoreDefault(S::RobotSize);
  S::Save();
  int reread = 0;
  EXPECT_EQ(Reopened()->ReadAttr("RobotSize", &reread, 1), 1);
  EXPECT_EQ(reread, shippedSize);
}

TEST_F(QOR3DAppVNavSettingsTest, SavePersistsTheWritesAndAnnouncesThem) {
  QORSysSettingRepository* repo = S::GetRepository();
  ASSERT_NE(repo, nullptr);
  QORUpdateCounter counter;
  // The subscription comes before the writes, so that an announcement made by a write itself would
  // be counted.
  ASSERT_NE(AddCallback(&counter, repo, QORSysSettingRepository_Updated, &QORUpdateCounter::OnUpdated), 0);
  S::WriteInt(S::RobotSize, 33);
  S::WriteDouble(S::MouseWarp, 2.5);
  S::WriteFloat(S::StepTranslationValue, 0.25f);
  S::WriteColor(S::BackgroundColor, 1, 2, 3, 4);
  EXPECT_EQ(counter.calls, 0);
  S::Save();
  // Four writes lead to a single announcement, made by Save and not by the writers.
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(counter.robotSizeSeen, 33);
  EXPECT_TRUE(std::filesystem::exists(UserFile()));

  QORSysSettingRepository* fresh = Reopened();
  ASSERT_NE(fresh, nullptr);
  // Were this the same object, the reads below would show values in memory and say nothing about
  // the file.
  ASSERT_NE(fresh, repo);
  int size = 0;
  double warp = 0;
  float step = 0;
  unsigned int colour[4] = {};
  EXPECT_EQ(fresh->ReadAttr("RobotSize", &size, 1), 1);
  EXPECT_EQ(size, 33);
  EXPECT_EQ(fresh->ReadAttr("MouseWarp", &warp, 1), 1);
  // 2.5 and 0.25 are exact in binary, so they can be compared for equality after the trip through
  // the file.
  EXPECT_EQ(warp, 2.5);
  EXPECT_EQ(fresh->ReadAttr("StepTranslationValue", &step, 1), 1);
  EXPECT_EQ(step, 0.25f);
  EXPECT_EQ(fresh->ReadAttr("BackgroundColor", colour, 4), 4);
  EXPECT_EQ(colour[3], 4u);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVNavSettingsTest, WritesWithoutSaveStayInThisProcess) {
  const int shippedSize = S::ReadInt(S::RobotSize);
  const int otherSize = shippedSize == 15 ? 16 : 15;
  S::WriteInt(S::RobotSize, otherSize);
  EXPECT_EQ(S::ReadInt(S::RobotSize), otherSize);
  int reread = 0;
  // S already gives the other size, yet a reopened repository still has the shipped one, because
  // Save was not called.
  EXPECT_EQ(Reopened()->ReadAttr("RobotSize", &reread, 1), 1);
  EXPECT_EQ(reread, shippedSize);
}
