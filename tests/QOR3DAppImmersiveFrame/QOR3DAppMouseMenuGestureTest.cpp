// The mouse-menu gesture in a viewer: the controller pops the component on a matching press, the menu tracks the mouse, and the release, a key or a modifier change ends it; the pushed containers and the services.
#include "QOR3DAppMouseMenuController.h"
#include "QOR3DAppMouseMenuTestFrame.h"
#include "QORBoxingOf.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCheck.h"
#include "QORDeviceEvent.h"
#include "QORGetEnv.h"
#include "QORI3DAppMouseMenuServices.h"
#include "QORICAfrComponent.h"
#include "QORIAfrWindowManager.h"
#include "QORICAfrComponentController.h"
#include "QORKeyboardDevice.h"
#include "QORMouseDeviceEditor.h"
#include "QORPathElement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
// Drives a complete mouse menu from a small frame built on disk: a UI template with three
// containers and a message catalogue that assigns each a button and a modifier or letter. SetUp
// writes these files, and MakeFrame must run afterwards to make the viewer, the component and the
// controller's records. Tests then send mouse, key and time input through the session and read the
// state of the menu, the controller and the crown settings. Some of that state is static, such as
// the active pop button and the selected crown header, so it can carry over from one gesture to
// the next within a test.
class QOR3DAppMouseMenuGestureTest : public QOR3DAppMouseMenuTestFrame {
 protected:
  void SetUp() override {
    QOR3DAppMouseMenuTestFrame::SetUp();
    frame = user / "frame";
    // The directories must exist before the streams below open their files. An ofstream creates a
    // file but no directory, and here it would fail without a message.
    std::filesystem::create_directories(frame / "resources/styles");
    std::filesystem::create_directories(frame / "resources/msgcatalog");
    std::ofstream(frame / "resources/styles/TestMouseMenu.xml") << R"(<?xml version="1.0"?>
<UITemplates>
  <Component Name="QOR3DAppMouseMenu" Type="AfrFraPanel" Visible="0" Controller="QOR3DAppMouseMenuController">
    <Element Name="CrownMenuContainerView" Type="QORCAfrFormItem" Object="QOR3DAppMouseMenu" Visible="0"/>
    <Element Name="ToolsContainerView" Type="QORCAfrFormItem" Object="QOR3DAppMouseMenu" Visible="0"/>
    <Element Name="LetterContainerView" Type="QORCAfrFormItem" Object="QOR3DAppMouseMenu" Visible="0"/>
  </Component>
</UITemplates>
)";
    // The three workbenches get the same catalogue, so a test that behaves differently under
    // another name does so because of the workbench itself. The crown entry has no modifier line,
    // Tools has modifier keys and Letter has a plain letter.
    for (const char* workbench : {"InPlaceWorkbench", "KUVClassAWorkbench", "QORTovelWorkbench"})
      std::ofstream(frame / "resources/msgcatalog" / (std::string(workbench) + ".QORRsc"))
          << "CrownMenu.MouseButton = RightKey\n"
             "Tools.MouseButton = MiddleKey\nTools.KeyboardModifier = Shift+Ctrl\n"
             "Letter.MouseButton = LeftKey\nLetter.KeyboardModifier = Q\n";
    // The test's own directory goes in front of the installed path, joined by a colon, so its
    // files are found along with the installed resources.
    const std::string install = frame.string() + ":" + session->GetInstallPath();
    QORSetEnv("QORInstallPath", install.c_str());
    // The variable is cleared here and again in TearDown, so a value set in the environment or by
    // one test does not influence the menus of another.
    QORSetEnv("KUV_DONT_HIDE_MOUSE_MENU_IMMEDIATELY_DURING_POP", nullptr);
  }
  void TearDown() override {
    QORSetEnv("KUV_DONT_HIDE_MOUSE_MENU_IMMEDIATELY_DURING_POP", nullptr);
    QOR3DAppMouseMenuTestFrame::TearDown();
  }

  // The viewer, the workbench and the component, with its associations made.
  void MakeFrame(const char* workbench = "InPlaceWorkbench") {
    session->CreateViewer(800, 600);
    // The frame draws its own windows in the 3D window's viewer here.
    QORIAfrWindowManager::GetInstance()->SetViewer(session->GetCurrentViewer());
    session->GetContext()->SetWorkbenchName(QORString(workbench));
    QORICAfrComponent* c = nullptr;
    QORCAfrComponentServices::QORCAfrInstantiateComponent(c, QORString("TestMouseMenu.xml"),
                                                          QORString("QOR3DAppMouseMenu"), QORString("QOR3DAppMouseMenu"));
    component = QORSmartPtr<QORICAfrComponent>::Adopt(c);
    ASSERT_TRUE(component);
    Send("EnterNewApp", component.Get());
    controller = QOR3DAppMouseMenuController::GetInstance();
    ASSERT_NE(controller, nullptr);
    crown = MenuOf("CrownMenuContainerView");
    crown->SetRingButtonName(QORString("CrownMenuContainerView"));
    // The button made below carries this header's name followed by "StarterView". Choosing that
    // button is what later makes reframe the selected crown header.
    reframe = MakeHeader("GeomReframe");
    // Two buttons do not end up in neighbouring slots: the first sits in slot 1, to the right of
    // the pop point, and the second in slot 3, to the left. Slot 2 between them is blank.
    Fill(crown, {MakeButton("GeomReframeStarterView"), MakeButton("ConicViewStarterView")});
  }
  // Finds the menu object behind a container, or null when the container or its object is missing.
  // The references received on the way are adopted and released on return, so the result carries
  // none and is usable only while the container keeps its object.
  QOR3DAppMouseMenu* MenuOf(const char* container) {
    QORICAfrComponent* child = nullptr;
    component->FindChild(QORString(container), child);
    QORSmartPtr<QORICAfrComponent> held = QORSmartPtr<QORICAfrComponent>::Adopt(child);
    QORBaseUnknown* object = nullptr;
    if (held) held->GetElementObject(object);
    QORBaseUnknown_var keep = QORBaseUnknown_var::Adopt(object);
    return object ? QORSysDynamicCast<QOR3DAppMouseMenu>(object->GetImpl()) : nullptr;
  }
  // Without a name this asks the component itself, otherwise the named child. A child that does
  // not exist counts as not shown, because visible starts as false and is then left alone.
  bool Shown(const char* container = nullptr) {
    QORSmartPtr<QORICAfrComponent> c = component;
    if (container) {
      QORICAfrComponent* child = nullptr;
      component->FindChild(QORString(container), child);
      c = QORSmartPtr<QORICAfrComponent>::Adopt(child);
    }
    bool visible = false;
    if (c) c->GetVisibility(visible);
    return visible;
  }
  // Sends an event straight to the component's controller, without mouse or keyboard. It returns
  // E_FAIL when there is no controller, so a test expecting E_FAIL from an event should know that
  // one exists.
  HRESULT Send(const char* event, QORBaseUnknown* object, QORBaseUnknown* value = nullptr,
               QORBaseUnknown_var* valueOut = nullptr) {
    QORICAfrComponentController* raw = nullptr;
    component->GetController(raw);
    QORSmartPtr<QORICAfrComponentController> c = QORSmartPtr<QORICAfrComponentController>::Adopt(raw);
    if (!c) return E_FAIL;
    QORSmartPtr<QORCAfrComponentControllerArg> arg =
        QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new QORCAfrComponentControllerArg());
    arg->SetEventID(QORString(event));
    arg->SetComponent(object);
    arg->SetValue(value);
    const HRESULT result = c->ProcessEvent(arg.Get());
    // The value is read back after ProcessEvent because the controller answers through the same
    // argument object that carried the input value.
    if (valueOut) *valueOut = QORBaseUnknown_var(arg->GetValue());
    return result;
  }
  static QORBaseUnknown_var Text(const char* text) {
    return QORBaseUnknown_var::Adopt(QORBoxingOfQORString::Box(QORString(text)));
  }
  // The result points into the controller's list and holds nothing. Fetch it again after an update
  // of the associations, which may remove the record; a container without one gives null.
  const QOR3DAppMouseMenuController::ComponentModifierInfo* Record(const char* container) {
    for (const auto& r : controller->GetAssociations())
      if (r->containerName == container) return r.get();
    return nullptr;
  }

  std::filesystem::path frame;
  QORSmartPtr<QORICAfrComponent> component;
  QOR3DAppMouseMenuController* controller = nullptr;
  QOR3DAppMouseMenu* crown = nullptr;
  QORCommandHeader* reframe = nullptr;
};
}  // namespace

TEST_F(QOR3DAppMouseMenuGestureTest, AssociationsComeFromTheWorkbenchCatalogue) {
  MakeFrame();
  ASSERT_EQ(controller->GetAssociations().size(), 3u);
  // Worked from the catalogue: RightKey, MiddleKey and LeftKey become buttons 3, 2 and 1.
  // "Shift+Ctrl" becomes mask 5 with no key code, while "Q" becomes a key code with mask 0, so a
  // record uses one or the other.
  const struct {
    const char* container;
    int button;
    unsigned int mask;
    int keyCode;
  } rows[] = {{"CrownMenuContainerView", 3, 0, 0}, {"ToolsContainerView", 2, 5, 0}, {"LetterContainerView", 1, 0, 'Q'}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.container);
    const auto* r = Record(row.container);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->button, row.button);
    EXPECT_EQ(r->modifierMask, row.mask);
    EXPECT_EQ(r->keyCode, row.keyCode);
    EXPECT_EQ(r->workbench, "InPlaceWorkbench");
  }
}

TEST_F(QOR3DAppMouseMenuGestureTest, AModifierTextThatIsNoLetterIsReported) {
  // This replaces the catalogue written by SetUp, since opening an ofstream empties the file. It
  // has to happen before MakeFrame, which reads the associations.
  std::ofstream(frame / "resources/msgcatalog/InPlaceWorkbench.QORRsc")
      << "CrownMenu.MouseButton = RightKey\nCrownMenu.KeyboardModifier = F5\n";
  MakeFrame();
  EXPECT_EQ(QORCheckLog::Count("Currently no QORKeyCode-mapping avialable for 'F5'"), 1);
  EXPECT_EQ(Record("CrownMenuContainerView")->keyCode, 0);
}

TEST_F(QOR3DAppMouseMenuGestureTest, ARightDragChoosesACrownButtonAndTheReleasePublishesItsHeader) {
  MakeFrame();
  ASSERT_EQ(session->PressMouse(400, 300, QORMouseDevice::RightButton), 1);
  EXPECT_EQ(QOR3DAppMouseMenu::_ActivePopButton, 3);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Shown("CrownMenuContainerView"));
  EXPECT_FALSE(Shown("ToolsContainerView"));
  ASSERT_TRUE(crown->GetActivity());
  EXPECT_TRUE(crown->IsPopped());
  EXPECT_FLOAT_EQ(crown->GetPopPoint().GetX(), 400.0f);
  EXPECT_EQ(crown->GetVisibleFlag(), 0) << "hidden until the delay has elapsed";

  // Moving 60 to the right of the pop point chooses slot 1. The header is already published by
  // this move, before the release, and the menu need not be visible yet for it.
  session->MoveMouse(460, 300);
  EXPECT_EQ(crown->GetSelectedIndex(), 1);
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), reframe);
  EXPECT_EQ(crown->GetHoveredItem(), crown->GetItemAt(1));
  EXPECT_EQ(QORSysDynamicCast<QOR3DAppCtlMouseMenuButton>(crown->GetItemAt(1))->GetHoverEntryCount(), 1);

  session->ReleaseMouse(460, 300, QORMouseDevice::RightButton);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(crown->GetActivity());
  EXPECT_FALSE(crown->IsPopped());
  // The value -1 means that no gesture is running. The later move depends on it, because the menu
  // answers mouse interactions only while a pop button is set.
  EXPECT_EQ(QOR3DAppMouseMenu::_ActivePopButton, -1);
  EXPECT_EQ(controller->GetCurrentRecord(), nullptr);
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), reframe) << "what a client reads afterwards";
  // The gesture is over: the next move goes to nobody's menu.
  session->MoveMouse(500, 300);
  EXPECT_EQ(crown->GetSelectedIndex(), 1);
}

TEST_F(QOR3DAppMouseMenuGestureTest, ThePopButtonChoosesTheMenusMouseActions) {
  MakeFrame();
  QORSmartPtr<QOR3DAppMouseMenu> menu(crown);
  // For pop button n the menu tracks id 8 and id 8 + n and ends on id 14 + n: button 2 gives 8, 10
  // and 16. Presses are not taken, and with -1 nothing is.
  const struct {
    int popButton;
    std::vector<int> track, release;
  } rows[] = {{1, {8, 9}, {15}}, {2, {8, 10}, {16}}, {3, {8, 11}, {17}}, {-1, {}, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.popButton);
    // The pop button is a static member shared by all menus, so setting it here stands in for a
    // real press. The last row, -1, also leaves it in the state of no gesture.
    QOR3DAppMouseMenu::_ActivePopButton = row.popButton;
    for (int id : {1, 2, 3, 8, 9, 10, 11, 15, 16, 17}) {
      const auto action = menu->SelectMouseAction(static_cast<QORMouseInteraction_Id>(id), nullptr, nullptr, nullptr, nullptr);
      const bool track = std::find(row.track.begin(), row.track.end(), id) != row.track.end();
      const bool release = std::find(row.release.begin(), row.release.end(), id) != row.release.end();
      if (track)
        EXPECT_EQ(action, static_cast<QORIMouseEditor::Action>(&QOR3DAppMouseMenu::TrackMouseAction)) << id;
      else if (release)
        EXPECT_EQ(action, static_cast<QORIMouseEditor::Action>(&QOR3DAppMouseMenu::ReleaseMouseAction)) << id;
      else
        EXPECT_EQ(action, nullptr) << id;
    }
  }
}

TEST_F(QOR3DAppMouseMenuGestureTest, TheMenuShowsAfterTheCrownDelayAndAtOnceDuringAReplay) {
  MakeFrame();
  float delay = 0.0f;
  ASSERT_EQ(QOR3DAppCrownMenuSettings::GetDelayTimeForCrownMenu(delay), S_OK);
  // The setting is in seconds and the menu's delay in whole milliseconds. Adding 0.5 before the
  // cut rounds to the nearest: 0.8 gives about 800.5 and so 800, even if the float product falls
  // slightly short.
  const int ms = static_cast<int>(delay * 1000.0f + 0.5f);
  EXPECT_EQ(crown->GetVisibilityDelay(), ms);
  session->PressMouse(400, 300, QORMouseDevice::RightButton);
  EXPECT_TRUE(crown->IsVisibilityDelayRunning());
  // One millisecond short of the delay the menu must still be hidden, and the next one must show
  // it. Together the two steps pin the limit exactly.
  session->AdvanceTime(ms - 1);
  EXPECT_EQ(crown->GetVisibleFlag(), 0);
  session->AdvanceTime(1);
  EXPECT_EQ(crown->GetVisibleFlag(), 1);
  EXPECT_EQ(crown->GetIsReallyVisible(), 1);
  session->ReleaseMouse(400, 300, QORMouseDevice::RightButton);
  EXPECT_EQ(crown->GetVisibleFlag(), 0);

  QORRecord::GetMain()->SetReplay(1);
  // The menu is made after replay is switched on, and its delay is then -1, which means no
  // waiting: activating it shows it at once without any time passing.
  QORSmartPtr<QOR3DAppMouseMenu> replayed = QORSmartPtr<QOR3DAppMouseMenu>::Adopt(new QOR3DAppMouseMenu());
  EXPECT_EQ(replayed->GetVisibilityDelay(), -1);
  replayed->SetActivity(true);
  EXPECT_EQ(replayed->GetVisibleFlag(), 1);
  replayed->SetActivity(false);
}

TEST_F(QOR3DAppMouseMenuGestureTest, ASettingsUpdateChangesTheNextDelayAndAFailedReadLeavesIt) {
  MakeFrame();
  QORSysSettingRepository* repository = QOR3DAppCrownMenuSettings::GetRepository();
  ASSERT_NE(repository, nullptr);
  ASSERT_EQ(QOR3DAppCrownMenuSettings::SetDelayTimeForCrownMenu(0.8f), S_OK);
  repository->Commit();
  // The existing menu has taken over the new value after the commit, 0.8 seconds as 800
  // milliseconds, without being made again.
  EXPECT_EQ(crown->GetVisibilityDelay(), 800);
  // The next pop waits for the new delay.
  session->PressMouse(400, 300, QORMouseDevice::RightButton);
  session->AdvanceTime(799);
  EXPECT_EQ(crown->GetVisibleFlag(), 0);
  session->AdvanceTime(1);
  EXPECT_EQ(crown->GetVisibleFlag(), 1);
  session->ReleaseMouse(400, 300, QORMouseDevice::RightButton);
  // A delay stored as a text does not read as a number: the update that announces it leaves 800.
  const QORUnicodeString text("soon");
  // The attribute that normally holds a number now holds a text, so the getter fails. The commit
  // itself still succeeds and announces a change, which makes the menu try to read the delay and
  // keep its old value.
  ASSERT_EQ(repository->WriteAttr("CrownMenuDelayTime", &text, 1), 1);
  float delay = -1.0f;
  ASSERT_EQ(QOR3DAppCrownMenuSettings::GetDelayTimeForCrownMenu(delay), E_FAIL);
  ASSERT_EQ(repository->Commit(), S_OK);
  EXPECT_EQ(crown->GetVisibilityDelay(), 800);
}

TEST_F(QOR3DAppMouseMenuGestureTest, BecomingVisibleNearTheLeftEdgeMovesThePopPointAndTheCursorInside) {
  MakeFrame();
  session->PressMouse(10, 5, QORMouseDevice::RightButton);
  ASSERT_TRUE(crown->IsPopped());
  EXPECT_FLOAT_EQ(crown->GetPopPoint().GetX(), 10.0f);
  int x = 0, y = 0;
  EXPECT_FALSE(crown->GetLastCursorWarp(x, y)) << "nothing moves before the menu shows";
  // The correction is tied to becoming visible, so the full delay has to pass first. The pop point
  // then goes from x = 10 to x = 150, while y = 5 stays even though it is close to the edge too.
  session->AdvanceTime(crown->GetVisibilityDelay());
  ASSERT_EQ(crown->GetIsReallyVisible(), 1);
  // The pop point, the mouse point the gesture goes on from and the cursor all move inside.
  EXPECT_FLOAT_EQ(crown->GetPopPoint().GetX(), 150.0f);
  EXPECT_FLOAT_EQ(crown->GetPopPoint().GetY(), 5.0f) << "only the horizontal correction is made";
  EXPECT_FLOAT_EQ(crown->GetMousePoint().GetX(), 150.0f);
  EXPECT_FLOAT_EQ(crown->GetMousePoint().GetY(), 5.0f);
  ASSERT_TRUE(crown->GetLastCursorWarp(x, y));
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 5);
  session->ReleaseMouse(150, 5, QORMouseDevice::RightButton);
}

TEST_F(QOR3DAppMouseMenuGestureTest, AKeyActivatesWhileAButtonIsHeldAndAModifierChangeCancels) {
  MakeFrame();
  session->PressMouse(400, 300, QORMouseDevice::RightButton);
  session->MoveMouse(400, 360);  // +y: the second slot, a blank
  // Going back to the right makes slot 1 the choice again after the blank slot, so the key press
  // that follows finds the GeomReframe button chosen.
  session->MoveMouse(460, 300);
  session->PressKey('A');
  EXPECT_FALSE(Shown()) << "a key ends the gesture of a crown menu";
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), reframe);
  session->ReleaseKey('A');
  session->ReleaseMouse(460, 300, QORMouseDevice::RightButton);

  // The selected header is static and still holds the first gesture's result. It has to be cleared
  // here, otherwise the later check that the cancelled gesture chose nothing could not tell old
  // from new.
  QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(nullptr);
  session->PressMouse(400, 300, QORMouseDevice::RightButton);
  ASSERT_TRUE(crown->IsPopped());
  session->SetModifierKeys(QORDeviceEvent::ShiftMask);
  EXPECT_FALSE(crown->IsPopped());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(crown->GetActivity());
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), nullptr) << "nothing was chosen";
  session->SetModifierKeys(0);
  session->ReleaseMouse(400, 300, QORMouseDevice::RightButton);
}

TEST_F(QOR3DAppMouseMenuGestureTest, APlainMenuClicksTheChosenEnabledButtonAndIgnoresOtherKeys) {
  MakeFrame();
  QOR3DAppMouseMenu* tools = MenuOf("ToolsContainerView");
  tools->SetRingButtonName(QORString("ToolsContainerView"));
  MakeHeader("Available");
  // The 0 makes this header unavailable. The button built on it is then found disabled once the
  // menu has popped.
  MakeHeader("Unavailable", 0);
  QOR3DAppCtlMouseMenuButton* enabled = MakeButton("AvailableStarterView");
  QOR3DAppCtlMouseMenuButton* disabled = MakeButton("UnavailableStarterView");
  // A click on a checkable button changes its check state, which gives the test a lasting trace: 1
  // on the enabled button after the first release, 0 on the disabled one after the second.
  for (QOR3DAppCtlMouseMenuButton* b : {enabled, disabled}) b->SetCheckableFlag(1);
  Fill(tools, {enabled, disabled});
  const unsigned int shiftCtrl = QORDeviceEvent::ShiftMask | QORDeviceEvent::CtrlMask;

  // The Tools container pops only with the middle button and both modifiers, as its catalogue
  // entry says. The same modifiers are passed with the moves and releases, since a change of
  // modifiers would cancel the gesture.
  session->PressMouse(400, 300, QORMouseDevice::MiddleButton, shiftCtrl);
  ASSERT_TRUE(tools->GetActivity());
  EXPECT_EQ(disabled->GetEnableFlag(), 0);
  session->MoveMouse(460, 300, shiftCtrl);
  session->PressKey('A');  // a plain menu ignores it
  EXPECT_TRUE(tools->IsPopped());
  session->ReleaseKey('A');
  session->ReleaseMouse(460, 300, QORMouseDevice::MiddleButton, shiftCtrl);
  EXPECT_EQ(enabled->GetCheckState(), 1) << "clicked";
  EXPECT_FALSE(Shown());

  // Over a disabled button the release clicks nothing but still ends the gesture; the hover stays.
  session->PressMouse(400, 300, QORMouseDevice::MiddleButton, shiftCtrl);
  // The hovered item is read after the new press but before the move onto the disabled button. The
  // move must change the selected index to 3 and leave this item alone.
  QORVidWidget* hovered = tools->GetHoveredItem();
  session->MoveMouse(340, 300, shiftCtrl);  // -x: slot 3, the disabled button
  EXPECT_EQ(tools->GetSelectedIndex(), 3);
  EXPECT_EQ(tools->GetHoveredItem(), hovered) << "a disabled button changes no hover";
  session->ReleaseMouse(340, 300, QORMouseDevice::MiddleButton, shiftCtrl);
  EXPECT_EQ(disabled->GetCheckState(), 0);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader(), nullptr);
}

TEST_F(QOR3DAppMouseMenuGestureTest, ALetterContainerPopsWhileItsKeyIsHeld) {
  MakeFrame();
  QOR3DAppMouseMenu* letter = MenuOf("LetterContainerView");
  session->PressMouse(400, 300, QORMouseDevice::LeftButton);
  EXPECT_FALSE(letter->GetActivity());
  session->ReleaseMouse(400, 300, QORMouseDevice::LeftButton);
  // The key stays down while the button is pressed, which is the state the container waits for.
  // The same left press without the key, tried just above, activated nothing.
  session->PressKey('Q');
  session->PressMouse(400, 300, QORMouseDevice::LeftButton);
  EXPECT_TRUE(letter->GetActivity());
  EXPECT_TRUE(Shown("LetterContainerView"));
}

TEST_F(QOR3DAppMouseMenuGestureTest, PushedContainersPopOnlyWhilePushedInTheClassAWorkbench) {
  MakeFrame("KUVClassAWorkbench");
  QORSmartPtr<QORI3DAppMouseMenuServices> services = QORSmartPtr<QORI3DAppMouseMenuServices>::Adopt(
      QORCreateQOR3DAppMouseMenuServices());
  ASSERT_TRUE(services);
  session->PressMouse(400, 300, QORMouseDevice::RightButton);
  EXPECT_FALSE(Shown()) << "not pushed";
  session->ReleaseMouse(400, 300, QORMouseDevice::RightButton);

  ASSERT_EQ(services->PushMouseMenu(QORUnicodeString("CrownMenu")), S_OK);
  // The second push must not add an entry, so a single PopMouseMenu later is enough to empty the
  // list for button 3.
  ASSERT_EQ(services->PushMouseMenu(QORUnicodeString("CrownMenu")), S_OK);
  EXPECT_EQ(controller->GetPushedContainers(3).size(), 1u) << "pushing twice leaves one entry";
  QORSmartPtr<QORPathElement> element = QORSmartPtr<QORPathElement>::Adopt(new QORPathElement());
  ASSERT_EQ(services->SetPathElement(element.Get()), S_OK);
  session->PressMouse(400, 300, QORMouseDevice::RightButton);
  EXPECT_TRUE(Shown());
  QORPathElement* retrieved = nullptr;
  // The path element can be read only while the named menu is popped. "Tools" fails during the
  // same gesture and sets the pointer to null, and "CrownMenu" fails too once the button is
  // released.
  EXPECT_EQ(services->RetrievePathElement(QORUnicodeString("CrownMenu"), retrieved), S_OK);
  EXPECT_EQ(retrieved, element.Get());
  EXPECT_EQ(services->RetrievePathElement(QORUnicodeString("Tools"), retrieved), E_FAIL);
  EXPECT_EQ(retrieved, nullptr);
  session->ReleaseMouse(400, 300, QORMouseDevice::RightButton);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(services->RetrievePathElement(QORUnicodeString("CrownMenu"), retrieved), E_FAIL);

  // Popping hides a container of mask 0 at once and ends the push.
  session->PressMouse(400, 300, QORMouseDevice::RightButton);
  ASSERT_TRUE(Shown("CrownMenuContainerView"));
  ASSERT_EQ(services->PopMouseMenu(QORUnicodeString("CrownMenu")), S_OK);
  EXPECT_FALSE(Shown("CrownMenuContainerView"));
  EXPECT_TRUE(controller->GetPushedContainers(3).empty());
  session->ReleaseMouse(400, 300, QORMouseDevice::RightButton);
}

TEST_F(QOR3DAppMouseMenuGestureTest, ServicesFailWithoutTheComponentAndTheModifierVariantIsListed) {
  QORSmartPtr<QORI3DAppMouseMenuServices> services = QORSmartPtr<QORI3DAppMouseMenuServices>::Adopt(
      QORCreateQOR3DAppMouseMenuServices());
  ASSERT_TRUE(services);
  EXPECT_EQ(services->PushMouseMenu(QORUnicodeString("CrownMenu")), E_FAIL);
  EXPECT_EQ(services->ResetViewer(), E_FAIL);
  // The pointer starts as a value that is neither null nor a real object and is never followed.
  // Finding null afterwards proves that the failing call wrote it.
  QORPathElement* retrieved = reinterpret_cast<QORPathElement*>(1);
  EXPECT_EQ(services->RetrievePathElement(QORUnicodeString("CrownMenu"), retrieved), E_FAIL);
  EXPECT_EQ(retrieved, nullptr);

  MakeFrame("KUVClassAWorkbench");
  EXPECT_EQ(services->PushMouseMenuWithModifier(QORUnicodeString("CrownMenu")), S_OK);
  ASSERT_EQ(controller->GetModifierVariantContainers().size(), 1u);
  // A plain push of the same container takes it out of the list of modifier variants, so a
  // container is not kept as both.
  EXPECT_EQ(services->PushMouseMenu(QORUnicodeString("CrownMenu")), S_OK);
  EXPECT_TRUE(controller->GetModifierVariantContainers().empty());
  // Resetting drops the controller's viewer and leaves it null. ReplaceViewer then picks up the
  // session's current viewer again without the component being made anew.
  EXPECT_EQ(services->ResetViewer(), S_OK);
  EXPECT_EQ(controller->GetCurrentViewer(), nullptr);
  EXPECT_EQ(services->ReplaceViewer(), S_OK);
  EXPECT_EQ(controller->GetCurrentViewer(), session->GetCurrentViewer());
}

TEST_F(QOR3DAppMouseMenuGestureTest, TheControllerAnswersItsEventsAndRefusesANullArgument) {
  MakeFrame();
  QORICAfrComponentController* raw = nullptr;
  component->GetController(raw);
  QORSmartPtr<QORICAfrComponentController> c = QORSmartPtr<QORICAfrComponentController>::Adopt(raw);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ProcessEvent(nullptr), E_FAIL);
  EXPECT_EQ(Send("SomethingElse", nullptr), S_OK);
  QORBaseUnknown_var out;
  // No menu is popped at this point, so there is no path element to hand out and the event fails,
  // whereas an unknown event just above is accepted with S_OK.
  EXPECT_EQ(Send("RetrievePathElement", nullptr, nullptr, &out), E_FAIL);
  // Association events change the record of the named container.
  QORBaseUnknown_var button = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  EXPECT_EQ(Send("MouseButtonAssociation", Text("CrownMenu").Get(), button.Get()), S_OK);
  EXPECT_EQ(Record("CrownMenuContainerView")->button, 1);
  // The keys may also be separated by a space. Mask 12 here and mask 5 for "Shift+Ctrl" share the
  // bit 4, so Ctrl is 4, Alt is 8 and Shift is 1.
  EXPECT_EQ(Send("KeyboardButtonAssociation", Text("CrownMenu").Get(), Text("Alt Ctrl").Get()), S_OK);
  EXPECT_EQ(Record("CrownMenuContainerView")->modifierMask, 12u);
  // The single instance.
  QORSmartPtr<QOR3DAppMouseMenuController> again =
      QORSmartPtr<QOR3DAppMouseMenuController>::Adopt(QOR3DAppMouseMenuController::CreateInstance());
  EXPECT_EQ(again.Get(), controller);
}

TEST_F(QOR3DAppMouseMenuGestureTest, AGoneContainerLosesItsRecordAndTheLastTeardownDeletesTheComponent) {
  MakeFrame();
  ASSERT_EQ(component->RemoveChildElement(QORString("ToolsContainerView")), S_OK);
  // The container is gone from the component but its record remains until an update. This one
  // removes the Tools record, taking the count from 3 to 2.
  controller->UpdateAssociations(1);
  EXPECT_EQ(controller->GetAssociations().size(), 2u);
  EXPECT_EQ(Record("ToolsContainerView"), nullptr);
  ASSERT_EQ(component->RemoveChildElement(QORString("CrownMenuContainerView")), S_OK);
  // The last child going turns the component's HasChildFlag off: the teardown runs.
  ASSERT_EQ(component->RemoveChildElement(QORString("LetterContainerView")), S_OK);
  EXPECT_EQ(controller->GetAssociations().size(), 1u) << "one stale record goes per update";
  EXPECT_FALSE(QORCAfrComponentServices::GetComponentNames().empty()) << "kept while associations remain";
  // One stale record is left after the teardown's own update, and this call removes it. With the
  // list empty the component itself is deleted, which the empty list of names shows.
  controller->UpdateAssociations(0);
  EXPECT_TRUE(controller->GetAssociations().empty());
  EXPECT_TRUE(QORCAfrComponentServices::GetComponentNames().empty());
}

TEST_F(QOR3DAppMouseMenuGestureTest, InAQUVViewerThePressAndThePushedRightReleaseGoToThePlatformEditor) {
  MakeFrame("QORTovelWorkbench");
  QORSmartPtr<QORI3DAppMouseMenuServices> services = QORSmartPtr<QORI3DAppMouseMenuServices>::Adopt(
      QORCreateQOR3DAppMouseMenuServices());
  ASSERT_EQ(services->PushMouseMenu(QORUnicodeString("CrownMenu")), S_OK);
  QORViewer* viewer = session->GetCurrentViewer();
  viewer->SetQUVViewer(true);
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  // Both request counts are saved first, because only the increase matters: the press must add one
  // activation and the release one end request.
  const int activations = mouse->GetEditorRequestCount(QORMouseDeviceEditor::ActivateAndBeginManipulateRequest);
  const int ends = mouse->GetEditorRequestCount(QORMouseDeviceEditor::EndPlugedActionRequest);
  session->PressMouse(400, 300, QORMouseDevice::RightButton);
  EXPECT_FALSE(Shown()) << "the frame's window takes the press";
  EXPECT_EQ(mouse->GetEditorRequestCount(QORMouseDeviceEditor::ActivateAndBeginManipulateRequest), activations + 1);
  // The pop button is set although the menu was not shown. The release that follows is handled in
  // this state and must still reach the platform's editor.
  ASSERT_EQ(QOR3DAppMouseMenu::_ActivePopButton, 3);
  session->ReleaseMouse(400, 300, QORMouseDevice::RightButton);
  EXPECT_EQ(mouse->GetEditorRequestCount(QORMouseDeviceEditor::EndPlugedActionRequest), ends + 1);
}
