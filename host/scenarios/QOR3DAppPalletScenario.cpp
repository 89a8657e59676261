// Demo scenario: the frame fills its views in a workbench, the pallet comes up with its panels' icons and a client's tab pages, and the laws widget of the laws panel edits and stores its two law values.
#include "QOR3DAppLawsWidget.h"
#include "QOR3DAppPalletContentRecreationNotification.h"
#include "QOR3DAppPalletServices.h"
#include "QOR3DAppVNavSettings.h"
#include "QORAfrPropertyBundle.h"
#include "QORCAfrComponentServices.h"
#include "QORCmdWorkshop.h"
#include "QORGetEnv.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORICAfrComponent.h"
#include "QORISYPCollection.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlSlider2.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {
typedef QORSmartPtr<QORICAfrComponent> Component;

// The frame's own parts, which the application would ship: the pallet's UI template and the
// workbench's resource catalogue with the panels' icons.
void WriteFrame(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "resources/styles");
  std::filesystem::create_directories(folder / "resources/msgcatalog");
  std::ofstream(folder / "resources/styles/DemoFrame.xml") << R"(<?xml version="1.0"?>
<UITemplates>
  <Component Name="Pallet" Type="AfrFraPanel" Controller="QORCAfrPalletController">
    <Element Name="MainTabContainerView" Type="AfrFraPanel"/>
    <Element Name="SculptContainerView" Type="AfrFraPanel" Window="1">
      <Element Name="ToolsContainerView" Type="AfrWindowGroup"/>
    </Element>
    <Element Name="PalletWindow" Type="AfrFraWindow" Window="1"/>
  </Component>
</UITemplates>
)";
  std::ofstream(folder / "resources/msgcatalog/QORTovelWorkbench.QORRsc") << "Sculpt.IconName = I_PalletSculpt\n";
}

class Workshop : public QOREventSubscriber {
 public:
  void On(QORCallbackEvent event, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    if (QOR3DAppLawsNotification* l = QORSysDynamicCast<QOR3DAppLawsNotification>(n))
      *out << "  workshop: laws U " << l->GetULawValue() << ", V " << l->GetVLawValue() << ", link "
           << l->GetUVLinkValue() << "\n";
    else
      *out << "  workshop: " << event << "\n";
  }
  std::ostream* out = nullptr;
};

Component Get(const char* name) {
  QORICAfrComponent* c = nullptr;
  QORCAfrComponentServices::QORCAfrGetComponent(QORString(name), c);
  return Component::Adopt(c);
}

void PrintComponent(std::ostream& out, const char* label, QORICAfrComponent* c) {
  bool visible = false;
  QORUnicodeString icon(""), title("");
  if (c) {
    c->GetVisibility(visible);
    QORAfrPropertyBundle::GetQORUnicodeStringProperty(c, QORString("IconName"), icon);
    QORAfrPropertyBundle::GetQORUnicodeStringProperty(c, QORString("Title"), title);
  }
  out << "  " << label << ": " << (c ? (visible ? "visible" : "hidden") : "missing");
  if (!icon.IsEmpty()) out << ", icon " << icon.str();
  if (!title.IsEmpty()) out << ", title \"" << title.str() << "\"";
  out << "\n";
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  const std::filesystem::path frame = std::filesystem::path(session.GetUserSettingPath()) / "frame";
  WriteFrame(frame);
  const std::string install = frame.string() + ":" + session.GetInstallPath();
  QORSetEnv("QORInstallPath", install.c_str());
  session.CreateViewer(800, 600);
  session.GetContext()->SetWorkbenchName(QORString("QORTovelWorkbench"));

  Workshop workshop;
  workshop.out = &out;
  for (const char* n : {QOR3DAppPalletContentRecreationNotification::ClassName(), QOR3DAppLawsNotification::ClassName(),
                        QOR3DAppLawEndNotification::ClassName()})
    workshop.AddCallback(QORCmdWorkshop::GetGlobal(), n, &Workshop::On);

  out << "the frame instantiates its pallet:\n";
  QORICAfrComponent* made = nullptr;
  QORCAfrComponentServices::QORCAfrInstantiateComponent(made, QORString("DemoFrame.xml"), QORString("Pallet"),
                                                        QORString("MainPallet"));
  Component pallet = Component::Adopt(made);
  PrintComponent(out, "MainPallet", pallet.Get());
  QORICAfrComponent* sculptRaw = nullptr;
  if (pallet) pallet->FindChild(QORString("SculptContainerView"), sculptRaw);
  Component sculpt = Component::Adopt(sculptRaw);
  PrintComponent(out, "SculptContainerView", sculpt.Get());

  out << "a client adds two tab pages:\n";
  QORSmartPtr<QORVidWidget> sketch(new QORVidWidget(nullptr, QORString("Sketch")));
  QORSmartPtr<QORVidWidget> measure(new QORVidWidget(nullptr, QORString("Measure")));
  out << "  AddWidgetAsTabPage(Sketch) = "
      << QOR3DAppPalletServices::AddWidgetAsTabPage(sketch.Get(), QORUnicodeString("Sketching"), QORString("I_Sketch"))
      << "\n";
  out << "  AddWidgetAsTabPage(Measure) = "
      << QOR3DAppPalletServices::AddWidgetAsTabPage(measure.Get(), QORUnicodeString("Measuring"), QORString(""))
      << "\n";
  QOR3DAppPalletServices::AttachWindowToPallet(QORString("Sketch"));
  QOR3DAppPalletServices::AttachWindowToPallet(QORString("Measure"));
  PrintComponent(out, "SketchTabPage", Get("SketchTabPage").Get());
  PrintComponent(out, "MeasureTabPage", Get("MeasureTabPage").Get());
  measure->SetVisibleFlag(0);
  out << "  the Measure widget hides:\n";
  PrintComponent(out, "MeasureTabPage", Get("MeasureTabPage").Get());

  out << "the frame has filled its views in QORTovelWorkbench:\n";
  session.GetLayout()->DispatchCallbacks(QORCmdWorkshop::END_OF_FILLVIEWS);
  PrintComponent(out, "MainPallet", pallet.Get());
  out << "the main loop turns:\n";
  session.RunMainLoopTurn();

  out << "the laws panel with its laws widget:\n";
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::LawLinkFlag, 1);
  made = nullptr;
  QORCAfrComponentServices::QORCAfrInstantiateComponent(made, QORString("3DAppImmersiveFrameTemplates.xml"),
                                                        QORString("CAfrLawsComponent"), QORString("LawsPanel"));
  Component laws = Component::Adopt(made);
  QORBaseUnknown* view = nullptr;
  if (laws) laws->QueryView(view);
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(view);
  QOR3DAppLawsWidget* widget = nullptr;
  if (QORISYPCollection_var shown = QORQueryInterface<QORISYPCollection>(view))
    widget = QORSysDynamicCast<QOR3DAppLawsWidget>(shown->GetItem(0).Get());
  if (!widget) {
    out << "FAILED: the laws panel shows no laws widget\n";
    return;
  }
  out << "  U " << widget->GetSliderLawUValue() << ", V " << widget->GetSliderLawVValue() << ", link "
      << widget->GetControlLinkLawsState() << "\n";
  QORVidCtlSlider2* u = QORSysDynamicCast<QORVidCtlSlider2>(widget->TryRetrieveSypNamedObject(QORUnicodeString("SliderLawU")));
  // The laws panel is a frame panel that no viewer draws, so no pixel of the mouse reaches its controls, and a
  // slider is not dragged by the mouse yet: each gesture goes to its control.
  out << "the user drags the U slider to 62.4 (the link moves V along):\n";
  u->PerformDragStart();
  u->PerformDragTo(62.4);
  u->PerformDragEnd();
  out << "  U " << widget->GetSliderLawUValue() << ", V " << widget->GetSliderLawVValue() << "\n";
  out << "the user unlinks, sets V to 20 and synchronises:\n";
  QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject(QORUnicodeString("ControlLinkLaws")))->PerformClick();
  QORSysDynamicCast<QORVidCtlSlider2>(widget->TryRetrieveSypNamedObject(QORUnicodeString("SliderLawV")))->PerformSetValue(20);
  QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject(QORUnicodeString("SyncLaws")))->PerformClick();
  out << "stored: LawSliderUValue " << QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderUValue)
      << ", LawSliderVValue " << QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderVValue) << "\n";

  workshop.RemoveSubscriberCallbacks();
  held.Reset();
  laws.Reset();
  sculpt.Reset();
  pallet.Reset();
  QORCAfrComponentServices::DeleteAllComponents();
  session.EndTransaction();
  for (QORVidWidget* w : {sketch.Get(), measure.Get()})
    if (!w->IsDelayedDestructionRequested()) w->RequestDelayedDestruction();
  session.EndTransaction();
}

const bool g_registered = QORHeadlessScenarios::Register(
    "pallet-and-laws", "the pallet shown with its tab pages for a workbench; the laws widget editing and storing its law values",
    &Play);
}  // namespace
