// 3D controls drawn from style templates: template widgets placed under the control and their layouts, handlers
// bound by name to the control, the "GPManip" primitive carrying a handle's parameters, and 3D layout constraints.
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPStyle.h"
#include "QORSYPTemplateData.h"
#include "QORTransaction.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORV3DLay3D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A control whose template binds a handle's Translate to its OnTranslate.
class QORV3DTestSlider : public QORV3DCtl {
 public:
  // Built once on first use and shared by later calls, with QORV3DCtl's meta object as its parent.
  static QORMetaObject* MetaObject() {
    static QORMetaObject* const meta = fct_RetrieveMetaObject("QORV3DTestSlider", QORMetaImplementation,
                                                              QORV3DCtl::MetaObject(), QORNull, "QORWidgets3DTests",
                                                              sizeof(QORV3DTestSlider));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }
  void OnTranslate(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) {
    // The vector is copied out, so the record does not depend on the arguments living on. The
    // sender is kept as a bare pointer, good for comparing identity.
    translated.push_back({sender, args->GetTransformation().GetVector()});
  }
  // Counts the templates put in place, so a test can tell a SetStyle that applied one from a call
  // that had nothing to do.
  void TemplateDataUpdated() override { ++updates; }
  std::vector<std::pair<QORBaseUnknown*, QORMathVector>> translated;
  int updates = 0;
};

// Listing OnTranslate here, with its argument type, is what lets the sheet's Method="OnTranslate"
// find the member function by name.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DTestSlider)
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QORV3DTestSlider, OnTranslate, QORV3DManipulationEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, "QORV3DCtl")

const bool g_registered = [] {
  // Done during static initialisation, so the builder is known by its name before a slider is
  // styled.
  QORFillDictionary::Register("QORV3DTestSliderSYPMetaClassBuilder", &fctCreateQORV3DTestSliderSYPMetaClassBuilder);
  return true;
}();

// XHandle lies inside the layout and Dock directly under the control, which gives two levels to
// check. HandleLook and PlainLook hold a primitive of the same class and differ only in its name,
// so they show that a handle picks its primitive by the name "GPManip".
const char* const kStyle = R"(<Style>
  <Template Name="Slider">
    <Element Class="QORV3DLay3D" Name="Handles">
      <Element Class="QORV3DCtlHandleTranslation" Name="XHandle">
        <Handler Event="Translate" Method="OnTranslate"/>
      </Element>
    </Element>
    <Element Class="QORV3DCtlHandleTranslation" Name="Dock"/>
    <Variation Name="Hidden">
      <Property Element="Dock" Name="VisibleFlag" Value="0"/>
    </Variation>
  </Template>
  <Template Name="HandleLook">
    <Element Class="QORV3DGraphicPrimitive" Name="GPManip"/>
  </Template>
  <Template Name="PlainLook">
    <Element Class="QORV3DGraphicPrimitive" Name="Outline"/>
  </Template>
</Style>
)";

// Only the sheet and the log are set up here; each test makes its own controls as locals, so they
// are gone before TearDown runs.
class QORV3DCtlStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    _dir = std::filesystem::temp_directory_path() / ("qorv3dstyle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_dir / "resources" / "styles");
    // The temporary stream closes at the end of the statement, so the sheet is complete on disk
    // before a test reads it.
    std::ofstream(_dir / "resources" / "styles" / "QORV3DTest.QORSYPStyle") << kStyle;
    QORSetEnv("QORInstallPath", _dir.c_str());
  }
  void TearDown() override {
    QORTransaction::End();
    std::filesystem::remove_all(_dir);
    QORCheckLog::SetQuiet(_quiet);
  }
  std::filesystem::path _dir;
  bool _quiet = false;
};

}  // namespace

TEST_F(QORV3DCtlStyleTest, ATemplatesWidgetsGoUnderTheControlAndItsLayouts) {
  QORSmartPtr<QORV3DTestSlider> slider = QORSmartPtr<QORV3DTestSlider>::Adopt(new QORV3DTestSlider());
  ASSERT_EQ(slider->SetStyle("QORV3DTest.QORSYPStyle", "Slider", "Hidden", false), S_OK);
  // The template and its variation together count as one update.
  EXPECT_EQ(slider->updates, 1);
  auto* layout = QORSysDynamicCast<QORV3DLay3D>(slider->TryRetrieveSypNamedObject("Handles"));
  auto* x = QORSysDynamicCast<QORV3DCtlHandleTranslation>(slider->TryRetrieveSypNamedObject("XHandle"));
  auto* dock = QORSysDynamicCast<QORV3DCtlHandleTranslation>(slider->TryRetrieveSypNamedObject("Dock"));
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(layout->GetFatherWidget(), slider.Get());
  EXPECT_EQ(x->GetFatherWidget(), layout);
  EXPECT_EQ(dock->GetVisibleFlag(), 0);  // the variation
  // The two children are the layout and Dock. XHandle belongs to the layout and is not counted
  // here.
  EXPECT_EQ(slider->GetChildWidgetCount(), 2);

  // The same names again: nothing to apply; reapply builds a new template.
  EXPECT_EQ(slider->SetStyle("QORV3DTest.QORSYPStyle", "Slider", "Hidden", false), S_FALSE);
  // The reapplied style drops the Hidden variation as well, but it is the true that guarantees a
  // new template.
  EXPECT_EQ(slider->SetStyle("QORV3DTest.QORSYPStyle", "Slider", "", true), S_OK);
  EXPECT_EQ(slider->updates, 2);
  // Still two and not four: the widgets of the former template left the control when the new one
  // came in.
  EXPECT_EQ(slider->GetChildWidgetCount(), 2);
  EXPECT_NE(slider->TryRetrieveSypNamedObject("XHandle"), x);
  // A missing sheet is reported and keeps the template.
  QORBaseUnknown* kept = slider->TryRetrieveSypNamedObject("XHandle");
  EXPECT_EQ(slider->SetStyle("QORV3DNoSuch.QORSYPStyle", "Slider", "", false), E_FAIL);
  EXPECT_EQ(QORCheckLog::Count(QORSYPStyle::kFileNotFound), 1);
  EXPECT_EQ(slider->TryRetrieveSypNamedObject("XHandle"), kept);
  // The name is stored even though the load failed, so GetStyleFile tells the last sheet asked
  // for, not the one the present template came from.
  EXPECT_EQ(slider->GetStyleFile(), "QORV3DNoSuch.QORSYPStyle");
}

TEST_F(QORV3DCtlStyleTest, AHandlerBoundByNameHearsTheHandle) {
  QORSmartPtr<QORV3DTestSlider> slider = QORSmartPtr<QORV3DTestSlider>::Adopt(new QORV3DTestSlider());
  ASSERT_EQ(slider->SetStyle("QORV3DTest.QORSYPStyle", "Slider", "", false), S_OK);
  auto* x = QORSysDynamicCast<QORV3DCtlHandleTranslation>(slider->TryRetrieveSypNamedObject("XHandle"));
  ASSERT_NE(x, nullptr);
  // The handle moves along the x axis from the default origin; the distance checked at the end is
  // measured along this direction.
  x->SetManipulatorParameters(QORV3DManipulatorParameters(1, {}, {1, 0, 0}));
  QORSmartPtr<QORV3DManipulationEventArgs> step = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(
      new QORV3DManipulationEventArgs(nullptr, 0, nullptr, {}, {}, {1, 0, 0}, {1, 0, 0}, nullptr, 0,
                                      QORMathTransformation(QORMathVector(3, 4, 0)), 1));
  // The step is handed to the handle directly, so no viewer or mouse is needed. The handle raises
  // Translate, and the handler bound in the sheet records it on the slider.
  x->HandleDrag(x, step.Get());
  ASSERT_EQ(slider->translated.size(), 1u);
  EXPECT_EQ(slider->translated[0].first, x);
  EXPECT_EQ(slider->translated[0].second, QORMathVector(3, 4, 0));
  // The handler receives the whole move (3, 4, 0), but the handle's distance counts only the part
  // along (1, 0, 0), which is 3; the full length would be 5.
  EXPECT_EQ(x->GetDistance(), 3.0);
}

TEST_F(QORV3DCtlStyleTest, AHandlesGPManipPrimitiveCarriesItsParameters) {
  QORSmartPtr<QORV3DCtlHandleTranslation> h =
      QORSmartPtr<QORV3DCtlHandleTranslation>::Adopt(new QORV3DCtlHandleTranslation());
  // Set before there is a template, so these parameters are held by the handle itself.
  h->SetManipulatorParameters(QORV3DManipulatorParameters(2, {1, 1, 1}, {0, 0, 1}));
  ASSERT_EQ(h->SetStyle("QORV3DTest.QORSYPStyle", "HandleLook", "", false), S_OK);
  auto* gp = QORSysDynamicCast<QORV3DGraphicPrimitive>(h->TryRetrieveSypNamedObject("GPManip"));
  ASSERT_NE(gp, nullptr);
  // From now on the primitive's parameters are the handle's.
  EXPECT_EQ(h->GetManipulatorParameters().GetType(), 0);
  h->SetManipulatorParameters(QORV3DManipulatorParameters(3, {0, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(gp->GetManipulatorParameters().GetType(), 3);
  // Comparing addresses shows that the handle hands out the primitive's own object, so the two
  // cannot drift apart.
  EXPECT_EQ(&h->GetManipulatorParameters(), &gp->GetManipulatorParameters());
  // The primitive and the handle each have a Drag event of their own, so a handler added for one
  // is not a handler for the other.
  EXPECT_NE(QORV3DGraphicPrimitive::Drag(), QORV3DCtlHandle::Drag());
}

TEST_F(QORV3DCtlStyleTest, AHandlesParametersGoToThePrimitiveOfTheTemplateItHasNow) {
  QORSmartPtr<QORV3DCtlHandleTranslation> h =
      QORSmartPtr<QORV3DCtlHandleTranslation>::Adopt(new QORV3DCtlHandleTranslation());
  ASSERT_EQ(h->SetStyle("QORV3DTest.QORSYPStyle", "HandleLook", "", false), S_OK);
  // This reference keeps the first primitive alive after its template is replaced, so the test can
  // check that later settings do not reach it.
  QORSmartPtr<QORV3DGraphicPrimitive> first(
      QORSysDynamicCast<QORV3DGraphicPrimitive>(h->TryRetrieveSypNamedObject("GPManip")));
  ASSERT_TRUE(first);
  h->SetManipulatorParameters(QORV3DManipulatorParameters(1, {0, 0, 0}, {1, 0, 0}));
  EXPECT_TRUE(h->HasManipElement());
  // The same template made again: its new primitive carries the parameters, not the one kept here.
  ASSERT_EQ(h->SetStyle("QORV3DTest.QORSYPStyle", "HandleLook", "", true), S_OK);
  QORSmartPtr<QORV3DGraphicPrimitive> second(
      QORSysDynamicCast<QORV3DGraphicPrimitive>(h->TryRetrieveSypNamedObject("GPManip")));
  ASSERT_TRUE(second);
  ASSERT_NE(second.Get(), first.Get());
  h->SetManipulatorParameters(QORV3DManipulatorParameters(3, {0, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(second->GetManipulatorParameters().GetType(), 3);
  // The replaced primitive keeps the 1 it was given while it was in use; the 3 went to the new one
  // alone.
  EXPECT_EQ(first->GetManipulatorParameters().GetType(), 1);
  EXPECT_EQ(&h->GetManipulatorParameters(), &second->GetManipulatorParameters());
  // A template without the primitive: the handle's own parameters.
  ASSERT_EQ(h->SetStyle("QORV3DTest.QORSYPStyle", "PlainLook", "", false), S_OK);
  EXPECT_FALSE(h->HasManipElement());
  h->SetManipulatorParameters(QORV3DManipulatorParameters(2, {1, 1, 1}, {0, 0, 1}));
  EXPECT_EQ(h->GetManipulatorParameters().GetType(), 2);
  EXPECT_EQ(second->GetManipulatorParameters().GetType(), 3);
  // One added to that template afterwards takes them from then on.
  QORSmartPtr<QORV3DGraphicPrimitive> added =
      QORSmartPtr<QORV3DGraphicPrimitive>::Adopt(new QORV3DGraphicPrimitive());
  // The element is added without a SetStyle, so the handle must notice it in the template it
  // already has; an answer remembered from when the style was applied would be out of date here.
  h->GetTemplateData()->AddElement(added.Get(), "QORV3DGraphicPrimitive", "GPManip", -1);
  EXPECT_TRUE(h->HasManipElement());
  // The handle held type 2 of its own until now; from here it reads the added primitive's
  // parameters instead.
  EXPECT_EQ(h->GetManipulatorParameters().GetType(), added->GetManipulatorParameters().GetType());
  h->SetManipulatorParameters(QORV3DManipulatorParameters(3, {2, 2, 2}, {1, 0, 0}));
  EXPECT_EQ(added->GetManipulatorParameters().GetType(), 3);
  EXPECT_EQ(added->GetManipulatorParameters().GetOrigin(), QORMathPoint(2, 2, 2));
}

TEST_F(QORV3DCtlStyleTest, A3DLayoutKeepsConstraintsPerChild) {
  QORSmartPtr<QORV3DLay3D> layout = QORSmartPtr<QORV3DLay3D>::Adopt(new QORV3DLay3D());
  QORSmartPtr<QORV3DCtlHandle> a = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
  QORSmartPtr<QORV3DCtlHandle> b = QORSmartPtr<QORV3DCtlHandle>::Adopt(new QORV3DCtlHandle());
  QORV3DLay3DConstraints c;
  QORMathAxis axis;
  axis.Set(QORMathPoint(1, 2, 3), QORMathVector(0, 1, 0), QORMathVector(0, 0, 1), QORMathVector(1, 0, 0));
  c.SetAxis(axis);
  c.SetBoundingSphereRadius(12.5f);
  c.SetOrientation(QORV3DOrientation(QORV3DOrientation::Screen));
  // Constraints can be stored only for a widget that is already a child, so AddChild has to come
  // before SetChildConstraints.
  EXPECT_EQ(layout->SetChildConstraints(a.Get(), c), E_INVALIDARG);  // not a child yet
  layout->AddChild(a.Get());
  layout->AddChild(b.Get());
  EXPECT_EQ(layout->SetChildConstraints(a.Get(), c), S_OK);
  QORV3DLay3DConstraints read;
  ASSERT_EQ(layout->GetChildConstraints(a.Get(), read), S_OK);
  EXPECT_EQ(read, c);
  EXPECT_EQ(read.GetAxis().GetOrigin(), QORMathPoint(1, 2, 3));
  ASSERT_EQ(layout->GetChildConstraints(b.Get(), read), S_OK);
  // A child that was given no constraints is not an error: the call succeeds and yields the
  // defaults. It also shows that what was set for the first child did not spread to this one.
  EXPECT_EQ(read, QORV3DLay3DConstraints());
  // A child's constraints leave with it.
  layout->RemoveChild(a.Get());
  // Once removed, the widget is refused just as it was before being added.
  EXPECT_EQ(layout->GetChildConstraints(a.Get(), read), E_INVALIDARG);
  layout->AddChild(a.Get());
  ASSERT_EQ(layout->GetChildConstraints(a.Get(), read), S_OK);
  // Adding the same widget again starts from the defaults; the axis and radius it had earlier do
  // not come back.
  EXPECT_EQ(read, QORV3DLay3DConstraints());
  // Constraints travel boxed.
  QORBaseUnknown_var boxed = QORBaseUnknown_var::Adopt(QORBoxingOf<QORV3DLay3DConstraints>::Box(c));
  QORV3DLay3DConstraints unboxed;
  // The value is written to the second argument and the return value tells whether the box could
  // be read, so check it before using the result.
  EXPECT_EQ(QORBoxingOf<QORV3DLay3DConstraints>::Unbox(boxed.Get(), unboxed), S_OK);
  EXPECT_EQ(unboxed, c);
}
