// The navigation-bar widget's button handlers: option panels, gear, cameras, mouse warp, step
// mode, snapping, view buttons, display-mode menus and the command-header callbacks.
#include "QOR3DAppCameraListSubWidget.h"
#include "QOR3DAppVNavBarMouseEditor.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavBarWidgetUtils.h"
#include "QOR3DAppVNavSettings.h"
#include "QORGetEnv.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlSpinBox.h"
#include "QORVidLayGrid.h"
#include "QORViewer.h"
#include "QORVizViewer.h"
#include "VisViewModeServices.h"

#include <cmath>
#include <iterator>

namespace {
// Paired by index with kOptionPanels: button i opens panel i, so "Camera" at 3 goes with
// "CameraListGrid" at 3. Reordering one array without the other opens the wrong panel, and both
// handlers below loop over exactly six entries.
const char* const kMoreOptionsButtons[6] = {"StepModeMoreOptions", "MouseWarpMoreOptions", "SnappingMoreOptions",
                                            "Camera", "WireframeMoreOptions", "ShadeMoreOptions"};
const char* const kOptionPanels[6] = {"StepModeGrid", "MouseWarpGrid", "SnapOptionsGrid",
                                      "CameraListGrid", "WireframeGrid", "ShadeGrid"};

// A row of the shading or wireframe table: its button, the header it drives, and the
// widget's check state that shows it.
struct ShadeRow {
  const char* button;
  const char* header;
  void (QOR3DAppVNavBarWidget::*setState)(const int&);
};
// Row order matters. ShadeHeaderCheckedCB picks a row as header index minus 11, so the rows must
// follow headers 11 to 21 in order. "Shade" must stay first, because several loops recognise the
// on/off switch by its being the first element and treat the other rows as modes.
const ShadeRow kShadeRows[] = {
    {"Shade", "ShadeActivityHeader", &QOR3DAppVNavBarWidget::SetShadeChkState},
    {"ShadeDefault", "DisplayShadeHeader", &QOR3DAppVNavBarWidget::SetShadeDefaultChkState},
    {"ShadeMaterial", "DisplayShadeMaterialHeader", &QOR3DAppVNavBarWidget::SetShadeMaterialChkState},
    {"MaterialGlossy", "DisplayDefaultMaterialGlossyHeader", &QOR3DAppVNavBarWidget::SetMaterialGlossyChkState},
    {"MaterialChroma", "DisplayDefaultMaterialChromaHeader", &QOR3DAppVNavBarWidget::SetMaterialChromaChkState},
    {"MaterialSatinated", "DisplayDefaultMaterialSatinatedHeader",
     &QOR3DAppVNavBarWidget::SetMaterialSatinatedChkState},
    {"MaterialPlaster", "DisplayDefaultMaterialPlasterHeader", &QOR3DAppVNavBarWidget::SetMaterialPlasterChkState},
    {"MaterialInterior", "DisplayDefaultMaterialInteriorHeader", &QOR3DAppVNavBarWidget::SetMaterialInteriorChkState},
    {"MaterialExterior", "DisplayDefaultMaterialExteriorHeader", &QOR3DAppVNavBarWidget::SetMaterialExteriorChkState},
    {"MaterialClay", "DisplayDefaultMaterialClayHeader", &QOR3DAppVNavBarWidget::SetMaterialClayChkState},
    {"HighlightAnalysis", "DisplayHighlightAnalysisHeader", &QOR3DAppVNavBarWidget::SetHighlightAnalysisChkState},
};

// Searched by button name or walked whole, not indexed by header number, so unlike kShadeRows its
// order carries no meaning. WireHeaderCheckedCB has its own switch for the same check states, so a
// new row needs a case there too.
const ShadeRow kWireRows[] = {
    {"Wireframe", "DisplayWireframeHeader", &QOR3DAppVNavBarWidget::SetWireframeChkState},
    {"Isoline", "DisplayIsolinesHeader", &QOR3DAppVNavBarWidget::SetIsolinesChkState},
    {"Silhouettes", "DisplaySilhouettesHeader", &QOR3DAppVNavBarWidget::SetSilhouettesChkState},
    {"Triangles", "DisplayTrianglesHeader", &QOR3DAppVNavBarWidget::SetTrianglesChkState},
    {"CurveColor", "CurveColorDisplayHeader", &QOR3DAppVNavBarWidget::SetCurveColorChkState},
    {"SurfaceColor", "SurfaceColorDisplayHeader", &QOR3DAppVNavBarWidget::SetSurfaceColorChkState},
    {"ColorRoles", "ColorRolesDisplayHeader", &QOR3DAppVNavBarWidget::SetColorRolesChkState},
};

// A kind of the visibility menu: its button, its header, its two icons, and the widget's check
// state and icon that show it.
struct VisibilityRow {
  const char* kind;
  const char* header;
  const char* iconOn;
  const char* iconOff;
  // Member pointers let a single loop drive a different setter for each row; they are called as
  // (this->*row.setState)(value).
  void (QOR3DAppVNavBarWidget::*setState)(const int&);
  void (QOR3DAppVNavBarWidget::*setIcon)(const QORUnicodeString&);
};
// VisibilityHeaderCheckedCB reads this table as header index minus 22, so the five rows must stay
// in the order of headers 22 to 26.
const VisibilityRow kVisibilityRows[] = {
    {"PointVisibility", "PointVisibilityHeader", "I_KUV_PointVisibilityShow_On", "I_KUV_PointVisibilityShow_Off",
     &QOR3DAppVNavBarWidget::SetPointVisibilityChkState, &QOR3DAppVNavBarWidget::SetPointVisibilityIcon},
    {"CurveVisibility", "CurveVisibilityHeader", "I_KUV_CurveVisibilityShow_On", "I_KUV_CurveVisibilityShow_Off",
     &QOR3DAppVNavBarWidget::SetCurveVisibilityChkState, &QOR3DAppVNavBarWidget::SetCurveVisibilityIcon},
    {"SurfaceVisibility", "SurfaceVisibilityHeader", "I_KUV_SurfaceVisibilityShow_On",
     "I_KUV_SurfaceVisibilityShow_Off", &QOR3DAppVNavBarWidget::SetSurfaceVisibilityChkState,
     &QOR3DAppVNavBarWidget::SetSurfaceVisibilityIcon},
    {"ScanVisibility", "ScanVisibilityHeader", "I_KUV_MeshVisibilityShow_On", "I_KUV_MeshVisibilityShow_Off",
     &QOR3DAppVNavBarWidget::SetScanVisibilityChkState, &QOR3DAppVNavBarWidget::SetScanVisibilityIcon},
    {"PlaneVisibility", "PlaneVisibilityHeader", "I_KUV_PlaneVisibilityShow_On", "I_KUV_PlaneVisibilityShow_Off",
     &QOR3DAppVNavBarWidget::SetPlaneVisibilityChkState, &QOR3DAppVNavBarWidget::SetPlaneVisibilityIcon},
};

// Does nothing when the list holds no header of that name.
void StartHeader(const char* name) {
  if (QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(name, 1)) header->StartCommand();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Option panels and gear

void QOR3DAppVNavBarWidget::HandleMoreOptionsEvents(QORBaseUnknown* sender, QORSYPEventArgs*) {
  // Makes the option panels mutually exclusive. A press that checks a button shows its panel,
  // hides the other five and unchecks their buttons; a press that unchecks it hides all six. The
  // mouse editor is made active in the first case and inactive in the second.
  QORVidCtlButton* pressed = QORSysDynamicCast<QORVidCtlButton>(sender);
  if (!pressed) return;
  QORVidCtlButton* buttons[6];
  QORVidLayGrid* panels[6];
  for (int i = 0; i < 6; ++i) {
    buttons[i] = Child<QORVidCtlButton>(kMoreOptionsButtons[i]);
    panels[i] = Child<QORVidLayGrid>(kOptionPanels[i]);
    // All twelve children are looked up before anything changes, so a missing one leaves the
    // panels and buttons as they were instead of half switched.
    if (!buttons[i] || !panels[i]) return;
  }
  if (pressed->GetCheckState()) {
    if (_mouseEditor) _mouseEditor->SetInactive(false);
    for (int i = 0; i < 6; ++i) {
      // Compared by implementation object, since one pointer comes from casting the sender and the
      // other from a lookup by name, and the two need not be equal for the same button.
      const bool isSender = buttons[i]->GetImpl() == pressed->GetImpl();
      panels[i]->SetVisibleFlag(isSender ? 1 : 0);
      if (!isSender) buttons[i]->SetCheckState(0);
    }
  } else {
    if (_mouseEditor) _mouseEditor->SetInactive(true);
    for (QORVidLayGrid* panel : panels) panel->SetVisibleFlag(0);
  }
}

// Closes by hiding the panels and unchecking their buttons together, so that no button stays
// checked over a hidden panel. As in HandleMoreOptionsEvents, one missing child means nothing is
// changed.
void QOR3DAppVNavBarWidget::CloseAllOptionPanels() {
  QORVidCtlButton* buttons[6];
  QORVidLayGrid* panels[6];
  for (int i = 0; i < 6; ++i) {
    buttons[i] = Child<QORVidCtlButton>(kMoreOptionsButtons[i]);
    panels[i] = Child<QORVidLayGrid>(kOptionPanels[i]);
    if (!buttons[i] || !panels[i]) return;
  }
  for (int i = 0; i < 6; ++i) {
    panels[i]->SetVisibleFlag(0);
    buttons[i]->SetCheckState(0);
  }
}

// The header's own state decides between start and stop, not the gear's check state, so a click
// still does the right thing if the two have drifted apart.
void QOR3DAppVNavBarWidget::GearButtonClicked(QORBaseUnknown*, QORSYPEventArgs*) {
  if (!_optionsHeader) return;
  if (_optionsHeader->GetCmdState() != 0)
    _optionsHeader->StopCommand();
  else
    _optionsHeader->StartCommand();
}

void QOR3DAppVNavBarWidget::OptionsHeaderClosedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                  QORCallback) {
  // The state is tested again because the notification alone does not settle it: the gear is
  // unchecked just when the header reads 0, and stays as it is while the command runs.
  if (_optionsHeader && _optionsHeader->GetCmdState() == 0) SetGearCheckState(0);
}

// ---------------------------------------------------------------------------------------------
// Cameras, mouse warp, step mode

void QOR3DAppVNavBarWidget::HandleCameraEvents(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  // Reacts to the plain click alone, so other button events, such as a double click, do not step
  // the camera a second time.
  if (!QORSysDynamicCast<QORVidCtl>(sender) || !args || args->GetEvent() != QORVidCtlButton::Click()) return;
  QOR3DAppCameraListSubWidget* list = CameraListWidget();
  if (!list) return;
  const QORString name = NameOf(sender);
  if (name == "PrevCamera") {
    bool atStart = false;
    const bool moved = list->SelectPrevious(atStart);
    // The button goes grey either when the step failed or when it landed on the first camera, so
    // the user sees the end of the list without a further click. The opposite button is enabled
    // again in both cases. NextCamera mirrors this at the other end.
    if (!moved || atStart) SetPrevCameraEnableFlag(false);
    SetNextCameraEnableFlag(true);
  } else if (name == "NextCamera") {
    bool atEnd = false;
    const bool moved = list->SelectNext(atEnd);
    if (!moved || atEnd) SetNextCameraEnableFlag(false);
    SetPrevCameraEnableFlag(true);
  } else if (name == "SaveCamera") {
    list->StartNewCamera();
  }
}

// Steps the warp through the decades 1, 10, 100, 1000 and 10000, wrapping at both ends. A click or
// double click goes down and a right click goes up; other events leave the warp alone.
void QOR3DAppVNavBarWidget::HandleMouseWarpEvents(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!QORSysDynamicCast<QORVidCtl>(sender) || !args || NameOf(sender) != "MouseWarpIndicator") return;
  // Held to [1, 10000] before its logarithm becomes a decade: a warp that could not be had
  // (0.0 without a parameter) would have none.
  const double w = QOR3DAppSettingInRange(QOR3DAppVNavSettings::MouseWarp, GetMouseWarp());
  // k % 5 is the new exponent. Adding 4 is one step down modulo 5 and adding 6 is one step up.
  // From 100, a click gives 2 + 4 = 6, so 10, and a right click 2 + 6 = 8, so 1000. From 1, a
  // click gives 4, so 10000. Between decades ceil and floor pick the nearest neighbour in the
  // direction of travel: 50 goes down to 10 or up to 100.
  int k = 0;
  QORSYPEvent* event = args->GetEvent();
  if (event == QORVidCtlButton::Click() || event == QORVidCtlButton::DoubleClick())
    k = static_cast<int>(std::ceil(std::log10(w))) + 4;
  else if (event == QORVidCtlButton::RightClick())
    k = static_cast<int>(std::floor(std::log10(w))) + 6;
  else
    return;
  SetMouseWarp(std::pow(10.0, k % 5));
}

void QOR3DAppVNavBarWidget::HandleStepModeEvents(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!QORSysDynamicCast<QORVidCtl>(sender) || !args || NameOf(sender) != "StepMode" ||
      args->GetEvent() != QORVidCtlButton::Click())
    return;
  // The stored setting is the source of the toggle: 0 becomes 1 and any other value becomes 0. The
  // flag is then read back from the setting, so the write must come before the sync.
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::StepMode,
                                 QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::StepMode) == 0 ? 1 : 0);
  QOR3DAppVNavSettings::Save();
  SyncStepModeFlagFromSettings();
}

// ---------------------------------------------------------------------------------------------
// Snapping

void QOR3DAppVNavBarWidget::HandleSnapOptionEvents(QORBaseUnknown* sender, QORSYPEventArgs*) {
  const QORString name = NameOf(sender);
  // Spin boxes are handled first and return whatever their name, so the code below deals with
  // check buttons alone.
  if (QORVidCtlSpinBox* field = QORSysDynamicCast<QORVidCtlSpinBox>(sender)) {
    if (name == "SnapInstances") SetInstances(field->GetValue());
    return;
  }
  QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(sender);
  if (!button) return;
  const int checked = button->GetCheckState() ? 1 : 0;
  if (name == "RelevantPointsSnap")
    SetRelevantPointsEnabled(checked);
  else if (name == "IntersectionSnap")
    SetIntersectionEnabled(checked);
  else if (name == "ViewIntersectionSnap")
    SetViewIntersectionEnabled(checked);
}

// Toggles a snapping command from the state of its header; the button's own check state is not
// consulted. The selection filter is started as a command instead, and its resulting state is read
// back.
void QOR3DAppVNavBarWidget::HandleSnappingEvents(QORBaseUnknown* sender, QORSYPEventArgs*) {
  if (!QORSysDynamicCast<QORVidCtlButton>(sender)) return;
  const QORString name = NameOf(sender);
  if (name == "GlobalSelectionMenu") {
    if (QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(kHeaderNames[0], 1)) {
      header->StartCommand();
      // Read after StartCommand, since the command itself decides the new state; 3 counts as
      // checked.
      SetSelectionFilterFlag(header->GetCmdState() == 3 ? 1 : 0);
    }
    return;
  }
  const char* headerName = nullptr;
  int flag = 0;  // 1 ManipulatorFlag, 2 BoundarySnapFlag
  if (name == "ManipulatorSnap") {
    headerName = "ManipulatorSnapSwitchHead";
    flag = 1;
  } else if (name == "CurveSnap") {
    headerName = "SnapBoundaryHead";
    flag = 2;
  } else if (name == "ControlPointSnap") {
    // No flag is chosen here, so the click sets just the header. The check state of this button is
    // announced by case 3 of SnapHeaderCheckedCB.
    headerName = "SnapControlPointHead";
  } else {
    return;
  }
  QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(headerName, 1);
  if (!header) return;
  // Any state other than 0 is switched off; 0 goes to 3, the value this code treats as checked.
  const int next = header->GetCmdState() != 0 ? 0 : 3;
  header->SetCmdState(next);
  const int value = next == 3 ? 1 : 0;
  if (flag == 1) SetManipulatorFlag(value);
  if (flag == 2) SetBoundarySnapFlag(value);
}

// Finds which header sent a notification, within the inclusive range first to last of _headers.
// Returns -1 for a null publisher or one outside the range, and empty slots are skipped. Callers
// use the result to index kHeaderNames or a row table, so those must keep the same numbering.
int QOR3DAppVNavBarWidget::HeaderIndex(QORCallbackManager* publisher, int first, int last) const {
  if (!publisher) return -1;
  for (int i = first; i <= last; ++i)
    if (_headers[i] && _headers[i] == publisher) return i;
  return -1;
}

void QOR3DAppVNavBarWidget::SnapHeaderCheckedCB(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*,
                                                void*, QORCallback) {
  // Brings the widget into line when a header changes by some route other than these buttons. A
  // publisher outside 0 to 3 yields -1 and falls to the default.
  switch (HeaderIndex(publisher, 0, 3)) {
    case 0: SetSelectionFilterFlag(QOR3DAppIsHeaderChecked(kHeaderNames[0]) ? 1 : 0); break;
    case 1: SetManipulatorFlag(QOR3DAppIsHeaderChecked(kHeaderNames[1]) ? 1 : 0); break;
    case 2: SetBoundarySnapFlag(QOR3DAppIsHeaderChecked(kHeaderNames[2]) ? 1 : 0); break;
    // There is no stored flag to set for this header, so the property is just reported as
    // modified.
    case 3: QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ControlPointSnapCheckState"); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// View buttons

void QOR3DAppVNavBarWidget::MirrorButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args || NameOf(sender) != "MirrorToggle") return;
  // Cycles 0, 1, 2 and back to 0. The unsigned cast turns a negative value into a large one, so a
  // single comparison rejects both ends; an out-of-range type is kept, while the icon and event
  // still follow.
  if (static_cast<unsigned>(_mirrorType) <= 2)
    _mirrorType = static_cast<QOR3DAppMirrorType>((static_cast<int>(_mirrorType) + 1) % 3);
  UpdateMirrorIcon(_backgroundIsLight, _mirrorType);
  Raise(MirrorButtonClickedEvt());
}

void QOR3DAppVNavBarWidget::PerspectiveButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args || NameOf(sender) != "PerspectiveToggle") return;
  // Any mode other than 0 returns to 0. The member and icon are updated before the event is
  // raised, so a subscriber that reads the widget finds the new mode.
  _projectionMode = _projectionMode == 0 ? 1 : 0;
  UpdatePerspectiveIcon(_backgroundIsLight, _projectionMode == 0);
  Raise(PerspectiveButtonClickedEvt());
}

void QOR3DAppVNavBarWidget::PlaneToViewButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs*) {
  if (!sender || NameOf(sender) != "PlaneToView") return;
  Raise(PlaneToViewButtonClickedEvt());
}

void QOR3DAppVNavBarWidget::ViewToPlaneButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs*) {
  if (!sender || NameOf(sender) != "ViewToPlane") return;
  Raise(ViewToPlaneButtonClickedEvt());
}

// Unlike its neighbours it does not check the sender's name, so any element wired to it asks for a
// reframe.
void QOR3DAppVNavBarWidget::ReframeButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args) return;
  Raise(ReframeButtonClickedEvt());
}

void QOR3DAppVNavBarWidget::ZDepthBufferButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args || NameOf(sender) != "ZDepthBufferToggle") return;
  _zDepthBufferStatus = !_zDepthBufferStatus;
  UpdateZDepthBufferIcon(_backgroundIsLight, _zDepthBufferStatus);
  Raise(ZDepthBufferButtonClickedEvt());
}

void QOR3DAppVNavBarWidget::StretchViewButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args) return;
  // The template knows its elements by name; an element outside it answers its command name.
  const QORString name = NameOf(sender);
  // States 1 and 3 share one icon, 2 and 4 the other. The toggle crosses between the pairs and
  // lands on 1 or 2: from 3 it goes to 2, from 4 to 1. The two define commands set 3 or 4
  // directly. An unknown name keeps the state but still refreshes the icon and raises the event.
  int s = _StretchViewActionState;
  if (name == "StretchViewToggle") {
    if (s == 1 || s == 3)
      s = 2;
    else if (s == 2 || s == 4)
      s = 1;
  } else if (name == "EqualDefine") {
    s = 3;
  } else if (name == "DiffDefine") {
    s = 4;
  }
  SetStretchViewActionState(s);
  UpdateStretchViewIcon(_backgroundIsLight, _StretchViewActionState == 2 || _StretchViewActionState == 4);
  Raise(StretchViewButtonClickedEvt());
}

// ---------------------------------------------------------------------------------------------
// Shading menu

void QOR3DAppVNavBarWidget::UncheckOtherShadeModes(const QORString& modeName) {
  for (const ShadeRow& row : kShadeRows)
    if (&row != kShadeRows && modeName.Compare(QORString(row.button)) != 0) (this->*row.setState)(0);
  if (modeName.Compare(QORString("CustomViewMode")) != 0) SetCustomViewModeChkState(0);
}

// Switching shading off marks wireframe as active, with its icon, so that the bar still shows one
// display style. Switching it on leaves the wire state alone. Command headers are not changed
// here; callers have dealt with them.
void QOR3DAppVNavBarWidget::ApplyShadeSwitch(const bool& on) {
  if (on) {
    SetShadeChkState(1);
    return;
  }
  SetWireIcon("I_KUV_Wireframe_On");
  _wireActivity = true;
  SetShadeChkState(0);
}

void QOR3DAppVNavBarWidget::ShadeButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs*) {
  QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(sender);
  if (!button) return;
  const QORString name = NameOf(sender);
  if (name == "CustomViewMode") {
    QORViewer* viewer = _viewer.Peek();
    // Applied when the button becomes checked; unchecking it changes nothing in the viewer.
    if (!button->GetCheckState() || !viewer) return;
    // Held: a subscriber to the change of mode may let go of the viewer, and with it of this one.
    QORSmartPtr<QORVizViewer> viz(viewer->GetVizViewer());
    if (!viz) return;
    VisViewModeServices::ApplyCustomViewMode(viz);
    viz->Draw();
    return;
  }
  if (name == "ViewMode") {
    StartHeader("VisViewModePanelHdr");
    return;
  }
  // The switch leaves the chosen mode alone, whereas picking a mode clears the others first.
  if (name != "Shade") UncheckOtherShadeModes(name);
  UpdateShadeIcon(name);
  for (const ShadeRow& row : kShadeRows) {
    if (name != row.button) continue;
    QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(row.header, 1);
    if (!header) return;
    const bool checked = button->GetCheckState() != 0;
    if (checked) {
      header->SetCmdState(3);
    } else {
      header->SetCmdState(0);
      // The modes behave like radio buttons: pressing the checked one again sets its header to 0
      // but puts the button back to checked. "Shade" is exempt, as it can really be turned off.
      if (name != "Shade") button->SetCheckState(1);
    }
    if (name == "Shade") ApplyShadeSwitch(checked);
    return;
  }
}

void QOR3DAppVNavBarWidget::ShadeHeaderCheckedCB(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*,
                                                 void*, QORCallback) {
  const int index = HeaderIndex(publisher, 11, 21);
  if (index < 0) return;
  // Header 11 maps to row 0 and header 13 to row 2, "ShadeMaterial". The range passed to
  // HeaderIndex keeps the subtraction inside the table.
  const ShadeRow& row = kShadeRows[index - 11];
  const bool checked = QOR3DAppIsHeaderChecked(row.header);
  // The switch goes through ApplyShadeSwitch because turning it off also alters the wire state; a
  // mode needs just its own check state.
  if (index == 11)
    ApplyShadeSwitch(checked);
  else
    (this->*row.setState)(checked ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Wireframe menu

void QOR3DAppVNavBarWidget::ApplyTrianglesRule() {
  QORCommandHeader* triangles = QORCommandHeader::GetHeaderFromList("DisplayTrianglesHeader", 1);
  if (triangles && triangles->GetCmdState() == 3) {
    UncheckOtherShadeModes("ShadeDefault");
    UpdateShadeIcon("ShadeDefault");
    SetShadeDefaultChkState(1);
    SetShadeChkState(_wireActivity ? 0 : 1);
  } else if (triangles && triangles->GetCmdState() == 0 && !_wireActivity) {
    SetShadeChkState(1);
  }
}

// Applies the triangles-on half of ApplyTrianglesRule and does nothing when triangles are off. The
// argument is not used.
void QOR3DAppVNavBarWidget::ReconcileShadeWithTriangles(int) {
  if (!QOR3DAppIsHeaderChecked("DisplayTrianglesHeader")) return;
  UncheckOtherShadeModes("ShadeDefault");
  UpdateShadeIcon("ShadeDefault");
  SetShadeDefaultChkState(1);
  SetShadeChkState(_wireActivity ? 0 : 1);
}

void QOR3DAppVNavBarWidget::WireframeButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs*) {
  QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(sender);
  if (!button) return;
  const QORString name = NameOf(sender);
  if (name == "Wire") {
    if (QORCommandHeader* header = QORCommandHeader::GetHeaderFromList("WireActivityHeader", 1)) {
      // Toggled from the header's state, while the rows below follow the button's check state. The
      // member, icon and check state are set before ApplyTrianglesRule, which depends on the
      // member.
      if (header->GetCmdState() != 0) {
        header->SetCmdState(0);
        _wireActivity = false;
        SetWireIcon("I_KUV_Wireframe_Off");
        SetWireframeChkState(0);
      } else {
        header->SetCmdState(3);
        _wireActivity = true;
        SetWireIcon("I_KUV_Wireframe_On");
        SetWireframeChkState(1);
      }
      ApplyTrianglesRule();
    }
    return;
  }
  SetCustomViewModeChkState(0);
  for (const ShadeRow& row : kWireRows) {
    if (name != row.button) continue;
    QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(row.header, 1);
    if (!header) return;
    const bool checked = button->GetCheckState() != 0;
    header->SetCmdState(checked ? 3 : 0);
    // While wireframe is active, checking triangles unchecks "Shade" and unchecking them checks
    // it. With wireframe inactive the shading menu is left as it is.
    if (name == "Triangles" && _wireActivity) {
      UncheckOtherShadeModes("ShadeDefault");
      UpdateShadeIcon("ShadeDefault");
      SetShadeDefaultChkState(1);
      SetShadeChkState(checked ? 0 : 1);
    }
    return;
  }
}

void QOR3DAppVNavBarWidget::WireHeaderCheckedCB(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*,
                                                void*, QORCallback) {
  int index = HeaderIndex(publisher, 4, 10);
  // Header 27, for colour roles, lies outside the contiguous wire range 4 to 10, so it is matched
  // separately.
  if (index < 0 && _headers[27] && _headers[27] == publisher) index = 27;
  if (index < 0) return;
  const bool checked = QOR3DAppIsHeaderChecked(kHeaderNames[index]);
  const int state = checked ? 1 : 0;
  const bool colorRoles = QORIsEnvSet("PWT_COLOR_ROLE");
  // Header 4 is the activity switch and also changes _wireActivity and the icon; headers 5 to 10
  // each set one check state.
  if (index == 4) {
    _wireActivity = checked;
    SetWireIcon(checked ? "I_KUV_Wireframe_On" : "I_KUV_Wireframe_Off");
    SetWireframeChkState(checked ? 1 : 0);
    ApplyTrianglesRule();
  } else if (index >= 5 && index <= 10) {
    switch (index) {
      case 5: SetWireframeChkState(state); break;
      case 6: SetIsolinesChkState(state); break;
      case 7: SetSilhouettesChkState(state); break;
      case 8: SetTrianglesChkState(state); break;
      case 9: SetCurveColorChkState(state); break;
      default: SetSurfaceColorChkState(state); break;
    }
    // With PWT_COLOR_ROLE set, colour roles exclude the curve and surface colours (9 and 10):
    // checking either side clears the other, while unchecking clears nothing. Without the
    // variable, header 27 is ignored.
    if (index >= 9 && colorRoles && checked) SetColorRolesChkState(0);
  } else if (index == 27 && colorRoles) {
    SetColorRolesChkState(checked ? 1 : 0);
    if (checked) {
      SetCurveColorChkState(0);
      SetSurfaceColorChkState(0);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Visibility menu

void QOR3DAppVNavBarWidget::VisibilityButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs*) {
  if (!QORSysDynamicCast<QORVidCtlButton>(sender)) return;
  const QORString name = NameOf(sender);
  for (const VisibilityRow& row : kVisibilityRows) {
    if (name != row.kind) continue;
    QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(row.header, 1);
    if (!header) return;
    // The old state is read before it is changed, because both the new header state and the icon
    // are derived from it: 0 becomes 3 with the "on" icon, anything else becomes 0 with the "off"
    // icon.
    const bool runs = header->GetCmdState() != 0;
    header->SetCmdState(runs ? 0 : 3);
    UpdateVisibilityIcon(name, runs ? 0 : 1);
    return;
  }
}

void QOR3DAppVNavBarWidget::VisibilityHeaderCheckedCB(QORCallbackEvent, QORCallbackManager* publisher,
                                                      QORNotification*, void*, QORCallback) {
  const int index = HeaderIndex(publisher, 22, 26);
  if (index < 0) return;
  const VisibilityRow& row = kVisibilityRows[index - 22];
  const int checked = QOR3DAppIsHeaderChecked(row.header) ? 1 : 0;
  (this->*row.setState)(checked);
  UpdateVisibilityIcon(row.kind, checked);
}

// ---------------------------------------------------------------------------------------------
// Icons and view state (the choosers' names)

void QOR3DAppVNavBarWidget::UpdateVisibilityIcon(const QORString& kindName, const int& state) {
  for (const VisibilityRow& row : kVisibilityRows) {
    if (kindName != row.kind) continue;
    (this->*row.setIcon)(QORUnicodeString(state == 0 ? row.iconOff : row.iconOn));
    return;
  }
}

// Rebuilds the shading menu from the headers. If several modes are checked, the last in table
// order gives the icon. The final step depends on _wireActivity, which
// SyncWireframeStatesFromHeaders refreshes, so run that one first when both are needed.
void QOR3DAppVNavBarWidget::SyncShadeStatesFromHeaders() {
  for (const ShadeRow& row : kShadeRows) {
    const int state = QOR3DAppIsHeaderChecked(row.header) ? 1 : 0;
    if (state && &row != kShadeRows) UpdateShadeIcon(row.button);
    (this->*row.setState)(state);
  }
  if (_wireActivity) ReconcileShadeWithTriangles(0);
}

void QOR3DAppVNavBarWidget::SyncWireframeStatesFromHeaders() {
  const bool wire = QOR3DAppIsHeaderChecked("WireActivityHeader");
  SetWireIcon(wire ? "I_KUV_Wireframe_On" : "I_KUV_Wireframe_Off");
  // Stored as well as displayed, because the triangles and shading rules read this member instead
  // of asking the header again.
  _wireActivity = wire;
  for (const ShadeRow& row : kWireRows) (this->*row.setState)(QOR3DAppIsHeaderChecked(row.header) ? 1 : 0);
}

// Refreshes the icons alone; the check states of these kinds are set in VisibilityHeaderCheckedCB.
void QOR3DAppVNavBarWidget::SyncVisibilityIconsFromHeaders() {
  for (const VisibilityRow& row : kVisibilityRows)
    UpdateVisibilityIcon(row.kind, QOR3DAppIsHeaderChecked(row.header) ? 1 : 0);
}

void QOR3DAppVNavBarWidget::SyncStepModeFlagFromSettings() {
  SetStepModeFlag(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::StepMode));
}
