// Test fixture of the crown menu as the user has it: the shipped mouse-menu component over an 800 x 600 viewer, its crown container filled from the crown-menu settings, popped and released with the right button.
#pragma once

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


#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The commands that ran, by the argument their header gives them: one list for every test file,
// as the command's factory is registered once for the whole process.
inline std::vector<std::string>& Ran() {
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
inline QORBaseUnknown* fctCreateQOR3DAppJourneyCmd() { return new QOR3DAppJourneyCmd(); }

// What a client observing a button hears of the pointer.
class QOR3DAppPointerWatcher : public QORSYPEventHandler {
 public:
  void HandleEvent(QORBaseUnknown*, QORSYPEventArgs* args) override {
    seen.push_back(QORSmartPtr<QORVidMouseEventArgs>(QORSysDynamicCast<QORVidMouseEventArgs>(args)));
  }
  std::vector<QORSmartPtr<QORVidMouseEventArgs>> seen;
};

class QOR3DAppMouseMenuUserFrame : public QOR3DAppMouseMenuTestFrame {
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
