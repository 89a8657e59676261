// Demo scenario: a right-button press in the viewer pops the crown menu at the cursor, a drag towards a button selects it, and the release publishes the chosen command header, which a client then reads.
#include "QOR3DAppCrownMenuSettings.h"
#include "QOR3DAppCtlMouseMenuButton.h"
#include "QOR3DAppMouseMenu.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCAfrComponentServices.h"
#include "QORCommandHeader.h"
#include "QORGetEnv.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORICAfrComponent.h"
#include "QORIAfrWindowManager.h"
#include "QORICAfrComponentController.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {
typedef QORSmartPtr<QORICAfrComponent> Component;

// The workbench's resource catalogue, which the application would ship: the crown menu pops on
// the right button without modifier keys.
void WriteCatalogue(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "resources/msgcatalog");
  std::ofstream(folder / "resources/msgcatalog/InPlaceWorkbench.QORRsc") << "CrownMenu.MouseButton = RightKey\n";
}

bool Shown(QORICAfrComponentElement* element) {
  bool visible = false;
  if (element) element->GetVisibility(visible);
  return visible;
}

void PrintRead(std::ostream& out, const char* when) {
  QORCommandHeader* header = QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader();
  out << "  " << when << ", the client reads: " << (header ? header->GetName().str() : std::string("(no header)"))
      << "\n";
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  const std::filesystem::path frame = std::filesystem::path(session.GetUserSettingPath()) / "frame";
  WriteCatalogue(frame);
  const std::string install = frame.string() + ":" + session.GetInstallPath();
  QORSetEnv("QORInstallPath", install.c_str());
  session.CreateViewer(800, 600);
  // The frame draws its own windows, the mouse menus among them, in the 3D window's viewer.
  QORIAfrWindowManager::GetInstance()->SetViewer(session.GetCurrentViewer());
  session.GetContext()->SetWorkbenchName(QORString("InPlaceWorkbench"));
  QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(nullptr);

  // The crown menu's commands, as the crown-menu settings list them.
  QORListValQORUnicodeString names;
  QOR3DAppCrownMenuSettings::GetCrownMenuHeaders(QORUnicodeString("KUVClassAWorkbench"), names);
  std::vector<QORSmartPtr<QORCommandHeader>> headers;
  out << "crown-menu settings list " << names.Size() << " commands:";
  for (const QORUnicodeString& name : names) {
    out << " " << name.str();
    headers.push_back(QORSmartPtr<QORCommandHeader>::Adopt(new QORCommandHeader(QORString(name.str()))));
  }
  out << "\n";

  QORICAfrComponent* raw = nullptr;
  QORCAfrComponentServices::QORCAfrInstantiateComponent(raw, QORString("QOR3DAppMouseMenuTemplates.xml"),
                                                        QORString("QOR3DAppMouseMenu"), QORString("QOR3DAppMouseMenu"));
  Component component = Component::Adopt(raw);
  QORICAfrComponent* rawChild = nullptr;
  if (component) component->FindChild(QORString("CrownMenuContainerView"), rawChild);
  Component container = Component::Adopt(rawChild);
  QORBaseUnknown* object = nullptr;
  if (container) container->GetElementObject(object);
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(object);
  QOR3DAppMouseMenu* menu = object ? QORSysDynamicCast<QOR3DAppMouseMenu>(object->GetImpl()) : nullptr;
  if (!menu) {
    out << "FAILED: the mouse-menu component has no crown menu\n";
    return;
  }
  // The frame enters the workbench: the controller reads the containers' buttons.
  QORICAfrComponentController* rawController = nullptr;
  component->GetController(rawController);
  QORSmartPtr<QORICAfrComponentController> controller = QORSmartPtr<QORICAfrComponentController>::Adopt(rawController);
  QORSmartPtr<QORCAfrComponentControllerArg> arg =
      QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new QORCAfrComponentControllerArg());
  arg->SetEventID(QORString("EnterNewApp"));
  arg->SetComponent(component.Get());
  if (controller) controller->ProcessEvent(arg.Get());

  // The menu's template fills it with one starter per command.
  menu->SetRingButtonName(QORString("CrownMenuContainerView"));
  std::vector<QORSmartPtr<QOR3DAppCtlMouseMenuButton>> buttons;
  for (const QORUnicodeString& name : names) {
    buttons.push_back(QORSmartPtr<QOR3DAppCtlMouseMenuButton>::Adopt(
        new QOR3DAppCtlMouseMenuButton(nullptr, QORString(name.str() + "StarterView"))));
    buttons.back()->SetDimension(QORMathVector2Df(40.0f, 40.0f));
    buttons.back()->SetCustomStyle(QORUnicodeString("QOR3DAppMouseMenu.QORSYPStyle"),
                                   QORUnicodeString("QOR3DAppCrownMenuButton"), QORUnicodeString(""));
    menu->Add(QORBaseUnknown_var(buttons.back().Get()));
  }
  menu->Update();
  out << "crown menu laid out: " << menu->GetInnerSlotCount() << " slots on radius " << menu->GetBaseRadius() << "\n";
  PrintRead(out, "before the gesture");

  out << "right press at (400, 300):\n";
  session.PressMouse(400, 300, QORMouseDevice::RightButton);
  out << "  component shown: " << Shown(component.Get()) << ", crown container shown: " << Shown(container.Get())
      << ", popped at (" << menu->GetPopPoint().GetX() << ", " << menu->GetPopPoint().GetY() << ")"
      << ", menu visible: " << menu->GetVisibleFlag() << "\n";
  session.AdvanceTime(menu->GetVisibilityDelay());
  out << "  after " << menu->GetVisibilityDelay() << " ms the menu is visible: " << menu->GetVisibleFlag() << "\n";

  out << "drag downwards to (400, 370):\n";
  session.MoveMouse(400, 340);
  session.MoveMouse(400, 370);
  QORVidWidget* chosen = menu->GetItemAt(menu->GetSelectedIndex());
  out << "  selected slot " << menu->GetSelectedIndex() << ": " << (chosen ? chosen->GetName().str() : "(blank)")
      << "\n";

  out << "right release:\n";
  session.ReleaseMouse(400, 370, QORMouseDevice::RightButton);
  out << "  component shown: " << Shown(component.Get()) << ", menu popped: " << menu->IsPopped() << "\n";
  PrintRead(out, "after the release");
  if (QORCommandHeader* header = QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader())
    out << "  the client may now start " << header->GetName().str() << " itself: the crown menu started nothing"
        << " (header state " << header->GetCmdState() << ")\n";

  QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(nullptr);
  held.Reset();
  container.Reset();
  component.Reset();
  controller.Reset();
  QORCAfrComponentServices::DeleteAllComponents();
  session.EndTransaction();
  buttons.clear();
  headers.clear();
  session.EndTransaction();
}

const bool g_registered = QORHeadlessScenarios::Register(
    "crown-menu", "a right-button drag in the viewer chooses a command of the crown menu; a client reads the header",
    &Play);
}  // namespace
