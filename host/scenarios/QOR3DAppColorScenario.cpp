// Demo scenario: a client reads colour roles, binds widget colours to them, switches to the high-contrast template, saves a custom template, restores the default and loads the custom one back.
#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorManager.h"
#include "QOR3DAppColorSettings.h"
#include "QORBoxingOf.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORSYPDataBlock.h"
#include "QORSYPDataBlockFactory.h"
#include "QORVar.h"
#include "QORVidColor.h"

#include <ostream>
#include <string>
#include <vector>

namespace {
// The manager reads role colours and binds them to widget properties, while the settings object
// switches and saves templates; nothing passes between the two in Play, so each line the widget
// prints shows a change that reached it through its binding. The bindings and the role callbacks
// are set up before the first step, and each step then prints the widget's updates followed by the
// number of roles reported changed.
typedef QOR3DAppColorFactory F;

std::ostream& operator<<(std::ostream& out, const QORVidRGBA& c) {
  return out << "(" << int(c.GetRed()) << ", " << int(c.GetGreen()) << ", " << int(c.GetBlue()) << ", "
             << int(c.GetAlpha()) << ")";
}

// A stand-in for a widget: colour properties that print what they receive.
QORSmartPtr<QORSYPDataBlock> MakeWidget(std::ostream& out, const std::vector<const char*>& properties) {
  QORSYPDataBlockFactory factory;
  for (const char* property : properties) {
    // Every property starts out holding a default-constructed colour. The local reference to the
    // box is released once the factory has been given it.
    QORBaseUnknown* box = QORBoxingOfQORVidColor::Box(QORVidColor());
    factory.AddProperty(property, "QORVidColor", 0, "", box, 1, 0, "");
    box->Release();
  }
  QORSmartPtr<QORSYPDataBlock> widget = QORSmartPtr<QORSYPDataBlock>::Adopt(factory.CreateDataBlock());
  QORSYPDataBlock* raw = widget.Get();
  for (const char* property : properties) {
    // The listener captures the plain pointer: a smart pointer to the widget held by the widget's
    // own listener would form a cycle and keep it alive for good. The stream is captured by
    // reference and has to outlive the widget.
    raw->AddPropertyListener(property, [&out, raw](QORISYPIntrospectable*, const QORUnicodeString& name, int) {
      QORBaseUnknown* value = nullptr;
      QORVidColor colour;
      // The listener is told which property changed but not its value, so it reads the value back.
      // If that fails, the default colour is printed.
      if (raw->GetProperty(name, value) == S_OK && value) {
        QORBoxingOfQORVidColor::Unbox(value, colour);
        value->Release();
      }
      out << "    " << name.str() << " <- " << colour.GetRGBA() << "\n";
    });
  }
  return widget;
}

// Changes the colour in place, by integer division: an alpha of 255 becomes 127, and 1 becomes 0.
void HalveAlpha(QORVidRGBA& colour) { colour.SetAlpha(static_cast<uint8_t>(colour.GetAlpha() / 2)); }

void Play(QORHeadlessSession&, std::ostream& out) {
  QOR3DAppColorManager manager;
  QOR3DAppColorSettings settings;

  out << "roles of QOR3DAppColors (template " << settings.GetSelectedTemplateName().str() << "):\n";
  for (F::Role role : {F::FirstAxisDirectionColor, F::SecondAxisDirectionColor, F::ThirdAxisDirectionColor,
                       F::ViewAligned, F::ManipulatorDefault}) {
    const QOR3DAppColorRole& r = F::GetRole(role);
    out << "  " << r.GetAttributeName().str() << " (id " << r.GetID() << ") = " << manager.GetColor(r) << "\n";
  }

  // The robot and cube style bindings: a plain colour, a half-transparent one, the view-aligned one.
  out << "binding a widget:\n";
  QORSmartPtr<QORSYPDataBlock> widget = MakeWidget(out, {"XDirectionColor", "XDirectionColorHalfAlpha", "ViewAlignedColor"});
  const QORISYPIntrospectable_var target(widget.Get());
  // The first two properties share one role and differ by the modifier alone, so an opaque role
  // colour should print with alpha 255 for the first and 127 for the second.
  manager.ConnectSypProperty(target, "XDirectionColor", F::GetRole(F::FirstAxisDirectionColor));
  manager.ConnectSypProperty(target, "XDirectionColorHalfAlpha", F::GetRole(F::FirstAxisDirectionColor), &HalveAlpha);
  manager.ConnectSypProperty(target, "ViewAlignedColor", F::GetRole(F::ViewAligned));

  int changedRoles = 0;
  // Adds up the sizes of the lists, so one call with three roles and three calls with one role
  // both count as 3.
  manager.SetCallbackFunction([&](const std::vector<QOR3DAppColorRole>& roles) { changedRoles += int(roles.size()); });
  // The cast relies on the roles being numbered from 0 to RoleCount - 1 without gaps.
  for (int v = 0; v < F::RoleCount; ++v) manager.AddCallback(F::GetRole(static_cast<F::Role>(v)));

  // The count is cleared just before the action and printed right after it, so it covers the
  // notifications made while the action runs; one arriving later would be missed.
  auto step = [&](const char* what, auto action) {
    out << what << "\n";
    changedRoles = 0;
    action();
    out << "  roles changed: " << changedRoles << "; template " << settings.GetSelectedTemplateName().str() << "\n";
  };
  step("selecting the high-contrast template:", [&] { settings.LoadHighContrastColors(); });
  step("the user picks an orange for ViewAligned:",
       [&] { settings.SetColor(F::GetRole(F::ViewAligned), QORVidRGBA(255, 140, 0)); });
  long saved = 0;
  // At this point the colours are the high-contrast ones with (255, 140, 0) for ViewAligned, so
  // that orange is what loading "Evening" should bring back after the default template has
  // replaced it. The status goes out through a captured variable because step ignores what the
  // action returns.
  step("saving it as the custom template \"Evening\":", [&] { saved = settings.SaveAsCustomTemplate("Evening"); });
  out << "  status " << saved << "; templates on disk:";
  for (const QORUnicodeString& name : settings.GetAvailableCustomTemplates()) out << " \"" << name.str() << "\"";
  out << "\n";
  step("restoring the default template:", [&] { settings.LoadDefaultColors(); });
  long loaded = 0;
  step("loading \"Evening\" back:", [&] { loaded = settings.LoadCustomTemplate("Evening"); });
  out << "  status " << loaded << "; ViewAligned = " << manager.GetColor(F::GetRole(F::ViewAligned)) << "\n";
  // Used as a file name, "../Evening" would lead to the parent folder.
  const long refused = settings.SaveAsCustomTemplate("../Evening");
  out << "saving as \"../Evening\": status " << (refused < 0 ? "E_FAIL" : std::to_string(refused)) << " (refused)\n";

  out << "back to the default template:\n";
  // Loaded while the bindings still stand, so the widget follows this last change too; the
  // bindings are dropped afterwards.
  settings.LoadDefaultColors();
  manager.DisconnectAllSypProperties();
}

const bool registered = QORHeadlessScenarios::Register(
    "colour-templates", "colour roles bound to a widget through the high-contrast, custom and default templates", &Play);
}  // namespace
