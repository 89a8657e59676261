// The colour picker control as styles and users drive it: its registrations, the three forms of its colour, the composite picker built on the first expansion or by the template, and its re-raised colour change.
#include "QOR3DAppColorTestSupport.h"
#include "QORVidTestLog.h"
#include "QOR3DAppVidCtlColorPicker.h"

#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPEventHandler.h"
#include "QORSYPMetaClass.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlColorCompositePicker.h"
#include "QORVidLayStack.h"
#include "QORVidLayStackConstraints.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
// The control reads this variable when it is constructed. Being set at all, even to an empty
// string, selects the template that contains the composite picker from the start; unset means the
// picker is built on the first expansion.
const char* const kEnv = "KUV_NO_DELAYED_COLORPICKER_INSTANTIATION";
// Exact log comparisons below see just these names, so a property missing here could be announced
// unnoticed. UseIconFlag is not among the nine properties of the control's own metaclass, but it
// is announced after CustomIcon when the icon changes.
const char* const kAnnounced[] = {"Color",        "VIDColor",         "IntColorR",     "IntColorG",
                                  "IntColorB",    "ShowCustomColors", "ColorizePixel", "CustomIcon",
                                  "ColorPickers", "UseIconFlag"};

// What the control announced and raised, in order: the property name, or "event:" and the
// routed event's name.
class QOR3DAppPickerLog : public QORVidTestLog {
 public:
  QOR3DAppPickerLog() : QORVidTestLog("") {}
  // The base call must be qualified, because this one-argument Watch hides the overload of the
  // base class that takes the list of names.
  void Watch(QORBaseUnknown* object) { QORVidTestLog::Watch(object, {std::begin(kAnnounced), std::end(kAnnounced)}); }
};

// Expected log contents. Comparing two of them checks order and number of entries as well as
// names, so an extra or repeated announcement fails a test.
typedef std::vector<std::string> Log;

// Gives each test a headless session with the variable unset, the control's library loaded and an
// empty check log. Tests build a control with NewPicker, reach its template parts through Button,
// Stack and Composite, and work the popup with Open and Close. Many end by requiring that the
// check log is still empty.
class QOR3DAppVidCtlColorPickerTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    // Saved before it is unset. The optional keeps "not set" apart from "set to an empty string",
    // which matters because those two select different templates.
    if (const char* v = QORGetEnvValue(kEnv)) _previous = v;
    QORSetEnv(kEnv, nullptr);
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so the
    // variable saved above is put back in that case too.
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    // Drops whatever was logged while the session and library were set up, so that a later count
    // of 0 speaks for the test body alone.
    QORCheckLog::Clear();
  }
  void TearDown() override {
    // A null value unsets the variable again when it was not set before the test.
    QORSetEnv(kEnv, _previous ? _previous->c_str() : nullptr);
    QOR3DAppSessionTest::TearDown();
  }

  static QORSmartPtr<QOR3DAppVidCtlColorPicker> NewPicker() {
    // Adopt takes over the reference that new creates, so the control is destroyed when the last
    // smart pointer lets go. The control has no father, and its template parts are available as
    // soon as it is constructed.
    return QORSmartPtr<QOR3DAppVidCtlColorPicker>::Adopt(new QOR3DAppVidCtlColorPicker(nullptr, "Picker"));
  }
  static QORVidCtlButton* Button(QOR3DAppVidCtlColorPicker* c) {
    // Looks the button up by its name in the applied template. The result is borrowed from the
    // control and must not be released.
    return QORSysDynamicCast<QORVidCtlButton>(c->TryRetrieveSypNamedObject("ColorButtonCheck"));
  }
  static QORVidLayStack* Stack(QOR3DAppVidCtlColorPicker* c) {
    // Null when the template has no element of this name, as with the stackless style sheet
    // written in a later test; callers have to allow for that.
    return QORSysDynamicCast<QORVidLayStack>(c->TryRetrieveSypNamedObject("PopupStack"));
  }
  // The composite pickers in the popup stack.
  static std::vector<QORVidCtlColorCompositePicker*> Composites(QOR3DAppVidCtlColorPicker* c) {
    std::vector<QORVidCtlColorCompositePicker*> found;
    QORVidLayStack* stack = Stack(c);
    // The stack is tested in the loop condition, so a control without one gives an empty list
    // instead of a null dereference.
    for (int i = 0; stack && i < stack->GetChildWidgetCount(); ++i)
      if (auto* p = QORSysDynamicCast<QORVidCtlColorCompositePicker>(stack->GetChildWidget(i))) found.push_back(p);
    return found;
  }
  // The composite picker when there is exactly one, else null (with a test failure).
  static QORVidCtlColorCompositePicker* Composite(QOR3DAppVidCtlColorPicker* c) {
    std::vector<QORVidCtlColorCompositePicker*> found = Composites(c);
    // A non-fatal check, since GoogleTest's ASSERT macros need a function returning void. Callers
    // therefore assert the returned pointer themselves before using it.
    EXPECT_EQ(found.size(), 1u);
    return found.size() == 1 ? found[0] : nullptr;
  }
  // The user opens the popup with the colour button.
  static void Open(QOR3DAppVidCtlColorPicker* c) {
    QORVidCtlButton* button = Button(c);
    ASSERT_TRUE(button);
    // A click toggles the button, so opening is only meaningful from the unchecked state. A failed
    // ASSERT leaves this helper but not the calling test, which goes on to its own checks.
    ASSERT_EQ(button->GetCheckState(), 0);
    EXPECT_EQ(button->PerformClick(), 1);
  }
  static void Close(QOR3DAppVidCtlColorPicker* c) {
    QORVidCtlButton* button = Button(c);
    ASSERT_TRUE(button);
    // The counterpart of Open: the popup must be open, or the click would open it instead of
    // closing it.
    ASSERT_EQ(button->GetCheckState(), 1);
    EXPECT_EQ(button->PerformClick(), 1);
  }
  // The form VIDColor takes once a colour has been set: float component 1.0 and both integer
  // components 0. A default QORVidColor differs from it in its second integer component, which is
  // 2.
  static QORVidColor Explicit(const QORVidRGBA& c) { return QORVidColor(c); }

  std::optional<std::string> _previous;
};

}  // namespace

TEST_F(QOR3DAppVidCtlColorPickerTest, TheControlAndItsBuilderAreRegisteredByName) {
  for (const char* name : {"QOR3DAppVidCtlColorPicker", "QOR3DAppVidCtlColorPickerSYPMetaClassBuilder"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(QORObjectDictionary::IsRegistered(name));
  }
  // The dictionary hands over a reference of its own, so it is adopted. The object comes fully
  // built: the template has been applied and its button and stack can be found.
  QORBaseUnknown_var made = QORBaseUnknown_var::Adopt(QORObjectDictionary::CreateObject("QOR3DAppVidCtlColorPicker"));
  auto* control = QORSysDynamicCast<QOR3DAppVidCtlColorPicker>(made.Get());
  ASSERT_TRUE(control);
  EXPECT_STREQ(made->IsA(), "QOR3DAppVidCtlColorPicker");
  EXPECT_TRUE(made->IsAKindOf("QORVidCtlHeaderedContent"));
  EXPECT_EQ(control->GetFather(), nullptr);
  EXPECT_EQ(control->GetTemplateName(), "Default");
  EXPECT_EQ(control->GetCustomStyleFile(), "QOR3DAppVidCtlColorPicker.sypstyle");
  EXPECT_TRUE(Button(control) && Stack(control));
  // Creation goes through the object dictionary or the metaclass; this static function yields null
  // even though the class can be instantiated.
  EXPECT_EQ(QOR3DAppVidCtlColorPicker::CreateItself(), nullptr);

  QORSYPMetaClass* meta = QORSYPMetaClass::ForName("QOR3DAppVidCtlColorPicker");
  ASSERT_TRUE(meta);
  EXPECT_STREQ(meta->GetBaseClassName(), "QORVidCtlHeaderedContent");
  const struct {
    const char* name;
    const char* type;
    bool readOnly;
  } properties[] = {{"Color", "QORVidRGBA", false},         {"VIDColor", "QORVidColor", true},
                    {"IntColorR", "int", false},            {"IntColorG", "int", false},
                    {"IntColorB", "int", false},            {"ShowCustomColors", "int", false},
                    {"ColorizePixel", "int", false},        {"CustomIcon", "QORUnicodeString", false},
                    {"ColorPickers", "QORUnicodeString", false}};
  // Has to be fatal, because the loop indexes the local table by the metaclass's count and would
  // run past its end if there were more properties. The order of registration is checked too.
  ASSERT_EQ(meta->GetPropertyCount(), static_cast<int>(std::size(properties)));
  for (int i = 0; i < meta->GetPropertyCount(); ++i) {
    SCOPED_TRACE(properties[i].name);
    const QORSYPProperty* p = meta->GetProperty(i);
    ASSERT_TRUE(p);
    EXPECT_STREQ(p->GetName(), properties[i].name);
    EXPECT_STREQ(p->GetTypeName(), properties[i].type);
    EXPECT_EQ(p->IsReadOnly(), properties[i].readOnly);
  }
  ASSERT_EQ(meta->GetEventCount(), 1);
  EXPECT_STREQ(meta->GetEvent(0)->name.c_str(), "ColorChange");
  // Lookup by name must give the very event object that the static accessor returns, so that
  // handlers attached through either one hear the same event.
  EXPECT_EQ(meta->FindEvent("ColorChange"), QOR3DAppVidCtlColorPicker::ColorChange());
  ASSERT_EQ(meta->GetEventHandlerCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const QORSYPMetaClass::EventHandler* h = meta->GetEventHandler(i);
    // These names are how a handler is requested through introspection; the popup test creates one
    // for HandleEvents that way.
    EXPECT_EQ(h->name, i == 0 ? "HandleEvents" : "HandleExpansion");
    EXPECT_EQ(h->argsMeta, QORSYPEventArgs::MetaObject());
  }
  QORBaseUnknown_var byStyle = QORBaseUnknown_var::Adopt(QORSYPMetaClass::InstantiateByName("QOR3DAppVidCtlColorPicker"));
  EXPECT_TRUE(QORSysDynamicCast<QOR3DAppVidCtlColorPicker>(byStyle.Get()));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVidCtlColorPickerTest, ColorChangeIsOneBubblingEventOfTheControl) {
  QORSYPEvent* event = QOR3DAppVidCtlColorPicker::ColorChange();
  ASSERT_TRUE(event);
  EXPECT_EQ(QOR3DAppVidCtlColorPicker::ColorChange(), event);
  // The composite picker has an event of the same name, but it is a different object. The control
  // handles that one and raises its own, so a listener must choose the right class.
  EXPECT_NE(event, QORVidCtlColorPicker::ColorChange());
  EXPECT_STREQ(event->GetName(), "ColorChange");
  // The bubbling strategy; the popup test shows its effect with a listener on the surrounding
  // container.
  EXPECT_EQ(event->GetRoutingStrategy(), 1);
  EXPECT_EQ(event->GetArgsMetaObject(), QORSYPEventArgs::MetaObject());
  EXPECT_STREQ(event->GetOwnerClassName(), "QOR3DAppVidCtlColorPicker");
}

TEST_F(QOR3DAppVidCtlColorPickerTest, AControlStartsWithItsInitialValuesAndNoPicker) {
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  EXPECT_EQ(c->GetName(), "Picker");
  EXPECT_EQ(c->GetColorPickers(), "ColorPaletteVORLANColors|ColorSlidersAndSpinBoxes|ColorSquareH");
  EXPECT_EQ(c->GetShowCustomColors(), 1);
  EXPECT_EQ(c->GetColorizePixel(), 1);
  EXPECT_EQ(c->GetVIDColor(), QORVidColor());
  // Marks the default colour. After any change made through the control this component is 0, so
  // the initial VIDColor differs from an explicit one even where the channels agree.
  EXPECT_EQ(c->GetVIDColor().GetIntComponent2(), 2);
  EXPECT_EQ(c->GetColor(), QORVidRGBA());
  EXPECT_EQ(c->GetIntColorR(), 0);
  EXPECT_EQ(c->GetIntColorG(), 0);
  EXPECT_EQ(c->GetIntColorB(), 0);
  EXPECT_EQ(c->GetCustomIcon(), "QOR3DAppColorButton");

  QORVidCtlButton* button = Button(c.Get());
  ASSERT_TRUE(button);
  EXPECT_EQ(button->GetIcon(), "QOR3DAppColorButton") << "the style shows the custom icon";
  // Showing the icon is not a repaint. The count starts at 0, so later tests can read it as the
  // number of colour changes that reached the icon.
  EXPECT_EQ(button->GetColorizeIconBlackPixelCount(), 0);
  ASSERT_TRUE(Stack(c.Get()));
  EXPECT_EQ(Stack(c.Get())->GetExpandedFlag(), 0);
  // With the variable unset, the popup stack exists but stays empty until it is first expanded.
  EXPECT_TRUE(Composites(c.Get()).empty());
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVidCtlColorPickerTest, SetColorAnnouncesTheChangedChannelsThenBothColours) {
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  QORVidCtlButton* button = Button(c.Get());
  ASSERT_TRUE(button);
  QOR3DAppPickerLog log;
  log.Watch(c.Get());
  log.Listen(c.Get(), QOR3DAppVidCtlColorPicker::ColorChange());

  // The rows build on one another, as one control runs through them in order. From (10, 20, 30,
  // 40), green 99 announces IntColorG alone among the channels; alpha 255 then announces no
  // channel, having no integer property. The last row repeats the colour, so nothing is announced
  // and the paint total stays at 3.
  const struct {
    const char* name;
    QORVidRGBA colour;
    Log announced;
    int paints;
  } rows[] = {
      {"every channel from the initial state", QORVidRGBA(10, 20, 30, 40),
       {"IntColorR", "IntColorG", "IntColorB", "VIDColor", "Color"}, 1},
      {"green only", QORVidRGBA(10, 99, 30, 40), {"IntColorG", "VIDColor", "Color"}, 2},
      {"alpha only", QORVidRGBA(10, 99, 30, 255), {"VIDColor", "Color"}, 3},
      {"the current colour", QORVidRGBA(10, 99, 30, 255), {}, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    c->SetColor(row.colour);
    // Setting a colour by program announces properties but raises no routed event; ColorChange is
    // kept for picks made in the popup.
    EXPECT_EQ(log.Entries(), row.announced) << "and no ColorChange";
    EXPECT_EQ(c->GetColor(), row.colour);
    EXPECT_EQ(c->GetIntColorR(), row.colour.GetRed());
    EXPECT_EQ(c->GetIntColorG(), row.colour.GetGreen());
    EXPECT_EQ(c->GetIntColorB(), row.colour.GetBlue());
    EXPECT_EQ(c->GetVIDColor(), Explicit(row.colour));
    EXPECT_EQ(button->GetColorizeIconBlackPixelCount(), row.paints);
    EXPECT_EQ(button->GetColorizeIconBlackPixelTo(), Explicit(row.colour));
  }
  c->SetColor(QORVidRGBA(10, 20, 30, 40));
  // Reads the parts one by one, because the comparisons above build their expected value with the
  // same constructor for each row and would not show what it fills in.
  const QORVidColor vid = c->GetVIDColor();
  EXPECT_EQ(vid.GetRed(), 10);
  EXPECT_EQ(vid.GetGreen(), 20);
  EXPECT_EQ(vid.GetBlue(), 30);
  EXPECT_EQ(vid.GetAlpha(), 40);
  EXPECT_EQ(vid.GetFloatComponent(), 1.0f);
  EXPECT_EQ(vid.GetIntComponent1(), 0);
  EXPECT_EQ(vid.GetIntComponent2(), 0);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

// The integer fields are the colour's channels: a value outside 0..255 is clamped rather than
// kept beside a channel that took its low byte.
TEST_F(QOR3DAppVidCtlColorPickerTest, IntChannelsAreClampedAndAlwaysEqualTheColour) {
  enum Channel { R, G, B };
  // The values separate clamping from taking the low byte: 300 must give 255 and not 44, 256 must
  // give 255 and not 0, and -5 must give 0 and not 251. The last row leaves the channel at 0, yet
  // still counts as a change because the colour becomes opaque.
  const struct {
    const char* name;
    Channel channel;
    int value;
    int expected;
  } rows[] = {
      {"red in range", R, 44, 44},     {"green above 255", G, 300, 255}, {"blue far above", B, 1 << 20, 255},
      {"red below 0", R, -5, 0},       {"green at 255", G, 255, 255},    {"blue 256", B, 256, 255},
      {"green at 0 on a transparent colour", G, 0, 0},
  };
  const char* names[] = {"IntColorR", "IntColorG", "IntColorB"};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
    // Starting from alpha 0 shows that the 255 found afterwards comes from the channel setter
    // itself.
    ASSERT_EQ(c->GetColor().GetAlpha(), 0);
    QOR3DAppPickerLog log;
    log.Watch(c.Get());
    switch (row.channel) {
      case R: c->SetIntColorR(row.value); break;
      case G: c->SetIntColorG(row.value); break;
      case B: c->SetIntColorB(row.value); break;
    }
    const QORVidRGBA colour = c->GetColor();
    const int fields[] = {c->GetIntColorR(), c->GetIntColorG(), c->GetIntColorB()};
    const int channels[] = {colour.GetRed(), colour.GetGreen(), colour.GetBlue()};
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(fields[ch], ch == row.channel ? row.expected : 0) << names[ch];
      EXPECT_EQ(channels[ch], fields[ch]) << names[ch];
    }
    EXPECT_EQ(colour.GetAlpha(), 255);
    EXPECT_EQ(c->GetVIDColor(), Explicit(colour));
    EXPECT_EQ(Button(c.Get())->GetColorizeIconBlackPixelTo(), Explicit(colour));
    // The order differs from SetColor: here VIDColor comes before the channel, and Color is again
    // last. The channel is announced even in the row that writes 0 over 0, where only alpha
    // changes.
    EXPECT_EQ(log.Entries(), (Log{"VIDColor", names[row.channel], "Color"}));

    // Once opaque, the same value again, clamped or not, changes nothing.
    log.Clear();
    switch (row.channel) {
      case R: c->SetIntColorR(row.value); break;
      case G: c->SetIntColorG(row.value); break;
      case B: c->SetIntColorB(row.value); break;
    }
    EXPECT_TRUE(log.Entries().empty());
  }

  // Through introspection, as a bound spin box would write it.
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  QORISYPIntrospectable_var intro(c.Get());
  ASSERT_TRUE(intro);
  QORBaseUnknown_var big = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(300));
  // The write succeeds although 300 is out of range, so the writer learns of the clamping only by
  // reading the property back as 255.
  EXPECT_EQ(intro->SetProperty("IntColorG", big.Get()), S_OK);
  EXPECT_EQ(c->GetIntColorG(), 255);
  EXPECT_EQ(c->GetColor(), QORVidRGBA(0, 255, 0, 255));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVidCtlColorPickerTest, WithColorizePixelOffColourChangesLeaveTheIconUntouched) {
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  QORVidCtlButton* button = Button(c.Get());
  ASSERT_TRUE(button);
  c->SetColor(QORVidRGBA(1, 2, 3, 255));
  ASSERT_EQ(button->GetColorizeIconBlackPixelCount(), 1);

  QOR3DAppPickerLog log;
  log.Watch(c.Get());
  // Both colour changes that follow must leave the count at 1 and the painted colour at (1, 2, 3),
  // while the control's own colour moves on to (200, 0, 90).
  c->SetColorizePixel(0);
  c->SetColor(QORVidRGBA(200, 0, 0, 255));
  c->SetIntColorB(90);
  EXPECT_EQ(button->GetColorizeIconBlackPixelCount(), 1);
  EXPECT_EQ(button->GetColorizeIconBlackPixelTo(), Explicit(QORVidRGBA(1, 2, 3, 255)));
  EXPECT_EQ(log.Count("ColorizePixel"), 1);

  // Switching it on again repaints nothing until the next colour change.
  c->SetColorizePixel(1);
  EXPECT_EQ(button->GetColorizeIconBlackPixelCount(), 1);
  c->SetIntColorG(7);
  EXPECT_EQ(button->GetColorizeIconBlackPixelCount(), 2);
  // The repaint uses the whole current colour: red 200 and blue 90 were set while painting was
  // off, and green 7 is the change that triggers it.
  EXPECT_EQ(button->GetColorizeIconBlackPixelTo(), Explicit(QORVidRGBA(200, 7, 90, 255)));
}

TEST_F(QOR3DAppVidCtlColorPickerTest, SimpleSettersAnnounceOnlyChangesAndANewIconUpdatesTheControl) {
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  QOR3DAppPickerLog log;
  log.Watch(c.Get());
  // Each setter gets the value the control already starts with, so none of the four may announce
  // anything.
  c->SetShowCustomColors(1);
  c->SetColorizePixel(1);
  c->SetColorPickers("ColorPaletteVORLANColors|ColorSlidersAndSpinBoxes|ColorSquareH");
  c->SetCustomIcon("QOR3DAppColorButton");
  EXPECT_TRUE(log.Entries().empty());

  // Taken as a baseline, since construction may already have updated the control. Of the four
  // changes below, just the new icon adds an update.
  const int updates = c->GetUpdateCount();
  c->SetShowCustomColors(0);
  // The value 2 is stored as given, not reduced to 0 or 1.
  c->SetColorizePixel(2);
  c->SetColorPickers("ColorSquareH");
  c->SetCustomIcon("I_MyColour");
  EXPECT_EQ(log.Entries(), (Log{"ShowCustomColors", "ColorizePixel", "ColorPickers", "CustomIcon", "UseIconFlag"}));
  EXPECT_EQ(c->GetShowCustomColors(), 0);
  EXPECT_EQ(c->GetColorizePixel(), 2);
  EXPECT_EQ(c->GetColorPickers(), "ColorSquareH");
  EXPECT_EQ(c->GetCustomIcon(), "I_MyColour");
  EXPECT_EQ(c->GetUpdateCount(), updates + 1);
  EXPECT_EQ(Button(c.Get())->GetIcon(), "I_MyColour");

  // Color takes only RGBA values; VIDColor cannot be written.
  QORISYPIntrospectable_var intro(c.Get());
  ASSERT_TRUE(intro);
  log.Clear();
  QORBaseUnknown_var vid = QORBaseUnknown_var::Adopt(QORBoxingOfQORVidColor::Box(QORVidColor()));
  // The same boxed value is refused for two reasons: Color is writable but of another type, giving
  // E_FAIL, while VIDColor has the right type but is read-only, giving E_ACCESSDENIED.
  EXPECT_EQ(intro->SetProperty("Color", vid.Get()), E_FAIL);
  EXPECT_EQ(intro->SetProperty("VIDColor", vid.Get()), E_ACCESSDENIED);
  EXPECT_TRUE(log.Entries().empty());
  QORBaseUnknown_var rgba = QORBaseUnknown_var::Adopt(QORBoxingOfQORVidRGBA::Box(QORVidRGBA(4, 5, 6, 7)));
  EXPECT_EQ(intro->SetProperty("Color", rgba.Get()), S_OK);
  EXPECT_EQ(c->GetColor(), QORVidRGBA(4, 5, 6, 7));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVidCtlColorPickerTest, TheFirstExpansionBuildsOneCompositePickerIntoThePopupStack) {
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  // Both values differ from the initial ones and are set before the popup exists, so finding them
  // in the new picker proves that binding copies the current state and not only later changes.
  c->SetColor(QORVidRGBA(11, 22, 33, 44));
  c->SetShowCustomColors(0);
  Open(c.Get());
  QORVidLayStack* stack = Stack(c.Get());
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->GetExpandedFlag(), 1);
  QORVidCtlColorCompositePicker* p = Composite(c.Get());
  ASSERT_TRUE(p);
  EXPECT_EQ(stack->GetChildWidget(0), p);
  EXPECT_TRUE(QORSysDynamicCast<QORVidLayStackConstraints>(stack->GetConstraints(p)));
  EXPECT_EQ(p->GetFatherWidget(), stack);
  EXPECT_EQ(p->GetName(), "ColorPicker");
  // One page for each name in the control's initial list, which separates them with a bar.
  EXPECT_EQ(p->GetPickerCount(), 3);
  EXPECT_EQ(p->GetPickerName(0), "ColorPaletteVORLANColors");
  EXPECT_EQ(p->GetCustomColorsName(), "VIDColorPicker");
  EXPECT_EQ(p->GetCustomColorCount(), 10);
  EXPECT_EQ(p->GetShowHexEditorFlag(), 0);
  EXPECT_EQ(p->GetShowColorComparatorFlag(), 0);
  EXPECT_EQ(p->GetShowReferenceColorFlag(), 0);
  EXPECT_EQ(p->GetShowAlphaEditorFlag(), 0);
  // Bound at once to the control's values.
  EXPECT_EQ(p->GetRGBAColor(), QORVidRGBA(11, 22, 33, 44));
  EXPECT_EQ(p->GetShowCustomColors(), 0);
  // Exactly one handler: a second one on the same event would make the control react twice to a
  // single pick.
  EXPECT_EQ(p->GetHandlerCount(QORVidCtlColorPicker::ColorChange()), 1);

  // Closing and opening again, or another expansion, builds nothing more.
  Close(c.Get());
  Open(c.Get());
  // Calls the handler directly, as a repeated expansion would, and shows that it accepts null
  // arguments and leaves the existing picker alone.
  c->HandleExpansion(stack, nullptr);
  EXPECT_EQ(Composites(c.Get()).size(), 1u);
  EXPECT_EQ(stack->GetChildWidgetCount(), 1);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVidCtlColorPickerTest, APickInThePopupBecomesTheControlsColourAndItsColorChange) {
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  Open(c.Get());
  QORVidCtlColorCompositePicker* p = Composite(c.Get());
  ASSERT_TRUE(p);
  // A parent container, needed to see whether the control's event travels beyond the control
  // itself.
  QORSmartPtr<QORVidContainer> dialog = QORSmartPtr<QORVidContainer>::Adopt(new QORVidContainer(nullptr, "Dialog"));
  ASSERT_EQ(dialog->AddChild(c.Get()), S_OK);
  QOR3DAppPickerLog log, outer;
  log.Watch(c.Get());
  log.Listen(c.Get(), QOR3DAppVidCtlColorPicker::ColorChange());
  outer.Listen(dialog.Get(), QOR3DAppVidCtlColorPicker::ColorChange());

  EXPECT_EQ(p->PickColor(QORVidRGBA(120, 0, 60, 255)), 1);
  // Green stays at 0 and is not announced. The event comes after all property changes, so a
  // listener that reads the control's colour during ColorChange finds the new one.
  EXPECT_EQ(log.Entries(),
            (Log{"IntColorR", "IntColorB", "VIDColor", "Color", "event:ColorChange"}));
  EXPECT_EQ(outer.Entries(), (Log{"event:ColorChange"})) << "the control's event bubbles";
  EXPECT_EQ(c->GetColor(), QORVidRGBA(120, 0, 60, 255));
  EXPECT_EQ(c->GetIntColorR(), 120);
  EXPECT_EQ(Button(c.Get())->GetColorizeIconBlackPixelTo(), Explicit(QORVidRGBA(120, 0, 60, 255)));

  // Set by program, the colour flows into the popup without any ColorChange; so do the pages
  // and the custom-colour switch.
  log.Clear();
  // Clamped to 255 by the control, and the popup receives the clamped channel, not 300.
  c->SetIntColorG(300);
  EXPECT_EQ(p->GetRGBAColor(), QORVidRGBA(120, 255, 60, 255));
  c->SetColorPickers("ColorSquareH");
  c->SetShowCustomColors(0);
  EXPECT_EQ(p->GetPickerCount(), 1);
  EXPECT_EQ(p->GetShowCustomColors(), 0);
  EXPECT_EQ(log.Count("event:ColorChange"), 0);

  // Another event of the composite picker, even routed to HandleEvents, raises nothing.
  QORISYPIntrospectable_var intro(c.Get());
  ASSERT_TRUE(intro);
  QORSYPEventHandler* handler = intro->CreateEventHandler("HandleEvents");
  ASSERT_TRUE(handler);
  // Attaches HandleEvents to a different event on purpose, so the handler does run but has to
  // recognise that this is not a colour change. The test then gives up its own reference to the
  // handler.
  p->AddHandler(QORVidCtlColorCompositePicker::CurrentPickerChange(), handler, 0);
  handler->Release();
  // Two pages are needed again, because the list was cut to one above and SelectPicker(1)
  // addresses the second. The log is cleared afterwards, as this setter announces ColorPickers.
  c->SetColorPickers("ColorPaletteVORLANColors|ColorSquareH");
  log.Clear();
  EXPECT_EQ(p->SelectPicker(1), 1);
  c->HandleEvents(p, nullptr);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(QORCheckLog::Count(), 0);
  // Detaches the control while both objects are alive. Otherwise the container, declared later,
  // would be released first with the control still inside it.
  dialog->RemoveChild(c.Get());
}

TEST_F(QOR3DAppVidCtlColorPickerTest, TheEnvironmentVariableSelectsTheTemplateAtEveryConstruction) {
  // The final row goes back to unset after two set ones, which shows that the choice is made anew
  // for each control and not remembered from the first.
  const struct {
    const char* name;
    const char* value;  // null: unset
    const char* templateName;
    size_t composites;
  } rows[] = {
      {"unset", nullptr, "Default", 0},
      {"set empty", "", "DefaultNoDelayedInstantiation", 1},
      {"set", "1", "DefaultNoDelayedInstantiation", 1},
      {"unset again", nullptr, "Default", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Must come before NewPicker, because the template is chosen during construction.
    QORSetEnv(kEnv, row.value);
    QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
    EXPECT_EQ(c->GetTemplateName(), row.templateName);
    ASSERT_TRUE(c->GetTemplateData());
    EXPECT_EQ(c->GetTemplateData()->GetTemplateName(), row.templateName);
    EXPECT_EQ(Composites(c.Get()).size(), row.composites);
    EXPECT_TRUE(Button(c.Get()));
  }
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVidCtlColorPickerTest, TheTemplatesOwnPickerIsBoundAsTheDelayedOneWouldBe) {
  QORSetEnv(kEnv, "");
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  // Found without opening the popup, since this template creates the picker together with the
  // control.
  QORVidCtlColorCompositePicker* p = Composite(c.Get());
  ASSERT_TRUE(p);
  EXPECT_EQ(c->TryRetrieveSypNamedObject("ColorPicker"), p);
  EXPECT_EQ(p->GetColorPickers(), c->GetColorPickers());
  EXPECT_EQ(p->GetShowCustomColors(), 1);
  EXPECT_EQ(p->GetShowHexEditorFlag(), 0);
  EXPECT_EQ(p->GetShowColorComparatorFlag(), 0);
  EXPECT_EQ(p->GetShowReferenceColorFlag(), 0);
  EXPECT_EQ(p->GetShowAlphaEditorFlag(), 0);
  EXPECT_EQ(p->GetCustomColorsName(), "VIDColorPicker");
  EXPECT_EQ(p->GetCustomColorCount(), 10);
  EXPECT_EQ(p->GetRGBAColor(), c->GetColor());

  QOR3DAppPickerLog log;
  log.Listen(c.Get(), QOR3DAppVidCtlColorPicker::ColorChange());
  EXPECT_EQ(p->PickColor(QORVidRGBA(1, 2, 3, 255)), 1);
  EXPECT_EQ(c->GetColor(), QORVidRGBA(1, 2, 3, 255));
  EXPECT_EQ(log.Entries(), (Log{"event:ColorChange"}));
  // Checks the opposite direction of the binding: the pick above went from picker to control, and
  // this colour goes from control to picker.
  c->SetColor(QORVidRGBA(9, 9, 9, 9));
  EXPECT_EQ(p->GetRGBAColor(), QORVidRGBA(9, 9, 9, 9));
  c->SetColorPickers("ColorSquareH");
  EXPECT_EQ(p->GetPickerCount(), 1);

  // Opening the popup adds no second picker.
  Open(c.Get());
  EXPECT_EQ(Composites(c.Get()).size(), 1u);
  // Still the single event from the pick: neither the colour set by program nor the opening of the
  // popup added one.
  EXPECT_EQ(log.Entries(), (Log{"event:ColorChange"}));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVidCtlColorPickerTest, WithoutStackOrPickerTheExpansionOffersNoneAndIsNotTriedAgain) {
  // A picker list without page: the toolkit builds no composite picker.
  {
    QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
    c->SetColorPickers("");
    Open(c.Get());
    EXPECT_TRUE(Composites(c.Get()).empty());
    // A usable list arrives too late here. The first expansion has used up the one attempt, so
    // closing and reopening leaves the stack empty.
    c->SetColorPickers("ColorSquareH");
    Close(c.Get());
    Open(c.Get());
    EXPECT_TRUE(Composites(c.Get()).empty()) << "expansion is tried once per control";
  }
  // An installed sheet whose template has no popup stack.
  const std::filesystem::path install = user / "installation";
  std::filesystem::create_directories(install / "resources" / "styles");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next control loads its style.
  std::ofstream(install / "resources" / "styles" / "QOR3DAppVidCtlColorPicker.sypstyle")
      << "<?xml version=\"1.0\"?>\n<Style>\n  <Template Name=\"Default\">\n"
         "    <Element Class=\"QORVidCtlButton\" Name=\"ColorButtonCheck\"/>\n  </Template>\n</Style>\n";
  // The test's folder comes first so that its sheet wins over the shipped one of the same name,
  // while everything else is still found in the shipped resources.
  const std::string list = install.string() + ":" + session->GetInstallPath();
  QORSetEnv("QORInstallPath", list.c_str());
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  ASSERT_TRUE(Button(c.Get()));
  EXPECT_EQ(Stack(c.Get()), nullptr);
  // With no stack there is nothing to expand, so the handler is called directly. Neither call may
  // fail or create a picker elsewhere: the button remains the only child.
  c->HandleExpansion(nullptr, nullptr);
  c->HandleExpansion(nullptr, nullptr);
  EXPECT_EQ(c->GetChildWidgetCount(), 1);
  // Colours are still published, and the icon still follows them.
  c->SetColor(QORVidRGBA(5, 5, 5, 255));
  EXPECT_EQ(Button(c.Get())->GetColorizeIconBlackPixelTo(), Explicit(QORVidRGBA(5, 5, 5, 255)));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppVidCtlColorPickerTest, APickerThatOutlivesItsControlReachesNothing) {
  QORSmartPtr<QOR3DAppVidCtlColorPicker> c = NewPicker();
  Open(c.Get());
  // Holds a reference of its own, so the picker survives when the control and its popup stack are
  // destroyed.
  QORSmartPtr<QORVidCtlColorCompositePicker> p(Composite(c.Get()));
  ASSERT_TRUE(p);
  QORBaseUnknown_WR weak(c.Get());
  c = nullptr;
  // Makes sure that the control is really gone. It also shows that the bindings and the handler on
  // the picker do not keep the control alive.
  ASSERT_TRUE(weak.IsNull());
  EXPECT_EQ(p->GetFather(), nullptr);
  // The pick still works on the picker's own colour, and its ColorChange must not call into the
  // destroyed control.
  EXPECT_EQ(p->PickColor(QORVidRGBA(50, 60, 70, 255)), 1);
  EXPECT_EQ(p->GetRGBAColor(), QORVidRGBA(50, 60, 70, 255));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}
