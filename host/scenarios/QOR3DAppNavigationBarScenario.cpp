// Demo scenario: a client command puts the navigation bar on the viewer, the user presses its
// display-mode and view buttons and picks a saved camera from its list, and the client prints
// the notifications it receives.
#include "QOR3DAppCameraListSubWidget.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppVNavBar.h"
#include "QOR3DAppVNavBarCameraActionNotif.h"
#include "QOR3DAppVNavBarPlaneViewNotif.h"
#include "QOR3DAppVNavBarStretchViewActionNotif.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavBarZoomToScaleLockStateChangedNotif.h"
#include "QOR3DAppVNavBarZoomToScaleValidateNotif.h"
#include "QOR3DViewer.h"
#include "QORCommand.h"
#include "QORCommandHeader.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLineEditor.h"

#include <ostream>

namespace {
// The client: prints what the bar sends it.
class Client : public QORCommand {
 public:
  explicit Client(std::ostream& out) : _out(out) {}
  void Subscribe(QOR3DAppVNavBar* bar) {
    for (const char* name : {QOR3DAppVNavBar::CameraAction(), QOR3DAppVNavBar::PlaneViewAction(),
                             QOR3DAppVNavBar::StretchViewAction(), QOR3DAppVNavBar::ZoomToScaleLockPressed(),
                             QOR3DAppVNavBar::ZoomToScaleValidate()})
      AddCallback(bar, name, &Client::OnEvent);
  }
  void OnEvent(QORCallbackEvent event, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    _out << "  client received " << event;
    if (auto* camera = QORSysDynamicCast<QOR3DAppVNavBarCameraActionNotif>(n))
      _out << ": action " << camera->GetActionType() << ", camera \"" << camera->GetCameraName().ConvertToChar()
           << "\", index " << camera->GetCameraListIndex();
    else if (auto* plane = QORSysDynamicCast<QOR3DAppVNavBarPlaneViewNotif>(n))
      _out << ": type " << plane->GetActionType();
    else if (auto* stretch = QORSysDynamicCast<QOR3DAppVNavBarStretchViewActionNotif>(n))
      _out << ": state " << stretch->GetActionState();
    else if (auto* lock = QORSysDynamicCast<QOR3DAppVNavBarZoomToScaleLockStateChangedNotif>(n))
      _out << ": locked " << (lock->GetLockState() ? "yes" : "no");
    else if (auto* zoom = QORSysDynamicCast<QOR3DAppVNavBarZoomToScaleValidateNotif>(n))
      _out << ": ratio " << zoom->GetZoomToScaleRatio() << " from \"" << zoom->GetZoomToScaleText().ConvertToChar()
           << "\"";
    _out << "\n";
  }

 private:
  std::ostream& _out;
};

void Play(QORHeadlessSession& session, std::ostream& out) {
  if (FAILED(session.LoadLibrary("QOR3DAppImmersiveDialog"))) {
    out << "FAILED: the library could not be loaded\n";
    return;
  }
  QOR3DViewer* viewer = session.CreateViewer(1000.0f, 800.0f);
  QORCommandHeader* shade = new QORCommandHeader("ShadeActivityHeader", "", QORListValQORString(),
                                                 QORCommandHeader::ChecksState);
  QORCommandHeader* wire = new QORCommandHeader("WireActivityHeader", "", QORListValQORString(),
                                                QORCommandHeader::ChecksState);
  shade->SetCmdState(3);

  Client* client = new Client(out);
  QORListValQORUnicodeString cameras;
  cameras.Append(QORUnicodeString("Front detail"));
  cameras.Append(QORUnicodeString("Wheel"));
  QOR3DAppVNavBar* bar = new QOR3DAppVNavBar(viewer, true, cameras);
  client->Subscribe(bar);
  auto* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(bar->GetWidget());
  if (!widget) {
    out << "FAILED: no navigation-bar widget\n";
    return;
  }
  auto button = [&](const char* name) { return QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject(name)); };
  out << "navigation bar attached; shading " << widget->GetShadeChkState() << ", wire icon "
      << widget->GetWireIcon().ConvertToChar() << ", zoom-to-scale " << widget->GetZoomToScaleLineEditorText().ConvertToChar()
      << "\n";
  QOR3DAppDemoHand(session).Picture("bar-attached");

  // The bar's sheet lays none of its buttons out (each has no size, at the viewer's corner), so the mouse reaches
  // none of them at a pixel: each click goes to its button.
  out << "display mode: the user switches the wireframe on\n";
  if (QORVidCtlButton* b = button("Wire")) b->PerformClick();
  out << "  WireActivityHeader state " << wire->GetCmdState() << ", wire icon " << widget->GetWireIcon().ConvertToChar()
      << "\n";
  out << "display mode: the user switches the shading off\n";
  if (QORVidCtlButton* b = button("Shade")) {
    b->SetCheckState(1);
    b->PerformClick();
  }
  out << "  ShadeActivityHeader state " << shade->GetCmdState() << ", ShadeChkState " << widget->GetShadeChkState() << "\n";

  out << "view buttons:\n";
  for (const char* name : {"PlaneToView", "ViewToPlane", "StretchViewToggle", "ZoomToScaleLockButton"}) {
    out << " press " << name << "\n";
    if (QORVidCtlButton* b = button(name)) b->PerformClick();
  }
  // Typing into a field is not a gesture of the session's keyboard yet: the text goes to the field itself.
  out << " type 1:20 in the zoom-to-scale field\n";
  if (auto* editor = QORSysDynamicCast<QORVidCtlLineEditor>(widget->TryRetrieveSypNamedObject("ZoomToScaleLineEditor"))) {
    editor->PerformTextEntry("1:20");
    editor->PerformEditingFinished();
  }

  out << "cameras: the user picks \"Wheel\" from the list\n";
  auto* list = QORSysDynamicCast<QOR3DAppCameraListSubWidget>(widget->GetCameraList());
  // The mouse selects no row of an items view (it reaches buttons and row rectangles only): the row is clicked in
  // the list itself.
  if (list && list->GetItemsView()) {
    list->GetItemsView()->PerformClickRow(8);
    out << "  (nothing yet: a double-click may still follow)\n";
    session.AdvanceTime(100);
    QOR3DAppDemoHand(session).Picture("camera-list-open");
  }
  out << "cameras: the user saves the current view\n";
  if (QORVidCtlButton* b = button("SaveCamera")) b->PerformClick();
  if (list && list->GetItemsView())
    if (auto* name = QORSysDynamicCast<QORVidCtlLineEditor>(list->GetItemsView()->FindRowElement(9, "CameraNameEditor"))) {
      name->PerformTextEntry("Overview");
      name->PerformReturnPressed();
    }

  bar->RequestDelayedDestruction();
  session.EndTransaction();
  client->Release();
  shade->Release();
  wire->Release();
  out << "navigation bar closed\n";
}

const bool registered = QORHeadlessScenarios::Register(
    "navigation-bar", "presses the navigation bar's buttons and picks a saved camera", &Play);
}  // namespace
