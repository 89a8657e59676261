// Demo scenario: a right-button press in the viewer pops the crown menu at the cursor, a drag towards a button selects it, and the release publishes the chosen command header, which a client then reads.
#include "QOR3DAppCrownMenuSettings.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppMouseMenu.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCAfrComponentServices.h"
#include "QORCmdContainer.h"
#include "QORCmdWorkshop.h"
#include "QORCommandHeader.h"
#include "QORGetEnv.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORI3DAppMouseMenuServices.h"
#include "QORICAfrComponent.h"
#include "QORIAfrWindowManager.h"
#include "QORVidCtlButton.h"
#include "QORVidImage.h"
#include "QORICAfrComponentController.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {
// Play builds the surroundings an application would provide (a resource folder, command headers, a
// command container, the mouse-menu component), then sends real mouse events to the session and
// reads the result as a client would. Command names run through all of it: from the settings to
// the container, from there to the menu's starter buttons, and from the chosen button back to a
// header in the settings. The set-up order matters: resources come before the component, and the
// menu is filled before the controller is told of the new workbench.
typedef QORSmartPtr<QORICAfrComponent> Component;

// The workbench's resource catalogue, which the application would ship: the crown menu pops on
// the right button without modifier keys.
void WriteCatalogue(const std::filesystem::path& folder) {
  // Missing parent folders are made too, and existing ones are left alone. The stream below is a
  // temporary, so the file is written and closed by the end of its statement, before anything
  // looks for it.
  std::filesystem::create_directories(folder / "resources/msgcatalog");
  std::ofstream(folder / "resources/msgcatalog/InPlaceWorkbench.QORRsc") << "CrownMenu.MouseButton = RightKey\n";
}

// A null element counts as hidden, and so does one whose visibility query leaves the flag
// untouched.
bool Shown(QORICAfrComponentElement* element) {
  bool visible = false;
  if (element) element->GetVisibility(visible);
  return visible;
}

// Called before and after the gesture so the output shows the change. The header is a plain
// pointer that is read and not released here.
void PrintRead(std::ostream& out, const char* when) {
  QORCommandHeader* header = QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader();
  out << "  " << when << ", the client reads: " << (header ? header->GetName().str() : std::string("(no header)"))
      << "\n";
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  const std::filesystem::path frame = std::filesystem::path(session.GetUserSettingPath()) / "frame";
  WriteCatalogue(frame);
  // The colon separates two folders: the one just written, and the session's own install path,
  // kept so that the library's resources stay reachable.
  const std::string install = frame.string() + ":" + session.GetInstallPath();
  QORSetEnv("QORInstallPath", install.c_str());
  session.CreateViewer(800, 600);
  // The frame draws its own windows, the mouse menus among them, in the 3D window's viewer.
  QORIAfrWindowManager::GetInstance()->SetViewer(session.GetCurrentViewer());
  session.GetContext()->SetWorkbenchName(QORString("InPlaceWorkbench"));
  // Clears a choice left from before, so the first read should find no header and a header read
  // after the release can be put down to this gesture.
  QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(nullptr);

  // The crown menu's commands, as the crown-menu settings list them.
  QORListValQORUnicodeString names;
  // The list is read under the class-A workbench's name and stored further down under "CrownMenu",
  // the name the services are given to fill the menu.
  QOR3DAppCrownMenuSettings::GetCrownMenuHeaders(QORUnicodeString("KUVClassAWorkbench"), names);
  // Keeps the headers alive through the scenario; elsewhere Play deals with the selected header as
  // a plain pointer.
  std::vector<QORSmartPtr<QORCommandHeader>> headers;
  out << "crown-menu settings list " << names.Size() << " commands:";
  for (const QORUnicodeString& name : names) {
    out << " " << name.str();
    headers.push_back(QORSmartPtr<QORCommandHeader>::Adopt(new QORCommandHeader(QORString(name.str()))));
  }
  out << "\n";

  // The application's crown-menu container, which the crown-menu services fill from the settings: the user puts
  // the class-A workbench's commands in the crown menu.
  QORSmartPtr<QORCmdContainer> commands =
      QORSmartPtr<QORCmdContainer>::Adopt(new QORCmdContainer(QORString("CrownMenu")));
  QORCmdWorkshop::GetGlobal()->AddChild(commands.Get());
  QOR3DAppCrownMenuSettings::SetCrownMenuHeaders(QORUnicodeString("CrownMenu"), names);
  QORSmartPtr<QORI3DAppMouseMenuServices> services =
      QORSmartPtr<QORI3DAppMouseMenuServices>::Adopt(QORCreateQOR3DAppMouseMenuServices());

  // Raw pointers start out null and are adopted after each call. A failure at any stage therefore
  // passes on as null, through component, container and object, down to the single test of menu.
  QORICAfrComponent* raw = nullptr;
  QORCAfrComponentServices::QORCAfrInstantiateComponent(raw, QORString("QOR3DAppMouseMenuTemplates.xml"),
                                                        QORString("QOR3DAppMouseMenu"), QORString("QOR3DAppMouseMenu"));
  Component component = Component::Adopt(raw);
  QORICAfrComponent* rawChild = nullptr;
  if (component) component->FindChild(QORString("CrownMenuContainerView"), rawChild);
  Component container = Component::Adopt(rawChild);
  QORBaseUnknown* object = nullptr;
  if (container) container->GetElementObject(object);
  // Holds the reference to the object while menu, a plain pointer to its implementation, is in
  // use; it is reset only after menu's last use.
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(object);
  QOR3DAppMouseMenu* menu = object ? QORSysDynamicCast<QOR3DAppMouseMenu>(object->GetImpl()) : nullptr;
  if (!menu) {
    out << "FAILED: the mouse-menu component has no crown menu\n";
    return;
  }
  // Comes after SetCrownMenuHeaders, which stored the names under this same key; asked earlier,
  // the services would not find this list there.
  if (!services || FAILED(services->SynchronizeCrownMenu(QORUnicodeString("CrownMenu")))) {
    out << "FAILED: the crown-menu services did not fill the crown menu\n";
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
  // Sent after the menu has been filled, since the buttons the controller reads are the ones just
  // added.
  if (controller) controller->ProcessEvent(arg.Get());
  // The frame shows a starter with its command's icon, which the library ships for the demo's commands.
  out << "the crown menu shows:";
  int starters = 0;
  std::vector<std::string> missing;
  // Counting starts at slot 1, leaving slot 0 out, and the cast passes over items that are not
  // buttons.
  for (int i = 1; i < menu->GetItemCount(); ++i)
    if (auto* starter = QORSysDynamicCast<QORVidCtlButton>(menu->GetItemAt(i))) {
      const std::string name = starter->GetName().str();
      // Cuts the suffix off to get the command's name: "FooStarterView" gives "Foo", and the icon
      // I_QOR3DAppFoo.png. For a name without the suffix, rfind returns npos and substr keeps the
      // whole name.
      const std::string command = name.substr(0, name.rfind("StarterView"));
      starter->SetIcon(QORUnicodeString(("I_QOR3DApp" + command + ".png").c_str()));
      out << " " << name << " (icon " << starter->GetIcon().str() << ")";
      ++starters;
      std::string file;
      // Missing icons are collected and reported after the loop, so that their FAILED lines do not
      // break into the line being printed.
      if (!QORVidImage::FindFile(starter->GetIcon(), file)) missing.push_back(starter->GetIcon().str());
    }
  out << "\n";
  for (const std::string& icon : missing) out << "FAILED: the icon " << icon << " is not among the resources\n";
  if (starters != names.Size()) out << "FAILED: the crown menu does not show one starter per command\n";
  out << "crown menu laid out: " << menu->GetInnerSlotCount() << " slots on radius " << menu->GetBaseRadius() << "\n";
  PrintRead(out, "before the gesture");

  out << "right press at (400, 300):\n";
  session.PressMouse(400, 300, QORMouseDevice::RightButton);
  out << "  component shown: " << Shown(component.Get()) << ", crown container shown: " << Shown(container.Get())
      << ", popped at (" << menu->GetPopPoint().GetX() << ", " << menu->GetPopPoint().GetY() << ")"
      << ", menu visible: " << menu->GetVisibleFlag() << "\n";
  // Moves the session's time on by the menu's own delay, so the scenario follows whatever delay is
  // set. Visibility is printed on both sides of this call to tell a popped menu from one already
  // drawn.
  session.AdvanceTime(menu->GetVisibilityDelay());
  out << "  after " << menu->GetVisibilityDelay() << " ms the menu is visible: " << menu->GetVisibleFlag() << "\n";

  out << "drag downwards to (400, 370):\n";
  // The cursor goes straight down in two moves, 40 and then 70 pixels below the press point, with
  // x left at 400.
  session.MoveMouse(400, 340);
  session.MoveMouse(400, 370);
  QORVidWidget* chosen = menu->GetItemAt(menu->GetSelectedIndex());
  // The name is copied before the release, which puts the menu away, and is compared with the
  // published header afterwards. An empty slot gives an empty name, reported as a failure below.
  const std::string chosenName = chosen ? chosen->GetName().str() : std::string();
  out << "  selected slot " << menu->GetSelectedIndex() << ": " << (chosen ? chosen->GetName().str() : "(blank)")
      << "\n";
  // Taken between the selection and the release, while the menu is still up.
  QOR3DAppDemoHand(session).Picture("menu-popped");

  out << "right release:\n";
  // Released where the drag ended, so the slot selected there is the one published.
  session.ReleaseMouse(400, 370, QORMouseDevice::RightButton);
  out << "  component shown: " << Shown(component.Get()) << ", menu popped: " << menu->IsPopped() << "\n";
  PrintRead(out, "after the release");
  QORCommandHeader* read = QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader();
  // Reverses the naming used for the icons: a header named "Foo" must match the starter
  // "FooStarterView". No selection, no header and a different header all fail here.
  if (chosenName.empty() || !read || chosenName != read->GetName().str() + "StarterView")
    out << "FAILED: the client does not read the command of the starter chosen\n";
  if (QORCommandHeader* header = QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader())
    out << "  the client may now start " << header->GetName().str() << " itself: the crown menu started nothing"
        << " (header state " << header->GetCmdState() << ")\n";

  // The published selection is cleared first, so that the settings do not go on naming a header
  // that headers.clear() lets go of below.
  QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(nullptr);
  // The local references to the menu and its component go before DeleteAllComponents; menu must
  // not be used after this line.
  held.Reset();
  container.Reset();
  component.Reset();
  controller.Reset();
  QORCAfrComponentServices::DeleteAllComponents();
  session.EndTransaction();
  // The container is detached from the global workshop before its own pointer is dropped, so the
  // workshop does not carry this scenario's commands into the next one.
  QORCmdWorkshop::GetGlobal()->RemoveAllChildren();
  commands.Reset();
  services.Reset();
  headers.clear();
  session.EndTransaction();
}

// The registration runs as this constant is initialised, so nothing has to call into this code for
// the scenario to be listed.
const bool g_registered = QORHeadlessScenarios::Register(
    "crown-menu", "a right-button drag in the viewer chooses a command of the crown menu; a client reads the header",
    &Play);
}  // namespace
