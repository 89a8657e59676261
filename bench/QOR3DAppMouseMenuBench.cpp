// Benchmark of the crown menu's tracking: one pointer move over the popped menu of eight starters, made by the
// shipped mouse-menu component from the crown-menu settings and popped with the right button through the mouse.
#include "QOR3DAppBenchSession.h"
#include "QOR3DAppCrownMenuSettings.h"
#include "QOR3DAppMouseMenu.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCAfrComponentServices.h"
#include "QORCmdContainer.h"
#include "QORCmdWorkshop.h"
#include "QORCommandHeader.h"
#include "QORGetEnv.h"
#include "QORHeadlessSession.h"
#include "QORI3DAppMouseMenuServices.h"
#include "QORIAfrWindowManager.h"
#include "QORICAfrComponent.h"
#include "QORICAfrComponentController.h"
#include "QORMouseDevice.h"
#include "QORVar.h"

#include <benchmark/benchmark.h>

#include "QORBenchAllocations.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kStarters = 8;

// The workbench whose catalogue pops the crown menu with the right button, its crown container
// filled with eight headers from the settings, and the shipped component made and entered.
class QOR3DAppCrownMenuBenchEnv {
 public:
  QOR3DAppCrownMenuBenchEnv() {
    QORHeadlessSession& session = _env.Session();
    if (FAILED(session.LoadLibrary("QOR3DAppImmersiveDialog"))) return;
    QOR3DAppMouseMenu::_ActivePopButton = -1;
    QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(nullptr);
    const std::filesystem::path frame = std::filesystem::path(session.GetUserSettingPath()) / "frame";
    std::filesystem::create_directories(frame / "resources/msgcatalog");
    std::ofstream(frame / "resources/msgcatalog/InPlaceWorkbench.QORRsc") << "CrownMenu.MouseButton = RightKey\n";
    const std::string install = frame.string() + ":" + session.GetInstallPath();
    QORSetEnv("QORInstallPath", install.c_str());

    session.CreateViewer(800, 600);
    QORIAfrWindowManager::GetInstance()->SetViewer(session.GetCurrentViewer());
    session.GetContext()->SetWorkbenchName(QORString("InPlaceWorkbench"));
    QORListValQORUnicodeString names;
    for (int i = 0; i < kStarters; ++i) {
      const QORString name(("Starter" + std::to_string(i)).c_str());
      _headers.push_back(QORSmartPtr<QORCommandHeader>::Adopt(new QORCommandHeader(name)));
      names.Append(QORUnicodeString(name.str().c_str()));
    }
    QORSmartPtr<QORCmdContainer> container =
        QORSmartPtr<QORCmdContainer>::Adopt(new QORCmdContainer(QORString("CrownMenu")));
    if (QORCmdWorkshop::GetGlobal()->AddChild(container.Get()) != S_OK) return;
    _services = QORSmartPtr<QORI3DAppMouseMenuServices>::Adopt(QORCreateQOR3DAppMouseMenuServices());
    if (!_services) return;
    QORICAfrComponent* c = nullptr;
    if (FAILED(QORCAfrComponentServices::QORCAfrInstantiateComponent(
            c, QORString("QOR3DAppMouseMenuTemplates.xml"), QORString("QOR3DAppMouseMenu"),
            QORString("QOR3DAppMouseMenu"))))
      return;
    _component = QORSmartPtr<QORICAfrComponent>::Adopt(c);
    _crown = MenuOfElement("CrownMenuContainerView");
    if (!_crown) return;
    if (FAILED(QOR3DAppCrownMenuSettings::SetCrownMenuHeaders(QORUnicodeString("CrownMenu"), names)) ||
        _services->SynchronizeCrownMenu(QORUnicodeString("CrownMenu")) != S_OK) {
      _crown = nullptr;
      return;
    }
    QORICAfrComponentController* raw = nullptr;
    _component->GetController(raw);
    QORSmartPtr<QORICAfrComponentController> controller = QORSmartPtr<QORICAfrComponentController>::Adopt(raw);
    if (!controller) {
      _crown = nullptr;
      return;
    }
    QORSmartPtr<QORCAfrComponentControllerArg> arg =
        QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new QORCAfrComponentControllerArg());
    arg->SetEventID(QORString("EnterNewApp"));
    arg->SetComponent(_component.Get());
    controller->ProcessEvent(arg.Get());
  }
  ~QOR3DAppCrownMenuBenchEnv() {
    QORCmdWorkshop::GetGlobal()->RemoveAllChildren();
    _services.Reset();
    _component.Reset();
    QORCAfrComponentServices::DeleteAllComponents();
    _env.Session().EndTransaction();
    _headers.clear();
    QOR3DAppMouseMenu::_ActivePopButton = -1;
    QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(nullptr);
    _env.Session().EndTransaction();
  }
  QORHeadlessSession& Session() { return _env.Session(); }
  QOR3DAppMouseMenu* Crown() const { return _crown; }

 private:
  QOR3DAppMouseMenu* MenuOfElement(const char* container) const {
    QORICAfrComponent* child = nullptr;
    _component->FindChild(QORString(container), child);
    QORSmartPtr<QORICAfrComponent> held = QORSmartPtr<QORICAfrComponent>::Adopt(child);
    QORBaseUnknown* object = nullptr;
    if (held) held->GetElementObject(object);
    QORBaseUnknown_var keep = QORBaseUnknown_var::Adopt(object);
    return object ? QORSysDynamicCast<QOR3DAppMouseMenu>(object->GetImpl()) : nullptr;
  }

  QOR3DAppBenchSession _env;
  std::vector<QORSmartPtr<QORCommandHeader>> _headers;
  QORSmartPtr<QORI3DAppMouseMenuServices> _services;
  QORSmartPtr<QORICAfrComponent> _component;
  QOR3DAppMouseMenu* _crown = nullptr;
};

// The right button held in the middle of the window until the menu shows; each iteration moves
// the pointer one pixel further round a circle of 60 pixels about the pop point, so that the
// selection passes from slot to slot as the hand sweeps the ring.
void BM_QOR3DAppCrownMenu_TrackingMove(benchmark::State& state) {
  QOR3DAppCrownMenuBenchEnv env;
  QOR3DAppMouseMenu* crown = env.Crown();
  QORHeadlessSession& session = env.Session();
  if (!crown || crown->GetItemCount() < kStarters + 1) {
    state.SkipWithError("the crown menu was not made with its eight starters");
    return;
  }
  if (session.PressMouse(400.0f, 300.0f, QORMouseDevice::RightButton) != 1 || !crown->IsPopped()) {
    state.SkipWithError("the right button did not pop the menu");
    return;
  }
  session.AdvanceTime(crown->GetVisibilityDelay());
  float cx = 0.0f, cy = 0.0f;
  session.GetMousePosition(cx, cy);
  // The points of the sweep, computed before the loop so that the loop times the menu alone.
  std::vector<QORMathPoint2Df> sweep;
  const int points = 377;  // about one pixel apart on the circle
  for (int i = 0; i < points; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / points;
    sweep.emplace_back(cx + static_cast<float>(60.0 * std::cos(a)), cy + static_cast<float>(60.0 * std::sin(a)));
  }
  std::vector<int> seen(crown->GetItemCount() + 1, 0);
  size_t next = 0;
  QORBenchAllocations allocations;
  for (auto _ : state) {
    const QORMathPoint2Df& at = sweep[next];
    next = next + 1 == sweep.size() ? 0 : next + 1;
    benchmark::DoNotOptimize(session.MoveMouse(at.GetX(), at.GetY()));
    const int selected = crown->GetSelectedIndex();
    if (selected >= 0 && selected < static_cast<int>(seen.size())) ++seen[selected];
  }
  allocations.Report(state);
  int slotsSelected = 0;
  for (int count : seen) slotsSelected += count > 0 ? 1 : 0;
  if (!crown->IsPopped() || (state.iterations() >= points && slotsSelected < kStarters))
    state.SkipWithError("the sweep did not select each starter in turn");
  session.ReleaseMouse(cx, cy, QORMouseDevice::RightButton);
  state.counters["slots"] = kStarters;
}
BENCHMARK(BM_QOR3DAppCrownMenu_TrackingMove);

}  // namespace
