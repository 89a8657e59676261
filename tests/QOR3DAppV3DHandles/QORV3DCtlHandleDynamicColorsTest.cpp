// The dynamic-colour handles as styles reach them, through their meta-classes: the handle colour and the shades the
// scale and translation handles derive from it, the base handle's properties they declare, their events and handlers.
#include "QOR3DAppTRSRobotTest.h"

#include "QORBoxingOf.h"
#include "QORSYPMetaClass.h"
#include "QORSYPProperty.h"
#include "QORV3DCtlHandleRotation.h"
#include "QORV3DCtlHandleScale.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DMathBoxing.h"
#include "QORVidColor.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

namespace {
// Makes the dynamic-colour handles by class name and drives them mostly through property names,
// event names and boxed values, as a style would. Make creates a handle, and Read and Write move
// its colours through the introspection interface. An announcement recorder put on the handle then
// shows which properties a write made known, and in what order. Typed getters of the base handles
// serve as a second view, proving that a write reached the handle itself. The library has to be
// loaded in SetUp before a test makes a handle.
class QORV3DCtlHandleDynamicColorsTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because the next line already uses its session.
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
  }
  // The new instance is adopted, so the returned pointer takes over its one reference and the
  // handle goes when the test lets go of it.
  static QORSmartPtr<QORBaseUnknown> Make(const char* className) {
    return QORSmartPtr<QORBaseUnknown>::Adopt(QORSYPMetaClass::InstantiateByName(className));
  }
  // Unboxes the colour property into a value. The caller owns what GetProperty hands out, hence
  // the Release once the colour has been copied from it.
  static QORVidColor Read(QORISYPIntrospectable* intro, const char* name) {
    QORBaseUnknown* value = nullptr;
    // Starts from an odd colour, so that a failed GetProperty shows up as a mismatch instead of
    // passing for a default colour.
    QORVidColor c(QORVidRGB(1, 2, 3), 4, 5.0f, 6, 7);
    if (intro->GetProperty(name, value) == S_OK) QORBoxingOf<QORVidColor>::Unbox(value, c);
    if (value) value->Release();
    return c;
  }
  // Boxes the colour and passes on the result of SetProperty. The box is adopted here and released
  // on return, so the test keeps no reference to it.
  static HRESULT Write(QORISYPIntrospectable* intro, const char* name, const QORVidColor& c) {
    QORBaseUnknown_var b = QORBaseUnknown_var::Adopt(QORBoxingOf<QORVidColor>::Box(c));
    return intro->SetProperty(name, b.Get());
  }
};

// The classes that have HandleColor. The shades are tested on the scale and translation handles
// alone, as the other two declare none.
const char* const kAll[] = {"QORV3DCtlHandleDynamicColors", "QORV3DCtlHandleRotationDynamicColors",
                            "QORV3DCtlHandleScaleDynamicColors", "QORV3DCtlHandleTranslationDynamicColors"};
}  // namespace

TEST_F(QORV3DCtlHandleDynamicColorsTest, EachClassDeclaresItsRowsEventsAndHandlersInOrder) {
  // One row per class; properties and types run in parallel, in the order of declaration. A null
  // event means that the class declares none.
  const struct {
    const char* name;
    const char* base;  // object-model base
    std::vector<std::string> properties;
    std::vector<std::string> types;
    const char* event;
    std::vector<std::string> handlers;
  } rows[] = {
      {"QORV3DCtlHandleDynamicColors", "QORV3DCtlHandle", {"HandleColor"}, {"QORVidColor"}, nullptr, {}},
      {"QORV3DCtlHandleRotationDynamicColors", "QORV3DCtlHandleRotation",
       {"HandleColor", "RotationLineOffset", "Angle", "AbsAngle"},
       {"QORVidColor", "QORMathVector2Df", "double", "double"}, "Rotate", {"HandleDrag"}},
      {"QORV3DCtlHandleScaleDynamicColors", "QORV3DCtlHandleScale",
       {"HandleColor", "HandleColorShaded", "HandleColorTinted", "AbsDistance", "FollowPositionFlag"},
       {"QORVidColor", "QORVidColor", "QORVidColor", "float", "int"}, "Scale",
       {"HandleDrag", "HandleEndDrag", "HandleBeginDrag"}},
      {"QORV3DCtlHandleTranslationDynamicColors", "QORV3DCtlHandleTranslation",
       {"HandleColor", "HandleColorShaded", "HandleColorTinted", "Distance", "AbsDistance"},
       {"QORVidColor", "QORVidColor", "QORVidColor", "double", "double"}, "Translate", {"HandleDrag"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORBaseUnknown> handle = Make(row.name);
    ASSERT_NE(handle, nullptr);
    EXPECT_STREQ(handle->IsA(), row.name);
    EXPECT_TRUE(handle->IsAKindOf(row.base));
    QORSYPMetaClass* meta = QORSYPMetaClass::ForName(row.name);
    ASSERT_NE(meta, nullptr);
    // The meta-class hangs directly under QORV3DCtlHandle even where the object derives from a
    // rotation, scale or translation handle. That is why rows such as Angle or Distance are
    // expected in the class's own table.
    EXPECT_STREQ(meta->GetBaseClassName(), "QORV3DCtlHandle");
    ASSERT_EQ(meta->GetPropertyCount(), static_cast<int>(row.properties.size()));
    // The general rows come first in their table; the int row of the scale handle is last.
    std::vector<std::string> names, types;
    for (int i = 0; i < meta->GetPropertyCount(); ++i) {
      names.push_back(meta->GetProperty(i)->GetName());
      types.push_back(meta->GetProperty(i)->GetTypeName());
    }
    EXPECT_EQ(names, row.properties);
    EXPECT_EQ(types, row.types);
    for (const char* ro : {"HandleColorShaded", "HandleColorTinted"}) {
      // Classes without shades find nothing here and skip the check; access 0 is what a read-only
      // property reports.
      if (const QORSYPProperty* p = meta->FindProperty(ro)) {
        EXPECT_EQ(p->GetAccess(), 0) << ro;
      }
    }
    EXPECT_EQ(meta->GetEventCount(), row.event ? 1 : 0);
    if (row.event) {
      EXPECT_EQ(meta->GetEvent(0)->name, row.event);
      EXPECT_NE(meta->FindEvent(row.event), nullptr);
    }
    std::vector<std::string> handlers;
    // The order counts here too: the scale handle lists HandleEndDrag before HandleBeginDrag.
    for (int i = 0; i < meta->GetEventHandlerCount(); ++i) handlers.push_back(meta->GetEventHandler(i)->name);
    EXPECT_EQ(handlers, row.handlers);
  }
  // The same event object is expected, not just one of the same name, so a listener using either
  // route means the same event.
  EXPECT_EQ(QORSYPMetaClass::ForName("QORV3DCtlHandleScaleDynamicColors")->FindEvent("Scale"), QORV3DCtlHandleScale::Scale());
  // The flag is declared as an int, and only its subtype says that it is a bool.
  EXPECT_STREQ(QORSYPMetaClass::ForName("QORV3DCtlHandleScaleDynamicColors")->FindProperty("FollowPositionFlag")->GetSubTypeName(),
               "bool");
}

TEST_F(QORV3DCtlHandleDynamicColorsTest, TheHandleColorIsStoredAndAnnouncedOnlyWhenItChanges) {
  for (const char* name : kAll) {
    SCOPED_TRACE(name);
    QORSmartPtr<QORBaseUnknown> handle = Make(name);
    QORISYPIntrospectable_var intro(handle.Get());
    ASSERT_TRUE(intro);
    EXPECT_EQ(Read(intro.Get(), "HandleColor"), QORVidColor());
    // The listeners point back to this recorder, so it must stay in place for as long as the
    // handle is written to.
    QOR3DAppAnnouncementRecorder heard(handle.Get(), {"HandleColor"});
    // Writing the colour already held succeeds but is silent.
    EXPECT_EQ(Write(intro.Get(), "HandleColor", QORVidColor()), S_OK);
    EXPECT_TRUE(heard.names.empty());
    // The further components count: a colour that differs only there is a change.
    QORVidColor c;
    c.SetIntComponent2(9);
    Write(intro.Get(), "HandleColor", c);
    EXPECT_EQ(Read(intro.Get(), "HandleColor"), c);
    EXPECT_EQ(heard.names.size(), 1u);
    // A value that is no colour is ignored.
    QORBaseUnknown_var wrong = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(3));
    // The result code is left open; what counts is that the stored colour and the number of
    // announcements stay as they were.
    intro->SetProperty("HandleColor", wrong.Get());
    EXPECT_EQ(Read(intro.Get(), "HandleColor"), c);
    EXPECT_EQ(heard.names.size(), 1u);
  }
}

TEST_F(QORV3DCtlHandleDynamicColorsTest, ScaleAndTranslationHandlesDeriveTheirShades) {
  // Shaded is half of each channel, rounded down: 255 gives 127 and 201 gives 100. Tinted moves
  // each channel 70 percent of the way to 255, also rounded down: 128 + 0.7 * 127 = 216.9 gives
  // 216, and 0 gives 178.
  const struct {
    const char* name;
    QORVidRGB color;
    uint8_t alpha;
    QORVidRGB shaded, tinted;
  } rows[] = {{"orange", {255, 128, 0}, 255, {127, 64, 0}, {255, 216, 178}},
              {"black, translucent", {0, 0, 0}, 10, {0, 0, 0}, {178, 178, 178}},
              {"odd channels", {1, 3, 201}, 255, {0, 1, 100}, {178, 179, 238}}};
  for (const char* cls : {"QORV3DCtlHandleScaleDynamicColors", "QORV3DCtlHandleTranslationDynamicColors"}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(cls) + " " + row.name);
      QORSmartPtr<QORBaseUnknown> handle = Make(cls);
      QORISYPIntrospectable_var intro(handle.Get());
      ASSERT_TRUE(intro);
      // Until the colour first changes the shades keep the default colour.
      EXPECT_EQ(Read(intro.Get(), "HandleColorShaded"), QORVidColor());
      QOR3DAppAnnouncementRecorder heard(handle.Get(), {"HandleColor", "HandleColorShaded", "HandleColorTinted"});
      Write(intro.Get(), "HandleColor", QORVidColor(row.color, row.alpha));
      // The alphas of the shades are fixed at 175 and 255 whatever the handle's own: the
      // translucent row with alpha 10 expects the same two values.
      EXPECT_EQ(Read(intro.Get(), "HandleColorShaded"), QORVidColor(row.shaded, 175));
      EXPECT_EQ(Read(intro.Get(), "HandleColorTinted"), QORVidColor(row.tinted, 255));
      // One write gives three announcements, the source colour before the shades derived from it.
      EXPECT_EQ(heard.names, (std::vector<std::string>{"HandleColor", "HandleColorShaded", "HandleColorTinted"}));
      // The shades are read only.
      EXPECT_NE(Write(intro.Get(), "HandleColorShaded", QORVidColor()), S_OK);
      EXPECT_EQ(Read(intro.Get(), "HandleColorShaded"), QORVidColor(row.shaded, 175));
      // Only the alpha changes: the shades stay and are not announced.
      heard.names.clear();
      // Flipping the lowest bit guarantees a different alpha, 255 to 254 or 10 to 11, while the
      // channels that the shades come from stay equal.
      Write(intro.Get(), "HandleColor", QORVidColor(row.color, static_cast<uint8_t>(row.alpha ^ 1)));
      EXPECT_EQ(heard.names, std::vector<std::string>{"HandleColor"});
    }
  }
}

TEST_F(QORV3DCtlHandleDynamicColorsTest, TheBaseHandlesPropertiesPassThrough) {
  QORSmartPtr<QORBaseUnknown> scale = Make("QORV3DCtlHandleScaleDynamicColors");
  QORISYPIntrospectable_var intro(scale.Get());
  ASSERT_TRUE(intro);
  // Writes the flag and returns what reads back, or -1 when the read fails, which matches no
  // expected value.
  auto setInt = [&](int v) {
    QORBaseUnknown_var b = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(v));
    intro->SetProperty("FollowPositionFlag", b.Get());
    QORBaseUnknown* value = nullptr;
    int read = -1;
    if (intro->GetProperty("FollowPositionFlag", value) == S_OK) QORBoxingOfint::Unbox(value, read);
    if (value) value->Release();
    return read;
  };
  // Only the low byte of the int survives: 256 is 0x100 and reads as 0, 257 is 0x101 and reads as
  // 1. The expected value flips from row to row, so an ignored write would be noticed.
  const struct {
    int value, expected;
  } flags[] = {{1, 1}, {256, 0}, {257, 1}, {0, 0}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.value);
    EXPECT_EQ(setInt(f.value), f.expected);
  }
  QORBaseUnknown_var d = QORBaseUnknown_var::Adopt(QORBoxingOffloat::Box(2.5f));
  EXPECT_EQ(intro->SetProperty("AbsDistance", d.Get()), S_OK);
  // Read through the typed getter, to show that the property writes the base handle's own value.
  // The numbers used in this test are exact in binary, so plain equality is enough.
  EXPECT_EQ(QORSysDynamicCast<QORV3DCtlHandleScale>(scale.Get())->GetAbsDistance(), 2.5f);

  QORSmartPtr<QORBaseUnknown> rotation = Make("QORV3DCtlHandleRotationDynamicColors");
  QORISYPIntrospectable_var rIntro(rotation.Get());
  ASSERT_TRUE(rIntro);
  QOR3DAppAnnouncementRecorder heard(rotation.Get(), {"Angle", "AbsAngle"});
  QORBaseUnknown_var a = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(0.75));
  EXPECT_EQ(rIntro->SetProperty("Angle", a.Get()), S_OK);
  EXPECT_EQ(rIntro->SetProperty("AbsAngle", a.Get()), S_OK);
  auto* r = QORSysDynamicCast<QORV3DCtlHandleRotation>(rotation.Get());
  EXPECT_EQ(r->GetAngle(), 0.75);
  EXPECT_EQ(r->GetAbsAngle(), 0.75);
  // Unlike HandleColor, the angles are set without an announcement, although both writes
  // succeeded.
  EXPECT_TRUE(heard.names.empty());
  QORBaseUnknown_var offset = QORBaseUnknown_var::Adopt(QORBoxingOf<QORMathVector2Df>::Box(QORMathVector2Df(3, 4)));
  EXPECT_EQ(rIntro->SetProperty("RotationLineOffset", offset.Get()), S_OK);
  EXPECT_EQ(r->GetRotationLineOffset(), QORMathVector2Df(3, 4));

  QORSmartPtr<QORBaseUnknown> translation = Make("QORV3DCtlHandleTranslationDynamicColors");
  QORISYPIntrospectable_var tIntro(translation.Get());
  QORBaseUnknown_var dist = QORBaseUnknown_var::Adopt(QORBoxingOfdouble::Box(-1.5));
  EXPECT_EQ(tIntro->SetProperty("Distance", dist.Get()), S_OK);
  // The sign survives: a distance is stored as given, not as a magnitude.
  EXPECT_EQ(QORSysDynamicCast<QORV3DCtlHandleTranslation>(translation.Get())->GetDistance(), -1.5);
}

TEST_F(QORV3DCtlHandleDynamicColorsTest, TheDragHandlerRunsTheHandlesOwnDragAndOutlivesIt) {
  QORSmartPtr<QORBaseUnknown> made = Make("QORV3DCtlHandleTranslationDynamicColors");
  // Watches the handle without holding it, so the test can see the moment it is destroyed.
  QORBaseUnknown_WR alive(made.Get());
  auto* handle = QORSysDynamicCast<QORV3DCtlHandleTranslation>(made.Get());
  ASSERT_NE(handle, nullptr);
  // The manipulator runs along the x axis, the direction in which the drag below is measured.
  handle->SetManipulatorParameters(QORV3DManipulatorParameters(QORV3DManipulatorParameters::Line, {}, {1, 0, 0}));
  QORSmartPtr<QORSYPEventHandler> handler;
  {
    // Kept in an inner block so that this reference is gone before the test drops the handle;
    // otherwise the weak reference would not become null.
    QORISYPIntrospectable_var intro(made.Get());
    ASSERT_TRUE(intro);
    handler = QORSmartPtr<QORSYPEventHandler>::Adopt(intro->CreateEventHandler("HandleDrag"));
  }
  ASSERT_NE(handler, nullptr);
  QORSmartPtr<QORV3DManipulationEventArgs> args = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(
      new QORV3DManipulationEventArgs(QORV3DCtlHandle::Drag(), 0, nullptr, {}, {}, {1, 0, 0}, {1, 0, 0}, nullptr, 0,
                                      QORMathTransformation(QORMathVector(2, 0, 0)), 1));
  // Calls the handler directly, with no viewer or mouse involved. The translation (2, 0, 0) lies
  // wholly along the line, so both distances become 2.
  handler->HandleEvent(handle, args.Get());
  EXPECT_EQ(handle->GetDistance(), 2.0);
  EXPECT_EQ(handle->GetAbsDistance(), 2.0);
  // Drops the test's last owning reference; the raw pointer is cleared with it because it would
  // dangle.
  made = nullptr;
  handle = nullptr;
  EXPECT_TRUE(alive.IsNull()) << "the handler must not keep the handle alive";
  // Emptied just before the call, so that the count covers that call alone.
  QORCheckLog::Clear();
  handler->HandleEvent(nullptr, args.Get());  // the handle is gone: nothing happens, nothing is reported
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
