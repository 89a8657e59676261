// 3D controls inside a component's template that take looks of their own: the handles' "GPManip" primitives set
// and bound from the sheet, their step activation following the component, and the properties components bind.
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPStyle.h"
#include "QORTestCheckReports.h"
#include "QORTransaction.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3D.h"
#include "QORV3DMathBoxing.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A component in the manner of a robot: per-handle step flags, a colour and computed constraints
// that its template binds.
class QORV3DTestRig : public QORV3DCtl {
 public:
  // The static local is built on the first call and shared by later ones, so the class has one
  // meta object. Its parent is QORV3DCtl's, and GetMetaObject returns the same object for an
  // instance.
  static QORMetaObject* MetaObject() {
    static QORMetaObject* const meta = fct_RetrieveMetaObject("QORV3DTestRig", QORMetaImplementation,
                                                              QORV3DCtl::MetaObject(), QORNull, "QORWidgets3DTests",
                                                              sizeof(QORV3DTestRig));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }

  int GetHandleTUStepFlag() const { return _tu; }
  // A nonzero argument is stored as 1, so 7 and 1 are the same value to the property. The name
  // given to the macro must match the one declared to the builder and used as a binding's Source
  // in the sheet, since the handles follow the change through it.
  void SetHandleTUStepFlag(int on) { QOR_SYP_CHANGE_PROPERTY(this, _tu, on ? 1 : 0, "HandleTUStepFlag"); }
  int GetHandleRUVStepFlag() const { return _ruv; }
  void SetHandleRUVStepFlag(int on) { QOR_SYP_CHANGE_PROPERTY(this, _ruv, on ? 1 : 0, "HandleRUVStepFlag"); }
  const QORVidColor& GetAxisColor() const { return _color; }
  void SetAxisColor(const QORVidColor& color) { QOR_SYP_CHANGE_PROPERTY(this, _color, color, "AxisColor"); }
  QORV3DLay3DConstraints GetSideConstraints() const { return _side; }
  // The builder declares SideConstraints read-only, so the test moves it through this method
  // instead of a property set. Announcing it under that name is what carries a later move to the
  // bound SideHandle.
  void MoveSide(const QORV3DLay3DConstraints& c) { QOR_SYP_CHANGE_PROPERTY(this, _side, c, "SideConstraints"); }

 private:
  int _tu = 0, _ruv = 0;
  QORVidColor _color;
  QORV3DLay3DConstraints _side;
};

// The names listed here are those the sheet can bind from. The two flags go in the int table as
// booleans, while the colour and the constraints go in the general one. The last line names the
// parent class, QORV3DCtl.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DTestRig)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORV3DTestRig, AxisColor, QORVidColor)
  QOR_SYP_PROPERTY_RO(QORV3DTestRig, SideConstraints, QORV3DLay3DConstraints)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORV3DTestRig, HandleTUStepFlag)
  QOR_SYP_PROPERTY_BOOL(QORV3DTestRig, HandleRUVStepFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, "QORV3DCtl")

namespace {

// Initialising this constant registers the builder during static initialisation, before a test
// applies a style. The lambda returns true only to give the constant a value.
const bool g_registered = [] {
  // The key is the class name followed by "SYPMetaClassBuilder"; renaming the class means changing
  // both the key and the function.
  QORFillDictionary::Register("QORV3DTestRigSYPMetaClassBuilder", &fctCreateQORV3DTestRigSYPMetaClassBuilder);
  return true;
}();

// Rig gives each of its two handles a look by template name. Inside a look the owner is the
// handle, so SourceScope="Outer" is needed to reach the rig's flags and colour; SideHandle sits
// directly in the rig's template and binds without it. Refusals holds only values that must be
// turned down, and is applied by the last test alone.
const char* const kStyle = R"(<Style>
  <Template Name="Rig">
    <Element Class="QORV3DLay3D" Name="Handles">
      <Element Class="QORV3DCtlHandleTranslation" Name="HandleTU" Template="HandleTULook"/>
      <Element Class="QORV3DCtlHandleRotation" Name="HandleRUV" Template="HandleRUVLook"/>
    </Element>
    <Element Class="QORV3DCtlHandle" Name="SideHandle">
      <Bind Property="Lay3DConstraints" Source="SideConstraints"/>
      <Bind Property="Color" Source="AxisColor"/>
      <Property Name="Opacity" Value="128"/>
      <Property Name="Texture" Value="Side.png"/>
      <Property Name="HaloTexture" Value="SideHalo.png"/>
      <Property Name="Dimension" Value="12 8"/>
    </Element>
  </Template>
  <Template Name="HandleTULook">
    <Element Class="QORV3DGraphicPrimitive" Name="GPManip">
      <Property Name="ManipulationType" Value="1"/>
      <Property Name="ManipulationDirection" Value="1, 0, 0"/>
      <Property Name="ManipulationOrigin" Value="0 0 2"/>
      <Property Name="TranslationIncrement" Value="2.5"/>
      <Bind Property="StepActivation" Source="HandleTUStepFlag" SourceScope="Outer"/>
      <Bind Property="Color" Source="AxisColor" SourceScope="Outer"/>
    </Element>
  </Template>
  <Template Name="HandleRUVLook">
    <Element Class="QORV3DGraphicPrimitive" Name="GPManip">
      <Property Name="ManipulationType" Value="3"/>
      <Property Name="RotationPoint" Value="1 2 3"/>
      <Property Name="RotationIncrement" Value="15"/>
      <Bind Property="StepActivation" Source="HandleRUVStepFlag" SourceScope="Outer"/>
    </Element>
  </Template>
  <Template Name="Refusals">
    <Element Class="QORV3DGraphicPrimitive" Name="GPManip">
      <Property Name="ManipulationType" Value="5"/>
      <Property Name="ManipulationType" Value="1.5"/>
      <Property Name="ManipulationDirection" Value="0 0 0"/>
      <Property Name="ManipulationDirection" Value="1 0"/>
      <Property Name="ManipulationOrigin" Value="1 nan 0"/>
      <Property Name="RotationPoint" Value="1e999 0 0"/>
      <Property Name="TranslationIncrement" Value="nan"/>
      <Property Name="RotationIncrement" Value="inf"/>
    </Element>
    <Element Class="QORV3DCtl" Name="Shown">
      <Property Name="Opacity" Value="256"/>
      <Property Name="Dimension" Value="-1 2"/>
      <Property Name="Lay3DOrigin" Value="1 2"/>
    </Element>
  </Template>
</Style>
)";

// Each test gets a new rig with no style yet and a new copy of the sheet on disk; the test body
// picks the template to apply.
class QORV3DCtlLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The former quiet state is kept so that TearDown can put it back for tests that run later in
    // the same process.
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    // The process id keeps test processes running at the same time out of each other's directory.
    _dir = std::filesystem::temp_directory_path() / ("qorv3dlook-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_dir / "resources" / "styles");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // sheet before SetStyle reads it.
    std::ofstream(_dir / "resources" / "styles" / "QORV3DTestRig.sypstyle") << kStyle;
    // The tests name the sheet without a path, so the install path must point at this directory
    // before the first SetStyle; the sheet is then found under resources/styles.
    QORSetEnv("QORInstallPath", _dir.c_str());
    _rig = QORSmartPtr<QORV3DTestRig>::Adopt(new QORV3DTestRig());
  }
  void TearDown() override {
    // The rig is released before the transaction ends and the directory goes. The first test has
    // already set it to null by then, and assigning null again does nothing.
    _rig = nullptr;
    QORTransaction::End();
    std::filesystem::remove_all(_dir);
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
  }
  // Looks in the rig's own template only, so an element of a handle's look is not found here. The
  // pointer holds no reference: callers check it before use and put it in a smart pointer if it
  // must outlive the template.
  template <class T>
  T* Named(const char* name) const {
    return QORSysDynamicCast<T>(_rig->TryRetrieveSypNamedObject(name));
  }
  std::filesystem::path _dir;
  bool _quiet = false;
  QORSmartPtr<QORV3DTestRig> _rig;
};

}  // namespace

TEST_F(QORV3DCtlLookTest, EachHandleCarriesItsOwnGPManipWhoseStepFollowsTheComponent) {
  // S_OK together with an empty log shows that the outer bindings found their source too; a
  // refused one would give S_FALSE and a report, as at the end of this test.
  ASSERT_EQ(_rig->SetStyle("QORV3DTestRig.sypstyle", "Rig", "", false), S_OK);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  auto* tu = Named<QORV3DCtlHandleTranslation>("HandleTU");
  auto* ruv = Named<QORV3DCtlHandleRotation>("HandleRUV");
  ASSERT_TRUE(tu && ruv);
  // Both pointers are cast to the common base because a braced list in a range loop needs elements
  // of one type.
  for (QORV3DCtl* handle : {static_cast<QORV3DCtl*>(tu), static_cast<QORV3DCtl*>(ruv)}) {
    SCOPED_TRACE(handle->GetStyleTemplate().str());
    ASSERT_TRUE(handle->GetTemplateData());
    EXPECT_TRUE(QORSysDynamicCast<QORV3DGraphicPrimitive>(handle->GetTemplateData()->FindFromName("GPManip")));
    // This link to the rig is what the Outer bindings resolve through.
    EXPECT_EQ(handle->GetOuterTemplatedObject(), _rig.Get());
    // The sheet gives the handles only a Template name, so the file name has to come from the
    // rig's own style.
    EXPECT_EQ(handle->GetStyleFile(), "QORV3DTestRig.sypstyle");
  }
  EXPECT_EQ(_rig->TryRetrieveSypNamedObject("GPManip"), nullptr) << "the looks' elements are the handles' own";

  // Nothing was set on the handle itself: these values were written to its GPManip primitive by
  // the sheet and are read through the handle. In the sheet, type 1 is Line and type 3 is
  // Rotation.
  const QORV3DManipulatorParameters& line = tu->GetManipulatorParameters();
  EXPECT_EQ(line.GetType(), QORV3DManipulatorParameters::Line);
  EXPECT_EQ(line.GetDirection(), QORMathVector(1, 0, 0));
  EXPECT_EQ(line.GetOrigin(), QORMathPoint(0, 0, 2));
  const QORV3DManipulatorParameters& turn = ruv->GetManipulatorParameters();
  EXPECT_EQ(turn.GetType(), QORV3DManipulatorParameters::Rotation);
  // RotationPoint and ManipulationOrigin both end up in the parameters' origin, so "1 2 3" is read
  // back with GetOrigin.
  EXPECT_EQ(turn.GetOrigin(), QORMathPoint(1, 2, 3)) << "a rotation point is where the handle turns about";
  EXPECT_EQ(line.GetTranslationIncrement(), 2.5);
  EXPECT_EQ(turn.GetRotationIncrement(), 15.0);

  // The grab primitive's shape takes the component's colour.
  auto* grab = QORSysDynamicCast<QORV3DGraphicPrimitive>(tu->GetTemplateData()->FindFromName("GPManip"));
  ASSERT_NE(grab, nullptr);
  _rig->SetAxisColor(QORVidColor(QORVidRGB(1, 2, 3), 200));
  unsigned int r = 0, g = 0, b = 0, a = 0;
  // The four values are filled in by reference. The 200 given as the colour's second argument
  // comes back as alpha, so the binding carries transparency along with red, green and blue.
  grab->GetShape().GetColorRGBA(r, g, b, a);
  EXPECT_EQ(std::vector<unsigned int>({r, g, b, a}), std::vector<unsigned int>({1, 2, 3, 200}));

  // Each handle's step activation follows its own flag of the component.
  EXPECT_FALSE(tu->GetManipulatorParameters().GetStepActivation());
  _rig->SetHandleTUStepFlag(1);
  EXPECT_TRUE(tu->GetManipulatorParameters().GetStepActivation());
  // Only the TU flag is on at this point, so a look bound to the wrong flag would show here; the
  // next steps check the reverse, with TU off and RUV on.
  EXPECT_FALSE(ruv->GetManipulatorParameters().GetStepActivation());
  _rig->SetHandleRUVStepFlag(1);
  _rig->SetHandleTUStepFlag(0);
  EXPECT_FALSE(tu->GetManipulatorParameters().GetStepActivation());
  EXPECT_TRUE(ruv->GetManipulatorParameters().GetStepActivation());

  // A new template: the new handles follow the component too.
  QORSmartPtr<QORV3DCtlHandleTranslation> old(tu);
  // The names are the same as before, so the last argument must be true for a new template to be
  // built. Holding the old handle keeps its memory in use, so a different address for the new one
  // really means a new object.
  ASSERT_EQ(_rig->SetStyle("QORV3DTestRig.sypstyle", "Rig", "", true), S_OK);
  auto* fresh = Named<QORV3DCtlHandleTranslation>("HandleTU");
  ASSERT_TRUE(fresh && fresh != old.Get());
  // The flag was last set to 0, so this is a real change and the new handle has to receive it.
  _rig->SetHandleTUStepFlag(1);
  EXPECT_TRUE(fresh->GetManipulatorParameters().GetStepActivation());

  // The component dying first: a handle kept elsewhere forgets it and is still drawn again.
  _rig = nullptr;
  // The handle outlives the rig through the smart pointer, and its link back must read null
  // instead of pointing at a destroyed object.
  EXPECT_EQ(old->GetOuterTemplatedObject(), nullptr);
  QORCheckLog::Clear();
  // The template is still built, but S_FALSE tells that part of it was refused. The two refusals
  // are StepActivation and Color, while literal values such as ManipulationType still apply, hence
  // Line below.
  EXPECT_EQ(old->SetStyle("QORV3DTestRig.sypstyle", "HandleTULook", "", true), S_FALSE);
  EXPECT_EQ(QORCheckLog::Count(QORSYPStyle::kBindingRefused), 2) << "its two outer bindings have no source left";
  EXPECT_EQ(old->GetManipulatorParameters().GetType(), QORV3DManipulatorParameters::Line);
}

TEST_F(QORV3DCtlLookTest, AControlTakesTheColourConstraintsAndLookThatTheComponentBinds) {
  QORV3DLay3DConstraints side;
  // The fields are given distinctive values, so one lost on the way would make the comparison with
  // the handle's constraints fail.
  side.SetAxis(QORMathAxis(QORMathPoint(-40, 0, 0), QORMathVector(0, 0, 1), QORMathVector(0, 1, 0),
                           QORMathVector(-1, 0, 0)));
  side.SetPxFlag(1);
  side.SetOrientation(QORV3DOrientation(QORV3DOrientation::Screen));
  side.SetTransformation(QORMathTransformation(QORMathVector(0, 0, 5)));
  side.SetBoundingSphereRadiusInMM(7.5f);
  // The constraints and the colour are set before the style, so the first checks cover the value a
  // binding takes when it is made; the second MoveSide covers a later change.
  _rig->MoveSide(side);
  _rig->SetAxisColor(QORVidColor(QORVidRGB(200, 10, 20), 127));
  ASSERT_EQ(_rig->SetStyle("QORV3DTestRig.sypstyle", "Rig", "", false), S_OK);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  auto* handle = Named<QORV3DCtlHandle>("SideHandle");
  ASSERT_TRUE(handle);

  // Every field of the computed constraints arrives, at once and on each change.
  EXPECT_EQ(handle->GetLay3DConstraints(), side);
  EXPECT_EQ(handle->GetLay3DPxFlag(), 1);
  EXPECT_EQ(handle->GetLay3DOrigin(), QORMathPoint(-40, 0, 0));
  side.SetPxFlag(0);
  side.SetTransformation(QORMathTransformation());
  _rig->MoveSide(side);
  EXPECT_EQ(handle->GetLay3DConstraints(), side);
  // The colour keeps its alpha of 127 although Opacity is set to 128, so neither property
  // overwrites the other.
  EXPECT_EQ(handle->GetColor(), QORVidColor(QORVidRGB(200, 10, 20), 127));
  EXPECT_EQ(handle->GetOpacity(), 128);
  EXPECT_EQ(handle->GetTexture(), "Side.png");
  EXPECT_EQ(handle->GetHaloTexture(), "SideHalo.png");
  EXPECT_EQ(handle->GetDimension(), QORMathPoint2Df(12, 8));

  // A field set on its own is announced with the whole constraints; an unchanged one is not.
  QORSYPIntrospectableAdapter* adapter = QORSYPIntrospectableAdapter::GetAdapter(handle);
  ASSERT_TRUE(adapter);
  int whole = 0, flag = 0;
  adapter->AddPropertyListener("Lay3DConstraints", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++whole; });
  adapter->AddPropertyListener("Lay3DPxFlag", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++flag; });
  QORBaseUnknown_var on = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  // The flag was put back to 0 above, so the first call is a change. The second sets 1 over 1: it
  // still returns S_OK but raises nothing, which leaves both counters at 1.
  EXPECT_EQ(adapter->SetProperty("Lay3DPxFlag", on.Get()), S_OK);
  EXPECT_EQ(adapter->SetProperty("Lay3DPxFlag", on.Get()), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(whole, 1);
  EXPECT_EQ(handle->GetLay3DConstraints().GetPxFlag(), 1);
  EXPECT_EQ(handle->GetLay3DConstraints().GetAxis(), side.GetAxis()) << "the other fields stay";
}

TEST_F(QORV3DCtlLookTest, ValuesOutOfRangeOrNotWholeAreRefusedAndTheDefaultsKept) {
  // A refused value does not stop the template: S_FALSE comes back and the elements exist with
  // their defaults.
  ASSERT_EQ(_rig->SetStyle("QORV3DTestRig.sypstyle", "Refusals", "", false), S_FALSE);
  const char* refused[] = {
      "ManipulationType (int) refuses \"5\"",
      "ManipulationType (int) refuses \"1.5\"",
      "ManipulationDirection (QORMathVector) refuses \"0 0 0\"",
      "ManipulationDirection (QORMathVector) refuses \"1 0\"",
      "ManipulationOrigin (QORMathPoint) refuses \"1 nan 0\"",
      "RotationPoint (QORMathPoint) refuses \"1e999 0 0\"",
      "TranslationIncrement (double) refuses \"nan\"",
      "RotationIncrement (double) refuses \"inf\"",
      "Opacity (int) refuses \"256\"",
      "Dimension (QORMathPoint2Df) refuses \"-1 2\"",
      "Lay3DOrigin (QORMathPoint) refuses \"1 2\"",
  };
  for (const char* r : refused) {
    SCOPED_TRACE(r);
    // Each text must be reported exactly once, with the property, its type and the value as
    // written. Together with the total below, this shows that no other report was made.
    EXPECT_EQ(QORTestReportsContaining(QORSYPStyle::kBadValue, r), 1);
  }
  EXPECT_EQ(QORCheckLog::Count(), static_cast<int>(std::size(refused)));

  auto* gp = Named<QORV3DGraphicPrimitive>("GPManip");
  auto* shown = Named<QORV3DCtl>("Shown");
  ASSERT_TRUE(gp && shown);
  const QORV3DManipulatorParameters& p = gp->GetManipulatorParameters();
  // Neither 5 nor 1.5 got through. Had 1.5 been cut down to 1, the type would be Line here.
  EXPECT_EQ(p.GetType(), QORV3DManipulatorParameters::None);
  EXPECT_EQ(p.GetDirection(), QORMathVector(1, 0, 0));
  // This covers two refusals at once, since the "nan" in ManipulationOrigin and the overflowing
  // 1e999 in RotationPoint were both aimed at the origin.
  EXPECT_EQ(p.GetOrigin(), QORMathPoint());
  EXPECT_EQ(p.GetTranslationIncrement(), 0.0);
  EXPECT_EQ(p.GetRotationIncrement(), 0.0);
  // The value 256 is one past the top of the range; it is neither clamped nor wrapped round to 0,
  // and the default of 255 stays.
  EXPECT_EQ(shown->GetOpacity(), 255);
  EXPECT_EQ(shown->GetDimension(), QORMathPoint2Df());
  EXPECT_EQ(shown->GetLay3DOrigin(), QORMathPoint());
}
