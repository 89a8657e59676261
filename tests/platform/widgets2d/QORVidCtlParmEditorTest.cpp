// The parameter field: a knowledge parameter shown in its unit, typed values stored and told once to the template's handler, refused texts, and the parameter followed only while it is the field's.
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPBuilderMacros.h"
#include "QORVidCtlParmEditor.h"
#include "QORZulGlobalFunctions.h"
#include "QORZulParmText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A panel whose template holds two parameter fields and handles their edits, reading the value
// back through the field's "Parm" property as a client's handler does.
class QORTestParmPanelCtl : public QORVidCtl {
  QOR_DECLARE_CLASS(QORTestParmPanelCtl)

 public:
  QORTestParmPanelCtl() { SetCustomStyle("QORTestParmPanel.sypstyle", "Default", ""); }

  void OnParmChange(QORBaseUnknown* sender, QORSYPEventArgs*) {
    QORVidCtl* field = QORSysDynamicCast<QORVidCtl>(sender);
    QORISYPIntrospectable_var introspectable(field);
    QORBaseUnknown* boxed = nullptr;
    double value = -1.0;
    if (introspectable && introspectable->GetProperty("Parm", boxed) == S_OK && boxed) {
      value = QORZulParmText::GetShownValue(QORSysDynamicCast<QORIZulParm>(boxed));
      boxed->Release();
    }
    changes.push_back({field ? field->GetName().str() : std::string("?"), value});
  }

  struct Change {
    std::string sender;
    double value;
  };
  std::vector<Change> changes;
};
QOR_IMPLEMENT_CLASS(QORTestParmPanelCtl, QORVidCtl, "QORWidgets2DTests")

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORTestParmPanelCtl)
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORTestParmPanelCtl, OnParmChange, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORTestParmPanelCtl), "QORVidCtl")

namespace {
constexpr double kPi = 3.14159265358979323846;

class QORVidCtlParmEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORFillDictionary::Register("QORTestParmPanelCtlSYPMetaClassBuilder",
                                &fctCreateQORTestParmPanelCtlSYPMetaClassBuilder);
    if (const char* previous = QORGetEnvValue("QORInstallPath")) {
      _hadInstall = true;
      _previousInstall = previous;
    }
    const std::string install = (std::filesystem::path(QOR_WIDGETS2D_TEST_DIR) / "styles").string();
    QORSetEnv("QORInstallPath", install.c_str());
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();

    QORZulVolatileFactory* factory = QORZulGlobalFunctions::GetVolatileFactory();
    ASSERT_TRUE(factory);
    // As the navigation bar makes its step parameters: a length of 0.05 mm, an angle of 45
    // degrees, each with the range of its field.
    translation = QORIZulParm_var::Adopt(factory->CreateLength("TranslationParm", 0.05 * 0.001));
    rotation = QORIZulParm_var::Adopt(factory->CreateAngle("RotationIncrementParm", 45.0 * kPi / 180.0));
    translation->GetManipulator()->SetRange(0.001, 1, 10.0, 0);
    rotation->GetManipulator()->SetRange(0.0, 1, 360.0, 1);

    panel = QORSmartPtr<QORTestParmPanelCtl>::Adopt(new QORTestParmPanelCtl());
    linear = Field("LinearParmWidget");
    angular = Field("AngularParmWidget");
    ASSERT_TRUE(linear && angular);
    Bind(linear, translation.Get());
    Bind(angular, rotation.Get());
  }
  void TearDown() override {
    EXPECT_EQ(QORCheckLog::Count(), 0);
    QORCheckLog::SetQuiet(_quiet);
    QORSetEnv("QORInstallPath", _hadInstall ? _previousInstall.c_str() : nullptr);
  }
  QORVidCtlParmEditor* Field(const char* name) {
    return QORSysDynamicCast<QORVidCtlParmEditor>(panel->TryRetrieveSypNamedObject(name));
  }
  // As a client binds a field: through its introspection, by property name.
  static HRESULT Bind(QORVidCtlParmEditor* field, QORBaseUnknown* value) {
    QORISYPIntrospectable_var introspectable(field);
    return introspectable ? introspectable->SetProperty("Parm", value) : E_NOINTERFACE;
  }
  static double Degrees(const QORIZulParm_var& p) { return p->GetStoredValue() * 180.0 / kPi; }

  QORIZulParm_var translation, rotation;
  QORSmartPtr<QORTestParmPanelCtl> panel;
  QORVidCtlParmEditor* linear = nullptr;
  QORVidCtlParmEditor* angular = nullptr;
  bool _quiet = false;
  bool _hadInstall = false;
  std::string _previousInstall;
};
}  // namespace

TEST_F(QORVidCtlParmEditorTest, FieldsShowTheirParameterInItsUnitAndFollowChangesMadeByCode) {
  EXPECT_EQ(linear->GetName(), "Linear");
  EXPECT_EQ(linear->GetParm(), translation.Get());
  EXPECT_EQ(linear->GetText(), "0.05mm");
  EXPECT_EQ(angular->GetText(), "45deg");

  translation->SetStoredValue(0.001);
  rotation->SetStoredValue(30.0 * kPi / 180.0);
  EXPECT_EQ(linear->GetText(), "1mm");
  EXPECT_EQ(angular->GetText(), "30deg");
  EXPECT_TRUE(panel->changes.empty()) << "a change made by code is no edit of the user";
}

TEST_F(QORVidCtlParmEditorTest, ATypedValueReachesTheParameterAndIsToldOnce) {
  EXPECT_EQ(angular->PerformTextEntry("30"), 1);
  EXPECT_NEAR(Degrees(rotation), 30.0, 1e-12);
  EXPECT_EQ(angular->GetText(), "30deg");
  ASSERT_EQ(panel->changes.size(), 1u);
  EXPECT_EQ(panel->changes[0].sender, "Angular");
  EXPECT_NEAR(panel->changes[0].value, 30.0, 1e-12) << "the handler reads the new value";

  EXPECT_EQ(linear->PerformTextEntry(" 2.5 mm"), 1);
  EXPECT_NEAR(translation->GetStoredValue(), 0.0025, 1e-15);
  EXPECT_EQ(linear->GetText(), "2.5mm");
  ASSERT_EQ(panel->changes.size(), 2u);
  EXPECT_EQ(panel->changes[1].sender, "Linear");

  // The value it already holds is taken without a change to tell.
  EXPECT_EQ(angular->PerformTextEntry("30deg"), 1);
  EXPECT_EQ(panel->changes.size(), 2u);
}

TEST_F(QORVidCtlParmEditorTest, RefusedTextsKeepTheOldValue) {
  const struct {
    const char* name;
    bool onLinear;  // else the angular field
    const char* typed;
  } rows[] = {
      {"empty", false, ""},
      {"not a number", false, "ten"},
      {"number with garbage", false, "30x"},
      {"not finite", false, "inf"},
      {"another unit", false, "30mm"},
      {"above the angle's range", false, "361"},
      {"below the angle's range", false, "-5"},
      {"below the step's lower bound", true, "0.0001"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORVidCtlParmEditor* field = row.onLinear ? linear : angular;
    const double before = field->GetParm()->GetStoredValue();
    const QORUnicodeString shown = field->GetText();
    EXPECT_EQ(field->PerformTextEntry(row.typed), 0);
    EXPECT_EQ(field->GetParm()->GetStoredValue(), before);
    EXPECT_EQ(field->GetText(), shown);
  }
  EXPECT_TRUE(panel->changes.empty());

  angular->SetEnableFlag(0);
  EXPECT_EQ(angular->PerformTextEntry("30"), 0) << "a disabled field takes nothing";
  EXPECT_NEAR(Degrees(rotation), 45.0, 1e-12);
  EXPECT_TRUE(panel->changes.empty());
}

TEST_F(QORVidCtlParmEditorTest, AFieldFollowsOnlyTheParameterItHolds) {
  // Another kind of object is no parameter: the field keeps the one it has.
  const QORBaseUnknown_var number = QORBaseUnknown_var::Adopt(QORBoxingOf<double>::Box(2.0));
  EXPECT_EQ(Bind(angular, number.Get()), E_FAIL);
  EXPECT_EQ(angular->GetParm(), rotation.Get());

  // Rebound, the field lets go of its previous parameter.
  QORIZulParm_var warp = QORIZulParm_var::Adopt(QORZulGlobalFunctions::GetVolatileFactory()->CreateReal("MouseWarpParm", 100.0));
  EXPECT_EQ(Bind(angular, warp.Get()), S_OK);
  EXPECT_EQ(angular->GetText(), "100");
  EXPECT_EQ(rotation->GetSubscriptionCount(QORIZulParm::ValueChangedEvt()), 0);
  rotation->SetStoredValue(1.0);
  EXPECT_EQ(angular->GetText(), "100");

  EXPECT_EQ(Bind(angular, nullptr), S_OK);
  EXPECT_EQ(angular->GetText(), "");
  EXPECT_EQ(angular->PerformTextEntry("5"), 0) << "no parameter, nothing to edit";

  // The parameter outlives the fields: changing it once they are gone must touch nothing.
  panel = nullptr;
  EXPECT_EQ(translation->SetStoredValue(0.004), S_OK);
  EXPECT_EQ(translation->GetSubscriptionCount(QORIZulParm::ValueChangedEvt()), 0);
}
