// The crown menu as the user has it: popped with the right button in the shipped mouse-menu component, tracked and chosen near each edge of the window, its chosen starter's command started, a rebuilt container shown, a key or a modifier change ending the gesture.
#include "QOR3DAppMouseMenuTestFrame.h"
#include "QORAfrArgumentIterator.h"
#include "QORBoxingOf.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORICAfrComponentController.h"
#include "QORCmdContainer.h"
#include "QORCmdWorkshop.h"
#include "QORCommand.h"
#include "QORDeviceEvent.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORI3DAppMouseMenuServices.h"
#include "QORIAfrWindowManager.h"
#include "QORICAfrComponent.h"
#include "QORVidGP.h"
#include "QORVidMouseEventArgs.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
// The commands that ran, by the argument their header gives them.
std::vector<std::string>& Ran() {
  static std::vector<std::string> ran;
  return ran;
}

// A one-shot command of the application: notes that it ran and ends.
class QOR3DAppJourneyCmd : public QORCommand {
 public:
  QOR3DAppJourneyCmd() : QORCommand(nullptr, "QOR3DAppJourneyCmd") {
    QORAfrArgumentIterator* it = QORAfrGetArguments();
    Ran().push_back(it && it->First() >= 0 ? it->GetIdentifier().str() : std::string("?"));
    RequestDelayedDestruction();
  }
};
QORBaseUnknown* fctCreateQOR3DAppJourneyCmd() { return new QOR3DAppJourneyCmd(); }

// What a client observing a button hears of the pointer.
class QOR3DAppPointerWatcher : public QORSYPEventHandler {
 public:
  void HandleEvent(QORBaseUnknown*, QORSYPEventArgs* args) override {
    seen.push_back(QORSmartPtr<QORVidMouseEventArgs>(QORSysDynamicCast<QORVidMouseEventArgs>(args)));
  }
  std::vector<QORSmartPtr<QORVidMouseEventArgs>> seen;
};

class QOR3DAppMouseMenuUserTest : public QOR3DAppMouseMenuTestFrame {
 protected:
  void SetUp() override {
    QOR3DAppMouseMenuTestFrame::SetUp();
    Ran().clear();
    QORFillDictionary::Register("QOR3DAppJourneyCmd", &fctCreateQOR3DAppJourneyCmd);
    // The workbench's own catalogue says the crown menu pops with the right button.
    const std::filesystem::path frame = user / "frame";
    std::filesystem::create_directories(frame / "resources/msgcatalog");
    std::ofstream(frame / "resources/msgcatalog/InPlaceWorkbench.QORRsc") << "CrownMenu.MouseButton = RightKey\n";
    const std::string install = frame.string() + ":" + session->GetInstallPath();
    QORSetEnv("QORInstallPath", install.c_str());

    session->CreateViewer(800, 600);
    QORIAfrWindowManager::GetInstance()->SetViewer(session->GetCurrentViewer());
    session->GetContext()->SetWorkbenchName(QORString("InPlaceWorkbench"));
    for (const char* name : {"Reframe", "Measure", "Section"}) {
      QORListValQORString arguments;
      arguments.Append(QORString(name));
      headers.push_back(QORSmartPtr<QORCommandHeader>::Adopt(
          new QORCommandHeader(QORString(name), QORString("QOR3DAppJourneyCmd"), arguments)));
    }
    // The application's crown-menu container, filled from the crown-menu settings.
    QORSmartPtr<QORCmdContainer> container =
        QORSmartPtr<QORCmdContainer>::Adopt(new QORCmdContainer(QORString("CrownMenu")));
    ASSERT_EQ(QORCmdWorkshop::GetGlobal()->AddChild(container.Get()), S_OK);
    services = QORSmartPtr<QORI3DAppMouseMenuServices>::Adopt(QORCreateQOR3DAppMouseMenuServices());
    ASSERT_TRUE(services);

    QORICAfrComponent* c = nullptr;
    ASSERT_TRUE(SUCCEEDED(QORCAfrComponentServices::QORCAfrInstantiateComponent(
        c, QORString("QOR3DAppMouseMenuTemplates.xml"), QORString("QOR3DAppMouseMenu"), QORString("QOR3DAppMouseMenu"))));
    component = QORSmartPtr<QORICAfrComponent>::Adopt(c);
    crown = MenuOfElement(component.Get(), "CrownMenuContainerView");
    ASSERT_NE(crown, nullptr);
    ShowCrownHeaders({"Reframe", "Measure"});
    SendEnterNewApp();
  }
  void TearDown() override {
    QORCmdWorkshop::GetGlobal()->RemoveAllChildren();
    services.Reset();
    component.Reset();
    QOR3DAppMouseMenuTestFrame::TearDown();
  }

  // What a settings change followed by the client's synchronisation does.
  void ShowCrownHeaders(const std::vector<const char*>& names) {
    QORListValQORUnicodeString list;
    for (const char* n : names) list.Append(QORUnicodeString(n));
    ASSERT_TRUE(SUCCEEDED(QOR3DAppCrownMenuSettings::SetCrownMenuHeaders(QORUnicodeString("CrownMenu"), list)));
    ASSERT_EQ(services->SynchronizeCrownMenu(QORUnicodeString("CrownMenu")), S_OK);
  }
  void SendEnterNewApp() {
    QORICAfrComponentController* raw = nullptr;
    component->GetController(raw);
    QORSmartPtr<QORICAfrComponentController> controller = QORSmartPtr<QORICAfrComponentController>::Adopt(raw);
    ASSERT_TRUE(controller);
    QORSmartPtr<QORCAfrComponentControllerArg> arg =
        QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new QORCAfrComponentControllerArg());
    arg->SetEventID(QORString("EnterNewApp"));
    arg->SetComponent(component.Get());
    controller->ProcessEvent(arg.Get());
  }
  bool Shown() {
    bool visible = false;
    component->GetVisibility(visible);
    return visible;
  }
  std::vector<std::string> RingButtons() const {
    std::vector<std::string> names;
    for (int i = 1; i < crown->GetItemCount(); ++i)
      if (QORVidWidget* w = crown->GetItemAt(i)) names.push_back(w->GetName().str());
    return names;
  }
  QORMathPoint2Df Pointer() const {
    float x = -1.0f, y = -1.0f;
    EXPECT_TRUE(session->GetMousePosition(x, y));
    return QORMathPoint2Df(x, y);
  }
  // The right button pressed at (x, y), held until the menu shows.
  void PopAt(float x, float y) {
    ASSERT_EQ(session->PressMouse(x, y, QORMouseDevice::RightButton), 1);
    ASSERT_TRUE(crown->IsPopped());
    session->AdvanceTime(crown->GetVisibilityDelay());
    ASSERT_EQ(crown->GetVisibleFlag(), 1);
  }
  void ReleaseHere() {
    const QORMathPoint2Df at = Pointer();
    session->ReleaseMouse(at.GetX(), at.GetY(), QORMouseDevice::RightButton);
  }

  std::vector<QORSmartPtr<QORCommandHeader>> headers;
  QORSmartPtr<QORI3DAppMouseMenuServices> services;
  QORSmartPtr<QORICAfrComponent> component;
  QOR3DAppMouseMenu* crown = nullptr;
};
}  // namespace

TEST_F(QOR3DAppMouseMenuUserTest, NearEachEdgeTheCursorGoesWithTheMenuSoThatTheChoiceStartsFromItsCentre) {
  ASSERT_EQ(RingButtons(), (std::vector<std::string>{"ReframeStarterView", "MeasureStarterView"}));
  const float margin = crown->GetDensity() * 150.0f;
  float ax = 0.0f, top = 0.0f, aw = 0.0f, ah = 0.0f;
  session->GetCurrentViewer()->GetVizViewer()->GetUsableArea(ax, top, aw, ah);
  const struct {
    const char* name;
    float x, y;
    float shownX, shownY;
  } rows[] = {
      {"left edge", 10.0f, 300.0f, margin, 300.0f},
      {"right edge", 790.0f, 300.0f, 800.0f - margin, 300.0f},
      {"top edge", 400.0f, 10.0f, 400.0f, top + margin},
      {"bottom edge", 400.0f, 590.0f, 400.0f, 600.0f - margin},
      {"middle", 400.0f, 300.0f, 400.0f, 300.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Ran().clear();
    PopAt(row.x, row.y);
    const QORMathPoint2Df shown = Pointer();
    EXPECT_FLOAT_EQ(shown.GetX(), static_cast<float>(static_cast<int>(row.shownX)));
    EXPECT_FLOAT_EQ(shown.GetY(), static_cast<float>(static_cast<int>(row.shownY)));
    EXPECT_FLOAT_EQ(crown->GetPopPoint().GetX(), shown.GetX());
    EXPECT_FLOAT_EQ(crown->GetPopPoint().GetY(), shown.GetY());

    // The hand's first small move stays in the dead zone around the centre.
    session->MoveMouseBy(2.0f, 0.0f);
    EXPECT_EQ(crown->GetSelectedIndex(), -1);
    // Straight right is the first starter, straight left the second.
    session->MoveMouseBy(60.0f, 0.0f, 3);
    EXPECT_EQ(crown->GetSelectedIndex(), 1);
    session->MoveMouseBy(-124.0f, 0.0f, 4);
    EXPECT_EQ(crown->GetSelectedIndex(), 3);
    ReleaseHere();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"Measure"}));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(crown->IsPopped());
    session->EndTransaction();
  }
}

TEST_F(QOR3DAppMouseMenuUserTest, AReleaseInTheDeadZoneOrOverABlankSlotStartsNothing) {
  const struct {
    const char* name;
    float dx, dy;
  } rows[] = {{"the centre", 1.0f, 1.0f}, {"a blank slot below", 0.0f, 60.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PopAt(400.0f, 300.0f);
    session->MoveMouseBy(row.dx, row.dy, 3);
    ReleaseHere();
    EXPECT_TRUE(Ran().empty());
    EXPECT_FALSE(Shown());
  }
}

TEST_F(QOR3DAppMouseMenuUserTest, ARebuiltCrownContainerIsWhatTheNextPopShows) {
  ShowCrownHeaders({"", "Section"});
  EXPECT_EQ(RingButtons(), (std::vector<std::string>{"CrownId1StarterView", "SectionStarterView"}));
  PopAt(400.0f, 300.0f);
  session->MoveMouseBy(-60.0f, 0.0f, 3);
  ReleaseHere();
  EXPECT_EQ(Ran(), (std::vector<std::string>{"Section"}));

  // The empty place holds no command to start.
  Ran().clear();
  PopAt(400.0f, 300.0f);
  session->MoveMouseBy(60.0f, 0.0f, 3);
  EXPECT_EQ(crown->GetSelectedIndex(), 1);
  ReleaseHere();
  EXPECT_TRUE(Ran().empty());
}

TEST_F(QOR3DAppMouseMenuUserTest, AKeyChoosesWhileTheButtonIsHeldAndAModifierChangeCancels) {
  const struct {
    const char* name;
    bool key;
    std::vector<std::string> ran;
  } rows[] = {{"a key", true, {"Reframe"}}, {"shift", false, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Ran().clear();
    PopAt(400.0f, 300.0f);
    session->MoveMouseBy(60.0f, 0.0f, 3);
    ASSERT_EQ(crown->GetSelectedIndex(), 1);
    if (row.key)
      session->PressKey('A');
    else
      session->SetModifierKeys(QORDeviceEvent::ShiftMask);
    EXPECT_EQ(Ran(), row.ran);
    EXPECT_FALSE(crown->IsPopped());
    EXPECT_FALSE(Shown());
    // The rest of the hand's gesture reaches no menu.
    session->MoveMouseBy(-120.0f, 0.0f, 3);
    EXPECT_EQ(crown->GetSelectedIndex(), row.key ? 1 : -1);
    if (row.key)
      session->ReleaseKey('A');
    else
      session->SetModifierKeys(0);
    ReleaseHere();
    EXPECT_EQ(Ran(), row.ran);
  }
}

TEST_F(QOR3DAppMouseMenuUserTest, AFrameWindowTunnelsToTheMenuWhetherAWidgetHoldsItsQUVViewer) {
  QORViewer* viewer = session->GetCurrentViewer();
  viewer->SetQUVViewer(true);
  // The frame's window that shows the menu in the viewer.
  QORSmartPtr<QORVidCtl> window = QORSmartPtr<QORVidCtl>::Adopt(new QORVidCtl(nullptr, QORString("FrameWindow")));
  window->SetViewer(viewer);
  ASSERT_EQ(window->AddChild(crown), S_OK);
  const struct {
    const char* name;
    int kind;
    QORBaseUnknown_var information;
    bool held;
  } rows[] = {
      {"held", QORVidCtl::TunnelPointerHeld, QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1)), true},
      {"another kind", 3, QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(0)), true},
      {"no flag", QORVidCtl::TunnelPointerHeld, QORBaseUnknown_var::Adopt(QORBoxingOfQORString::Box(QORString("0"))), true},
      {"let go", QORVidCtl::TunnelPointerHeld, QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(0)), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    window->TunnelInformation(row.kind, row.information.Get());
    EXPECT_EQ(viewer->IsHeldByWidgetEvent(), row.held);
    EXPECT_EQ(viewer->GetQUVInteractionState(), row.held ? 1 : 0);
  }
  window->RemoveChild(crown);
}

TEST_F(QOR3DAppMouseMenuUserTest, TheHoveredButtonHearsWhereWhenAndWithWhichButtonThePointerIs) {
  QORVidWidget* reframe = crown->GetItemAt(1);
  ASSERT_NE(reframe, nullptr);
  QORSmartPtr<QOR3DAppPointerWatcher> watcher = QORSmartPtr<QOR3DAppPointerWatcher>::Adopt(new QOR3DAppPointerWatcher());
  ASSERT_EQ(reframe->AddHandler(QORVidGP::Entry(), watcher.Get(), 0), 1);
  PopAt(400.0f, 300.0f);
  session->AdvanceTime(40);
  session->MoveMouseBy(60.0f, 0.0f);
  ASSERT_EQ(watcher->seen.size(), 1u);
  QORVidMouseEventArgs* args = watcher->seen[0].Get();
  ASSERT_NE(args, nullptr) << "the pointer's own arguments";
  EXPECT_FLOAT_EQ(args->GetPosition().GetX(), 460.0f);
  EXPECT_FLOAT_EQ(args->GetPosition().GetY(), 300.0f);
  EXPECT_EQ(args->GetButton(), 3) << "the right button is held";
  EXPECT_EQ(args->GetModifiers(), 0u);
  EXPECT_FALSE(args->IsTouch());
  EXPECT_EQ(args->GetVizViewer(), session->GetCurrentViewer()->GetVizViewer());
  EXPECT_EQ(args->GetTimeStamp(), static_cast<unsigned int>(session->GetCurrentTime()));
  ReleaseHere();
  reframe->RemoveHandler(QORVidGP::Entry(), watcher.Get());
}
