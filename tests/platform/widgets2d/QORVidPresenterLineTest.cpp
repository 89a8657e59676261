// The parts a template makes of a flag-like owner: a presenter showing the widget a property names, a line
// between two bound points, and the opacity and icon of any widget, with the values they refuse.
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORISYPPresenter.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPStyle.h"
#include "QORTestCheckReports.h"
#include "QORTransaction.h"
#include "QORVidGPSquare.h"
#include "QORVidLine.h"
#include "QORVidMathBoxing.h"
#include "QORVidPresenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// An owner in the manner of an indicator flag: its content widget, its two attachment points and
// its alpha value, each announced when set.
class QORVidTestFlagOwner : public QORVidWidget {
 public:
  // The function-local static makes the meta object on the first call and hands the same one out
  // afterwards. It is chained to the meta object of QORVidWidget, the base also named in the
  // builder below.
  static QORMetaObject* MetaObject() {
    static QORMetaObject* const meta = fct_RetrieveMetaObject("QORVidTestFlagOwner", QORMetaImplementation,
                                                              QORVidWidget::MetaObject(), QORNull, "QORWidgets2DTests",
                                                              sizeof(QORVidTestFlagOwner));
    return meta;
  }
  QORMetaObject* GetMetaObject() const override { return MetaObject(); }

  // The caller gets a plain pointer; the reference stays with the owner.
  QORVidWidget* GetContentWidget() const { return _content.Get(); }
  // The smart pointer made here takes a reference of its own, so the owner keeps the widget alive
  // while the property names it. A null clears the property and is announced like any other value.
  void SetContentWidget(QORVidWidget* w) { Set(_content, QORSmartPtr<QORVidWidget>(w), "ContentWidget"); }
  QORMathPoint2Df GetAttachmentOn3D() const { return _on3D; }
  void SetAttachmentOn3D(const QORMathPoint2Df& p) { Set(_on3D, p, "AttachmentOn3D"); }
  QORMathPoint2Df GetAttachmentOnFrame() const { return _onFrame; }
  void SetAttachmentOnFrame(const QORMathPoint2Df& p) { Set(_onFrame, p, "AttachmentOnFrame"); }
  int GetAlphaValue() const { return _alpha; }
  // No range is checked: 400 is stored and announced as it is, which lets the test see the refusal
  // at the bound part.
  void SetAlphaValue(int a) { Set(_alpha, a, "AlphaValue"); }

 private:
  // The field is written before the announcement, so a listener that reads the property back gets
  // the new value. There is no comparison with the old value: setting an equal one announces
  // again.
  template <class T>
  void Set(T& field, const T& value, const char* name) {
    field = value;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, name);
  }
  QORSmartPtr<QORVidWidget> _content;
  QORMathPoint2Df _on3D, _onFrame;
  // This is the opacity the circle shows in the line test before any alpha is set.
  int _alpha = 125;
};

// The property names declared here must match the strings the setters announce, since a binding
// connects the two by name. AlphaValue goes in the separate block for int properties.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidTestFlagOwner)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_OBJECT_RO(QORVidTestFlagOwner, ContentWidget, QORVidWidget)
  QOR_SYP_PROPERTY(QORVidTestFlagOwner, AttachmentOn3D, QORMathPoint2Df)
  QOR_SYP_PROPERTY(QORVidTestFlagOwner, AttachmentOnFrame, QORMathPoint2Df)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORVidTestFlagOwner, AlphaValue)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(nullptr, "QORVidWidget")

namespace {

// This runs during static initialisation, so the builder is in the dictionary before any test
// instantiates a template for the owner. The returned true serves only to initialise the constant.
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidTestFlagOwnerSYPMetaClassBuilder", &fctCreateQORVidTestFlagOwnerSYPMetaClassBuilder);
  return true;
}();

// SetUp loads the style and makes the owner, but builds no parts. Each test calls Build itself, so
// it can set the owner's properties first and see the bindings take them as starting values.
class QORVidPresenterLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    const char* previous = QORGetEnvValue("QORInstallPath");
    // Whether the variable existed is kept apart from its text, so an unset variable and an empty
    // one are told apart on restoring. The text is copied because the pointer may not outlive the
    // change of the variable.
    _hadInstall = previous != nullptr;
    if (previous) _previousInstall = previous;
    const std::string install = (std::filesystem::path(QOR_WIDGETS2D_TEST_DIR) / "styles").string();
    // The install path has to be set before the load below, which is given a bare file name.
    QORSetEnv("QORInstallPath", install.c_str());
    QORSYPStyle* style = nullptr;
    // If this fails, the test body is skipped but TearDown still runs, so the variable and the
    // quiet flag are restored all the same.
    ASSERT_EQ(QORSYPStyle::Load("QORTestFlagParts.sypstyle", style), S_OK);
    _style = QORSmartPtr<QORSYPStyle>::Adopt(style);
    _owner = QORSmartPtr<QORVidTestFlagOwner>::Adopt(new QORVidTestFlagOwner());
  }
  void TearDown() override {
    // Parts, owner and style are let go in the reverse of the order they were made, and only then
    // is the transaction ended.
    _data = nullptr;
    _owner = nullptr;
    _style = nullptr;
    QORTransaction::End();
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
    QORSetEnv("QORInstallPath", _hadInstall ? _previousInstall.c_str() : nullptr);
  }
  // The data is adopted whatever the result, because a template with refused values answers
  // S_FALSE and still hands over its parts. Building again replaces the parts of the build before.
  HRESULT Build(const char* tpl) {
    QORSYPTemplateData* data = nullptr;
    const HRESULT hr = _style->Instantiate(tpl, "", _owner.Get(), data);
    _data = QORSmartPtr<QORSYPTemplateData>::Adopt(data);
    return hr;
  }
  // Null comes back when nothing was built, when no part has the name or when it is of another
  // type, so the tests assert the result before using it.
  template <class T>
  T* Part(const char* name) const {
    return _data ? QORSysDynamicCast<T>(_data->FindFromName(name)) : nullptr;
  }
  bool _quiet = false;
  bool _hadInstall = false;
  std::string _previousInstall;
  QORSmartPtr<QORSYPStyle> _style;
  QORSmartPtr<QORVidTestFlagOwner> _owner;
  QORSmartPtr<QORSYPTemplateData> _data;
};

}  // namespace

TEST_F(QORVidPresenterLineTest, APresenterShowsTheWidgetItsBoundPropertyNames) {
  // The content starts with the owner as its father and is set before the build, so the checks
  // below show the presenter taking both the initial value and the fatherhood.
  QORSmartPtr<QORVidWidget> first = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(_owner.Get(), "Content"));
  _owner->SetContentWidget(first.Get());
  ASSERT_EQ(Build("Flag"), S_OK);
  EXPECT_EQ(QORCheckLog::Count(), 0);
  auto* presenter = Part<QORVidPresenter>("ContentPresenter");
  ASSERT_TRUE(presenter);
  EXPECT_EQ(presenter->GetContent(), first.Get());
  EXPECT_EQ(first->GetFatherWidget(), presenter);

  // A new part takes the place of the old one, which is let go; none shows nothing.
  QORSmartPtr<QORVidWidget> second = QORSmartPtr<QORVidWidget>::Adopt(new QORVidWidget(nullptr, "Other"));
  _owner->SetContentWidget(second.Get());
  EXPECT_EQ(presenter->GetContent(), second.Get());
  // The test's own reference keeps the first widget alive here, so that its missing father can be
  // checked after the presenter has let it go.
  EXPECT_EQ(first->GetFather(), nullptr);
  _owner->SetContentWidget(nullptr);
  EXPECT_EQ(presenter->GetContent(), nullptr);
  EXPECT_EQ(second->GetFather(), nullptr);

  // Content the owner puts elsewhere is no longer the presenter's.
  _owner->SetContentWidget(first.Get());
  QORSmartPtr<QORVidContainer> row = QORSmartPtr<QORVidContainer>::Adopt(new QORVidContainer());
  // The owner's property still names this widget. Only its father changes, and that alone empties
  // the presenter.
  ASSERT_EQ(row->AddChild(first.Get()), S_OK);
  EXPECT_EQ(presenter->GetContent(), nullptr);
  row->RemoveChild(first.Get());

  // Through the presenter interface, as a component hands a part over.
  QORISYPPresenter_var itf(presenter);
  ASSERT_TRUE(itf);
  itf->SetChild(QORBaseUnknown_var(second.Get()));
  EXPECT_EQ(presenter->GetContent(), second.Get());
  EXPECT_EQ(itf->GetChild().Get(), second.Get());
  // The presenter is emptied first, so that a null content after the refusal below means that
  // nothing was taken in.
  presenter->SetContent(nullptr);

  // A widget that holds the presenter cannot be shown in it: the loop is refused.
  QORSmartPtr<QORVidContainer> above = QORSmartPtr<QORVidContainer>::Adopt(new QORVidContainer());
  ASSERT_EQ(above->AddChild(presenter), S_OK);
  // The container already holds the presenter, so accepting it would make each the ancestor of the
  // other. The refusal leaves both the content and the father as they were.
  EXPECT_EQ(presenter->SetContent(above.Get()), E_FAIL);
  EXPECT_EQ(presenter->GetContent(), nullptr);
  EXPECT_EQ(presenter->GetFatherWidget(), above.Get());
  above->RemoveChild(presenter);
}

TEST_F(QORVidPresenterLineTest, ALineFollowsItsBoundEndsAndAWidgetItsOpacityAndIcon) {
  // Both points and the icon are set before the build, so the first checks cover the initial
  // values of the bindings and the later ones their updates.
  _owner->SetAttachmentOn3D(QORMathPoint2Df(0, 0));
  _owner->SetAttachmentOnFrame(QORMathPoint2Df(30, 40));
  _owner->SetIcon("I_Flag.png");
  ASSERT_EQ(Build("Flag"), S_OK);
  auto* leader = Part<QORVidLine>("Leader");
  auto* circle = Part<QORVidGPSquare>("CircleGP");
  ASSERT_TRUE(leader && circle);
  EXPECT_EQ(leader->GetEndPoint(), QORMathPoint2Df(30, 40));
  // From (0, 0) to (30, 40) the length is the root of 900 + 1600, which is 50.
  EXPECT_FLOAT_EQ(leader->GetLength(), 50.0f);
  EXPECT_DOUBLE_EQ(leader->GetThickness(), 2.0);
  _owner->SetAttachmentOn3D(QORMathPoint2Df(30, 0));
  // With the start at (30, 0) and the end still at (30, 40), only the vertical 40 is left: the
  // length follows a change of either end without a new build.
  EXPECT_FLOAT_EQ(leader->GetLength(), 40.0f);

  EXPECT_EQ(circle->GetOpacity(), 125);
  EXPECT_EQ(circle->GetIcon(), "I_Flag.png");
  _owner->SetAlphaValue(255);
  EXPECT_EQ(circle->GetOpacity(), 255);
  // An alpha out of range does not reach the part: the binding reports nothing, the part keeps its value.
  _owner->SetAlphaValue(400);
  EXPECT_EQ(circle->GetOpacity(), 255);
}

TEST_F(QORVidPresenterLineTest, EndsThatAreNotFiniteAndOpacitiesOutOfRangeAreRefused) {
  // S_FALSE tells of a build that went through with some values refused; the parts exist and are
  // checked below.
  ASSERT_EQ(Build("Refusals"), S_FALSE);
  // The value 1e60 is finite as a double but beyond the largest float, about 3.4e38, so as a
  // coordinate it is refused like nan. The two opacities lie on either side of the range 0 to 255.
  const char* refused[] = {
      "StartPoint (QORMathPoint2Df) refuses \"1 nan\"", "EndPoint (QORMathPoint2Df) refuses \"1e60 0\"",
      "Thickness (double) refuses \"0\"", "Opacity (int) refuses \"300\"", "Opacity (int) refuses \"-1\""};
  for (const char* r : refused) {
    SCOPED_TRACE(r);
    EXPECT_EQ(QORTestReportsContaining(QORSYPStyle::kBadValue, r), 1);
  }
  // Each report was found exactly once above, so an equal total proves that nothing else was
  // reported.
  EXPECT_EQ(QORCheckLog::Count(), static_cast<int>(std::size(refused)));
  auto* leader = Part<QORVidLine>("Leader");
  auto* plain = Part<QORVidWidget>("Plain");
  ASSERT_TRUE(leader && plain);
  // A refused value leaves the part's default in place: both ends at the default point, a
  // thickness of 1 and full opacity.
  EXPECT_EQ(leader->GetStartPoint(), QORMathPoint2Df());
  EXPECT_EQ(leader->GetEndPoint(), QORMathPoint2Df());
  EXPECT_DOUBLE_EQ(leader->GetThickness(), 1.0);
  EXPECT_EQ(plain->GetOpacity(), 255);
}
