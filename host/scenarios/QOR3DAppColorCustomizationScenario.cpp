// Demo scenario: the colour customisation command opens its panel, the user retypes one role's colour in its row, saves it as a template, goes back to the default template, and a second run closes the panel.
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppColorSettings.h"
#include "QORBoxingOf.h"
#include "QORCommandHeader.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORISYPIntrospectable.h"
#include "QORVar.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlSimpleCombo.h"
#include "QORVidCtlSpinBox.h"
#include "QORVidFraPanel.h"

#include <ostream>
#include <string>

namespace {
// Play acts on the panel through QOR3DAppDemoHand, which clicks and types at the controls' pixels,
// and reads the outcome back through its own QOR3DAppColorSettings object, so a colour has to
// travel from the row to the settings to pass. Failed checks print a FAILED line and the run goes
// on; missing controls or a missing row end it. The steps build on one another: the colour typed
// first is what "Evening" saves, and what both later loads are compared with.
typedef QOR3DAppColorFactory F;

// The int casts make each channel print as a number; a byte-sized channel would otherwise come out
// as a character, 65 as "A".
std::ostream& operator<<(std::ostream& out, const QORVidRGBA& c) {
  return out << "(" << int(c.GetRed()) << ", " << int(c.GetGreen()) << ", " << int(c.GetBlue()) << ")";
}

// Reads the row's title through its generic property interface, so the row's own type need not be
// known. A null row, a failed read or a null value gives "?". The boxed value is released here
// once its text has been copied into label.
std::string Label(QORBaseUnknown* row) {
  QORBaseUnknown* value = nullptr;
  QORUnicodeString label("?");
  if (row && QORISYPIntrospectable_var(row)->GetProperty("LabelText", value) == S_OK && value) {
    QORBoxingOfQORUnicodeString::Unbox(value, label);
    value->Release();
  }
  return label.str();
}

void PrintTemplates(std::ostream& out, QORVidCtlSimpleCombo* combo) {
  out << "  templates:";
  for (int i = 0; i < combo->GetLineCount(); ++i) {
    QORUnicodeString text, image;
    combo->GetLine(i, text, image);
    out << (i == combo->GetSelectedIndex() ? " [" : " \"") << text.str()
        << (i == combo->GetSelectedIndex() ? "]" : "\"");
  }
  out << "\n";
}

// The condition has already been evaluated when this is called, so gestures written inside an
// Expect argument are carried out whether or not the check passes.
void Expect(std::ostream& out, bool ok, const char* what) {
  if (!ok) out << "FAILED: " << what << "\n";
}

// Looks the window up by name on each call instead of keeping a pointer, which lets the same call
// show that the panel opened after the first run and is gone after the second. Null means no such
// window, or one that is not a panel.
QORVidFraPanel* OpenPanel() {
  return QORSysDynamicCast<QORVidFraPanel>(QORVidFraWindow::FindWindow("QOR3DAppColorCustomizationPanel"));
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  // The frame docks the command's panel in the viewer the user works in.
  session.CreateViewer(800.0f, 600.0f);
  // The viewer's components use the library's colours, which loads their roles.
  const QOR3DAppColorRole& role = F::GetRole(F::ViewAligned);
  QOR3DAppColorSettings settings;
  // One header serves both runs of the command: the first StartCommand opens the panel, the second
  // is expected to close it.
  QORSmartPtr<QORCommandHeader> header = QORSmartPtr<QORCommandHeader>::Adopt(new QORCommandHeader(
      QORString("QOR3DAppDemoColorCustomization"), QORString("QOR3DAppColorCustomizationCommand")));

  out << "running the colour customisation command:\n";
  header->StartCommand();
  session.EndTransaction();
  QORVidFraPanel* panel = OpenPanel();
  QORVidCtl* widget = panel ? QORSysDynamicCast<QORVidCtl>(panel->GetApplicativeWidget()) : nullptr;
  // Each lookup is guarded by widget, so a panel that did not open turns all four controls null
  // and a single test below covers every case.
  auto* list =
      widget ? QORSysDynamicCast<QORVidCtlAbstractItemsView>(widget->TryRetrieveSypNamedObject("ColorList")) : nullptr;
  auto* combo =
      widget ? QORSysDynamicCast<QORVidCtlSimpleCombo>(widget->TryRetrieveSypNamedObject("SelectedTemplate")) : nullptr;
  auto* load = widget ? QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject("LoadTemplate")) : nullptr;
  auto* save = widget ? QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject("SaveTemplate")) : nullptr;
  if (!list || !combo || !load || !save) {
    out << "FAILED: the panel did not open with its list, template combo and buttons\n";
    return;
  }
  out << "  panel \"" << panel->GetTitle().str() << "\" shown: " << panel->GetVisibleFlag() << ", "
      << list->GetRowCount() << " colour rows\n";
  for (int r = 0; r < 3 && r < list->GetRowCount(); ++r) out << "    " << Label(list->GetRowItem(r)) << "\n";
  out << "    ...\n";
  PrintTemplates(out, combo);

  // The role's row, found by the title the panel shows for it.
  int row = -1;
  // Stops at the first match; row stays -1 while none is found. The match is on the displayed
  // text, so a change of this title in the panel has to be made here too.
  for (int r = 0; r < list->GetRowCount() && row < 0; ++r)
    if (Label(list->GetRowItem(r)) == "Aligned with the view") row = r;
  auto* red = QORSysDynamicCast<QORVidCtlSpinBox>(list->FindRowElement(row, "Red"));
  auto* green = QORSysDynamicCast<QORVidCtlSpinBox>(list->FindRowElement(row, "Green"));
  auto* blue = QORSysDynamicCast<QORVidCtlSpinBox>(list->FindRowElement(row, "Blue"));
  if (!red || !green || !blue) {
    out << "FAILED: no row for " << role.GetAttributeName().str() << "\n";
    return;
  }
  QOR3DAppDemoHand hand(session);
  out << "the user retypes \"" << Label(list->GetRowItem(row)) << "\" (" << role.GetAttributeName().str() << "), now "
      << settings.GetColor(role) << ":\n";
  // The && chain stops at the first field that refuses input, leaving the later ones untouched.
  // The three values together make the (255, 140, 255) checked below.
  Expect(out, hand.TypeInto(red, "255") && hand.TypeInto(green, "140") && hand.TypeInto(blue, "255"),
         "the row's colour fields took no click or keys at their pixels");
  // Read from the settings and not from the spin boxes, this shows that the typing reached the
  // stored colour. It is also the reference for both template loads below.
  const QORVidRGBA stored = settings.GetColor(role);
  out << "  the colour settings now give " << stored << "; template " << settings.GetSelectedTemplateName().str()
      << "\n";
  if (!(stored == QORVidRGBA(255, 140, 255))) out << "FAILED: the row's colour was not stored\n";

  out << "saving it as the template \"Evening\":\n";
  Expect(out, hand.TypeInto(combo, "Evening"), "the template combo took no click or keys at its pixel");
  Expect(out, hand.Click(save), "the Save button took no click at its pixel");
  PrintTemplates(out, combo);
  // Three lines means two templates before the save plus "Evening", which is why index 2 is chosen
  // for it further down and index 0 for the default.
  Expect(out, combo->GetLineCount() == 3, "the template was not added to the list");
  out << "loading the default template:\n";
  // The template has to be chosen before Load is pressed; if the choice fails, && skips the click.
  Expect(out, hand.Choose(combo, 0) && hand.Click(load), "the default template was not chosen and loaded by pixel");
  out << "  the colour settings give " << settings.GetColor(role) << "; the row shows (" << red->GetValue() << ", "
      << green->GetValue() << ", " << blue->GetValue() << ")\n";
  // Compared with the edited colour and not with a fixed default, so the check does not depend on
  // the exact colour the default template holds.
  Expect(out, !(settings.GetColor(role) == stored), "the default template did not give the role its colour back");
  out << "loading \"Evening\" back:\n";
  Expect(out, hand.Choose(combo, 2) && hand.Click(load), "\"Evening\" was not chosen and loaded by pixel");
  out << "  the colour settings give " << settings.GetColor(role) << "\n";
  Expect(out, settings.GetColor(role) == stored, "\"Evening\" did not give the role its saved colour");
  Expect(out, hand.Choose(combo, 0) && hand.Click(load), "the default template was not chosen again");

  out << "running the command again:\n";
  // The panel's raw pointers (panel, list, combo, the spin boxes) are not used from here on, since
  // this run is expected to close the window they belong to.
  header->StartCommand();
  session.EndTransaction();
  out << "  panel open: " << (OpenPanel() ? "yes" : "no") << "\n";
  if (OpenPanel()) out << "FAILED: the second run did not close the panel\n";
}

const bool registered = QORHeadlessScenarios::Register(
    "colour-customisation",
    "the colour customisation panel: a role's colour edited in its row, templates saved and loaded", &Play);
}  // namespace
