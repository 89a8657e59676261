// Demo scenario: the frame fills its views in a workbench, the pallet comes up with its panels' icons and a client's tab pages, the user changes tabs and presses a page's button at their pixels, and the laws widget of the laws panel edits and stores its two law values.
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppLawsWidget.h"
#include "QOR3DAppPalletContentRecreationNotification.h"
#include "QOR3DAppPalletServices.h"
#include "QOR3DAppVNavSettings.h"
#include "QORAfrPropertyBundle.h"
#include "QORCAfrComponent.h"
#include "QORCAfrComponentServices.h"
#include "QORCmdWorkshop.h"
#include "QORGetEnv.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORICAfrComponent.h"
#include "QORISYPCollection.h"
#include "QORSYPEventHandler.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlSlider2.h"
#include "QORVidFraPanel.h"

#include <cmath>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {
typedef QORSmartPtr<QORICAfrComponent> Component;

// A failed check is printed and the scenario runs on, so one run can report several failures;
// steps that cannot go on without a result return by themselves.
void Expect(std::ostream& out, bool ok, const char* what) {
  if (!ok) out << "FAILED: " << what << "\n";
}

// The frame's own parts, which the application would ship: the pallet's UI template and the
// workbench's resource catalogue with the panels' icons.
void WriteFrame(const std::filesystem::path& folder) {
  // Missing parent folders are created as well, and folders left by an earlier run are accepted.
  std::filesystem::create_directories(folder / "resources/styles");
  std::filesystem::create_directories(folder / "resources/msgcatalog");
  // The stream is a temporary that closes at the end of the statement, so the template is complete
  // on disk before the pallet is instantiated from it. Opening it truncates an older copy.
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
  // A laws notification is recognised by its type and printed with its values; the others are
  // printed by event name alone.
  void On(QORCallbackEvent event, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    if (QOR3DAppLawsNotification* l = QORSysDynamicCast<QOR3DAppLawsNotification>(n))
      *out << "  workshop: laws U " << l->GetULawValue() << ", V " << l->GetVLawValue() << ", link "
           << l->GetUVLinkValue() << "\n";
    else
      *out << "  workshop: " << event << "\n";
  }
  // Must be set before the first callback is added, because On writes through it without a check.
  std::ostream* out = nullptr;
};

// Adopt takes over the reference that the lookup hands out, so the caller owes no release. If the
// lookup sets nothing, c stays null and the result is empty.
Component Get(const char* name) {
  QORICAfrComponent* c = nullptr;
  QORCAfrComponentServices::QORCAfrGetComponent(QORString(name), c);
  return Component::Adopt(c);
}

// Accepts null and prints "missing", so callers can pass the result of a failed lookup directly.
// Icon and title are printed when they are not empty.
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

// Tells what the user pressed.
class Pressed : public QORSYPEventHandler {
 public:
  Pressed(std::ostream& out, const char* name) : _out(out), _name(name) {}
  void HandleEvent(QORBaseUnknown*, QORSYPEventArgs*) override { _out << "  " << _name << " pressed\n"; }

 private:
  std::ostream& _out;
  std::string _name;
};

// A client's page widget: a labelled button that says when it is pressed. It lives on its creation reference.
QORSmartPtr<QORVidWidget> PageButton(std::ostream& out, const char* name) {
  // The button keeps its creation reference, which the returned pointer does not adopt. That is
  // why Play must request the destruction of both page widgets at its end; dropping the smart
  // pointers does not do it.
  QORVidCtlButton* button = new QORVidCtlButton(nullptr, QORString(name));
  button->SetLabel(QORUnicodeString(name));
  button->SetMinimumDimension(QORMathVector2Df(160, 40));
  QORSYPEventHandler* handler = new Pressed(out, name);
  button->AddHandler(QORVidCtlButton::Click(), handler, 0);
  // Gives up the creation reference once the button has the handler, so the handler's life depends
  // on the button.
  handler->Release();
  return QORSmartPtr<QORVidWidget>(button);
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  const std::filesystem::path frame = std::filesystem::path(session.GetUserSettingPath()) / "frame";
  WriteFrame(frame);
  // The demo's folder stands before the installed path in the colon-separated list, so its
  // template and catalogue are found there. The variable must be set before the components that
  // read these files are created.
  const std::string install = frame.string() + ":" + session.GetInstallPath();
  QORSetEnv("QORInstallPath", install.c_str());
  session.CreateViewer(800, 600);
  // The name matches the catalogue that WriteFrame wrote, QORTovelWorkbench.QORRsc, where the
  // Sculpt panel's icon is named.
  session.GetContext()->SetWorkbenchName(QORString("QORTovelWorkbench"));

  // Lives on the stack while the global workshop calls it, so its callbacks are removed before
  // Play tears the components down.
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
  // Without a pallet the raw pointer stays null, the smart pointer is empty, and the next line
  // prints "missing" instead of failing.
  if (pallet) pallet->FindChild(QORString("SculptContainerView"), sculptRaw);
  Component sculpt = Component::Adopt(sculptRaw);
  PrintComponent(out, "SculptContainerView", sculpt.Get());

  out << "a client adds two tab pages:\n";
  QORSmartPtr<QORVidWidget> sketch = PageButton(out, "Sketch");
  QORSmartPtr<QORVidWidget> measure = PageButton(out, "Measure");
  out << "  AddWidgetAsTabPage(Sketch) = "
      << QOR3DAppPalletServices::AddWidgetAsTabPage(sketch.Get(), QORUnicodeString("Sketching"), QORString("I_Sketch"))
      << "\n";
  out << "  AddWidgetAsTabPage(Measure) = "
      << QOR3DAppPalletServices::AddWidgetAsTabPage(measure.Get(), QORUnicodeString("Measuring"), QORString(""))
      << "\n";
  // Attaching goes by the widget's name, while the page component is looked up under that name
  // with "TabPage" added: Sketch becomes SketchTabPage.
  QOR3DAppPalletServices::AttachWindowToPallet(QORString("Sketch"));
  QOR3DAppPalletServices::AttachWindowToPallet(QORString("Measure"));
  PrintComponent(out, "SketchTabPage", Get("SketchTabPage").Get());
  PrintComponent(out, "MeasureTabPage", Get("MeasureTabPage").Get());
  // Hides the widget, not the page; the line printed next shows how the page reacts. The page
  // stays hidden until the flag is set again further down.
  measure->SetVisibleFlag(0);
  out << "  the Measure widget hides:\n";
  PrintComponent(out, "MeasureTabPage", Get("MeasureTabPage").Get());

  out << "the frame has filled its views in QORTovelWorkbench:\n";
  // The scenario sends the layout's event itself. The pallet is printed straight after it, and the
  // main loop turns once more before the first picture and the first click.
  session.GetLayout()->DispatchCallbacks(QORCmdWorkshop::END_OF_FILLVIEWS);
  PrintComponent(out, "MainPallet", pallet.Get());
  out << "the main loop turns:\n";
  session.RunMainLoopTurn();

  QOR3DAppDemoHand hand(session);
  QORICAfrComponent* windowRaw = nullptr;
  if (pallet) pallet->FindChild(QORString("PalletWindow"), windowRaw);
  Component palletWindow = Component::Adopt(windowRaw);
  // Looks the page up by name on each call and returns null if the page, the pallet window or the
  // tab is missing. Callers therefore see the present state: a null answer for the Measure page is
  // the expected one while its widget is hidden.
  const auto tabOf = [&](const char* page) -> QORVidWidget* {
    Component p = Get(page);
    QORCAfrComponent* w = palletWindow ? QORSysDynamicCast<QORCAfrComponent>(palletWindow->GetImpl()) : nullptr;
    QORCAfrComponent* c = p ? QORSysDynamicCast<QORCAfrComponent>(p->GetImpl()) : nullptr;
    return w && c ? session.GetWindowPresenter()->FindTab(w, c) : nullptr;
  };
  out << "the pallet in the viewer, the Measure page hidden with its widget:\n";
  hand.Picture("the pallet docked in the viewer");
  Expect(out, tabOf("SketchTabPage") && !tabOf("MeasureTabPage"), "the pallet does not show the Sketch tab alone");
  // Checks that the page's button can be hit at its pixel, which goes further than the tab
  // existing.
  Expect(out, hand.Reaches(sketch.Get()), "the Sketch page is not under its tab");
  out << "the user presses the Sketch page's button:\n";
  Expect(out, hand.Click(sketch.Get()), "the Sketch button took no click at its pixel");
  out << "the Measure widget shows again and the user clicks its tab:\n";
  measure->SetVisibleFlag(1);
  // The tab must be back before it can be clicked; the page itself is checked only after that
  // click.
  Expect(out, tabOf("MeasureTabPage") != nullptr, "the Measure page came back without a tab");
  Expect(out, hand.Click(tabOf("MeasureTabPage")), "the Measure tab took no click at its pixel");
  // Both halves are needed: the new page has to be reachable and the former one must no longer be.
  Expect(out, hand.Reaches(measure.Get()) && !hand.Reaches(sketch.Get()), "the Measure tab did not show its page alone");
  Expect(out, hand.Click(measure.Get()), "the Measure button took no click at its pixel");
  out << "the user goes back to the Sketch tab:\n";
  Expect(out, hand.Click(tabOf("SketchTabPage")), "the Sketch tab took no click at its pixel");
  Expect(out, hand.Reaches(sketch.Get()) && !hand.Reaches(measure.Get()), "the Sketch tab did not show its page alone");

  out << "the laws panel with its laws widget:\n";
  // Written before the panel is built, so the laws start linked whatever value was stored earlier.
  // The drag of U below relies on V moving along.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::LawLinkFlag, 1);
  // The variable still holds the pallet's pointer. Clearing it keeps a failed instantiation from
  // being taken for the pallet, which would then be adopted a second time.
  made = nullptr;
  QORCAfrComponentServices::QORCAfrInstantiateComponent(made, QORString("3DAppImmersiveFrameTemplates.xml"),
                                                        QORString("CAfrLawsComponent"), QORString("LawsPanel"));
  Component laws = Component::Adopt(made);
  QORBaseUnknown* view = nullptr;
  if (laws) laws->QueryView(view);
  // Owns the view from here to the teardown. The widget found in its collection, and the sliders
  // and buttons found in the widget, are plain pointers that must not be used once it is reset.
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
  // The parts are found by name and cast to their type. A part that is absent and a part of
  // another type both end as null, so the one check below covers both.
  QORVidCtlSlider2* u = QORSysDynamicCast<QORVidCtlSlider2>(widget->TryRetrieveSypNamedObject(QORUnicodeString("SliderLawU")));
  QORVidCtlSlider2* v = QORSysDynamicCast<QORVidCtlSlider2>(widget->TryRetrieveSypNamedObject(QORUnicodeString("SliderLawV")));
  auto* link = QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject(QORUnicodeString("ControlLinkLaws")));
  auto* sync = QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject(QORUnicodeString("SyncLaws")));
  if (!u || !v || !link || !sync) {
    out << "FAILED: the laws widget shows no sliders, link or synchronisation button\n";
    return;
  }
  // The frame shows the laws component's view in its laws panel, docked in the viewer.
  QORVidFraPanel* panel = QOR3DAppDemoHand::ShowInPanel(nullptr, "LawsPanel", widget);
  // One pixel column of a slider's track spans this much of its value.
  const auto column = [](QORVidCtlSlider2* s) { return (s->GetMaximum() - s->GetMinimum()) / (s->GetDimension().GetX() - 1); };
  out << "the user drags the U slider to 62.4 (the link moves V along):\n";
  // Both values are kept from before the drag, since the link is checked by how far V moved and
  // not by where it ended.
  const double u0 = widget->GetSliderLawUValue(), v0 = widget->GetSliderLawVValue();
  Expect(out, hand.Drag(QOR3DAppDemoHand::PixelOfValue(u, u0), QOR3DAppDemoHand::PixelOfValue(u, 62.4), 4),
         "the drag of the U slider was not taken at its pixels");
  const double u1 = widget->GetSliderLawUValue(), v1 = widget->GetSliderLawVValue();
  out << "  U " << u1 << ", V " << widget->GetSliderLawVValue() << "\n";
  // The pointer can only stop on whole pixels, so an error of one column is allowed. A track of
  // 101 pixels from 0 to 100 has columns of (100 - 0) / (101 - 1) = 1.
  Expect(out, std::fabs(u1 - 62.4) <= column(u), "U did not follow the pointer to 62.4");
  // V must move by the same amount as U: from U 50 and V 30, a U of 62 asks for V 42. The pixel
  // error is already in u1, so the tolerance has to cover rounding alone.
  Expect(out, std::fabs(widget->GetSliderLawVValue() - (v0 + u1 - u0)) < 1e-9, "the link did not move V along with U");
  out << "the user unlinks, sets V to 20 and synchronises:\n";
  Expect(out, hand.Click(link), "the link button took no click at its pixel");
  Expect(out, widget->GetControlLinkLawsState() == 0, "the click did not unlink the laws");
  Expect(out, hand.Click(QOR3DAppDemoHand::PixelOfValue(v, 20)), "the V track took no click at its pixel");
  Expect(out, std::fabs(widget->GetSliderLawVValue() - 20) <= column(v), "V did not jump to 20 under the pointer");
  // Compared exactly, because an unlinked U must not be touched at all.
  Expect(out, widget->GetSliderLawUValue() == u1, "U moved with V once unlinked");
  Expect(out, hand.Click(sync), "the synchronisation button took no click at its pixel");
  const int storedU = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderUValue);
  const int storedV = QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderVValue);
  out << "stored: LawSliderUValue " << storedU << ", LawSliderVValue " << storedV << "\n";
  // The end of the drag stored both laws; the synchronisation stores the law it changed, U, now V's value.
  Expect(out, widget->GetSliderLawUValue() == widget->GetSliderLawVValue(), "the synchronisation did not give U V's value");
  // The settings hold integers, so the widget's values are truncated before comparing: 62.4 counts
  // as 62. V is compared with v1, its value after the drag, and not with the 20 clicked later,
  // because that click on the track is not expected to store anything.
  Expect(out, storedU == static_cast<int>(widget->GetSliderLawUValue()) && storedV == static_cast<int>(v1),
         "the laws stored are not the values the drag and the synchronisation left");
  panel->RequestDelayedDestruction();

  // Comes first in the teardown, so that nothing sent while the components go is printed or
  // reaches the listener.
  workshop.RemoveSubscriberCallbacks();
  // The scenario's own references are dropped before all components are deleted, the view and the
  // laws panel first, then the pallet's children, then the pallet.
  held.Reset();
  laws.Reset();
  sculpt.Reset();
  palletWindow.Reset();
  pallet.Reset();
  QORCAfrComponentServices::DeleteAllComponents();
  session.EndTransaction();
  // Asks for destruction only where it has not been requested yet, so no widget gets a second
  // request. The transaction that follows comes after these requests, as the one before followed
  // the components' deletion.
  for (QORVidWidget* w : {sketch.Get(), measure.Get()})
    if (!w->IsDelayedDestructionRequested()) w->RequestDelayedDestruction();
  session.EndTransaction();
}

const bool g_registered = QORHeadlessScenarios::Register(
    "pallet-and-laws", "the pallet shown with its tab pages for a workbench, its tabs and a page's button clicked; the laws widget editing and storing its law values",
    &Play);
}  // namespace
