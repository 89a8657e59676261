// Demo scenario: the colour customisation command opens its panel, the user retypes one role's colour in its row, saves it as a template, goes back to the default template, and a second run closes the panel.
#include "QOR3DAppColorFactory.h"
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
typedef QOR3DAppColorFactory F;

std::ostream& operator<<(std::ostream& out, const QORVidRGBA& c) {
  return out << "(" << int(c.GetRed()) << ", " << int(c.GetGreen()) << ", " << int(c.GetBlue()) << ")";
}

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

QORVidFraPanel* OpenPanel() {
  return QORSysDynamicCast<QORVidFraPanel>(QORVidFraWindow::FindWindow("QOR3DAppColorCustomizationPanel"));
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  // The viewer's components use the library's colours, which loads their roles.
  const QOR3DAppColorRole& role = F::GetRole(F::ViewAligned);
  QOR3DAppColorSettings settings;
  QORSmartPtr<QORCommandHeader> header = QORSmartPtr<QORCommandHeader>::Adopt(new QORCommandHeader(
      QORString("QOR3DAppDemoColorCustomization"), QORString("QOR3DAppColorCustomizationCommand")));

  out << "running the colour customisation command:\n";
  header->StartCommand();
  session.EndTransaction();
  QORVidFraPanel* panel = OpenPanel();
  QORVidCtl* widget = panel ? QORSysDynamicCast<QORVidCtl>(panel->GetApplicativeWidget()) : nullptr;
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
  for (int r = 0; r < list->GetRowCount() && row < 0; ++r)
    if (Label(list->GetRowItem(r)) == "Aligned with the view") row = r;
  auto* red = QORSysDynamicCast<QORVidCtlSpinBox>(list->FindRowElement(row, "Red"));
  auto* green = QORSysDynamicCast<QORVidCtlSpinBox>(list->FindRowElement(row, "Green"));
  auto* blue = QORSysDynamicCast<QORVidCtlSpinBox>(list->FindRowElement(row, "Blue"));
  if (!red || !green || !blue) {
    out << "FAILED: no row for " << role.GetAttributeName().str() << "\n";
    return;
  }
  // The panel is a frame panel that no viewer draws, so no pixel of the mouse reaches its controls, and typing into
  // a field or choosing in a combo is not a gesture of the session yet: each goes to its control.
  out << "the user retypes \"" << Label(list->GetRowItem(row)) << "\" (" << role.GetAttributeName().str() << "), now "
      << settings.GetColor(role) << ":\n";
  red->EnterValue(255);
  green->EnterValue(140);
  blue->EnterValue(300);  // the field keeps 255
  const QORVidRGBA stored = settings.GetColor(role);
  out << "  the colour settings now give " << stored << "; template " << settings.GetSelectedTemplateName().str()
      << "\n";
  if (!(stored == QORVidRGBA(255, 140, 255))) out << "FAILED: the row's colour was not stored\n";

  out << "saving it as the template \"Evening\":\n";
  combo->SetText("Evening");
  save->PerformClick();
  PrintTemplates(out, combo);
  out << "loading the default template:\n";
  combo->SetSelectedIndex(0);
  load->PerformClick();
  out << "  the colour settings give " << settings.GetColor(role) << "; the row shows (" << red->GetValue() << ", "
      << green->GetValue() << ", " << blue->GetValue() << ")\n";
  out << "loading \"Evening\" back:\n";
  combo->SetSelectedIndex(2);
  load->PerformClick();
  out << "  the colour settings give " << settings.GetColor(role) << "\n";
  combo->SetSelectedIndex(0);
  load->PerformClick();

  out << "running the command again:\n";
  header->StartCommand();
  session.EndTransaction();
  out << "  panel open: " << (OpenPanel() ? "yes" : "no") << "\n";
  if (OpenPanel()) out << "FAILED: the second run did not close the panel\n";
}

const bool registered = QORHeadlessScenarios::Register(
    "colour-customisation",
    "the colour customisation panel: a role's colour edited in its row, templates saved and loaded", &Play);
}  // namespace
