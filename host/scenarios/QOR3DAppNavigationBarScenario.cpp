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
// Drives the navigation bar with mouse and keys at pixels and checks where each gesture arrives:
// display-mode buttons on a command header's state, the others on a client subscribed to the bar.
// Play creates the headers and the client first, then the bar, subscribes the client, and only
// then makes gestures. The client's counters add up over the whole run, so a check reads one
// before the gesture and compares afterwards. A failed check prints a line and the run goes on; a
// missing library or widget ends it.
void Expect(std::ostream& out, bool ok, const char* what) {
  if (!ok) out << "FAILED: " << what << "\n";
}

// The client: prints what the bar sends it.
class Client : public QORCommand {
 public:
  explicit Client(std::ostream& out) : _out(out) {}
  // One handler serves all five events, so the handler has to tell them apart by the
  // notification's type. It must be called before the first gesture, since an event sent earlier
  // would not be counted.
  void Subscribe(QOR3DAppVNavBar* bar) {
    for (const char* name : {QOR3DAppVNavBar::CameraAction(), QOR3DAppVNavBar::PlaneViewAction(),
                             QOR3DAppVNavBar::StretchViewAction(), QOR3DAppVNavBar::ZoomToScaleLockPressed(),
                             QOR3DAppVNavBar::ZoomToScaleValidate()})
      AddCallback(bar, name, &Client::OnEvent);
  }
  void OnEvent(QORCallbackEvent event, QORCallbackManager*, QORNotification* n, void*, QORCallback) {
    // Counted before the type is looked at, so a notification of an unlisted type still counts as
    // received.
    ++received;
    // Camera actions and scale validations have counters of their own, so their checks are not
    // disturbed by other events that the same gesture may send.
    if (QORSysDynamicCast<QOR3DAppVNavBarCameraActionNotif>(n)) ++cameraActions;
    if (QORSysDynamicCast<QOR3DAppVNavBarZoomToScaleValidateNotif>(n)) ++zoomValidations;
    _out << "  client received " << event;
    // The first matching type adds its details; a type that matches none prints just the event's
    // name.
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
  int received = 0, cameraActions = 0, zoomValidations = 0;

 private:
  std::ostream& _out;
};

void Play(QORHeadlessSession& session, std::ostream& out) {
  if (FAILED(session.LoadLibrary("QOR3DAppImmersiveDialog"))) {
    out << "FAILED: the library could not be loaded\n";
    return;
  }
  QOR3DViewer* viewer = session.CreateViewer(1000.0f, 800.0f);
  // The bar is not passed the two headers. Play keeps them to read their states, which show what
  // the Shade and Wire buttons did.
  QORCommandHeader* shade = new QORCommandHeader("ShadeActivityHeader", "", QORListValQORString(),
                                                 QORCommandHeader::ChecksState);
  QORCommandHeader* wire = new QORCommandHeader("WireActivityHeader", "", QORListValQORString(),
                                                QORCommandHeader::ChecksState);
  // 3 is the state the checks below treat as switched on. Shading therefore starts on and is
  // switched off, while the wireframe is expected to go the other way.
  shade->SetCmdState(3);

  // Held by its creation reference until the Release at the end, because the bar's callbacks call
  // into it until the bar is gone.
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
  // Looks a button up by name at each use and gives null when there is none or it is of another
  // type; the hand then refuses the click.
  auto button = [&](const char* name) { return QORSysDynamicCast<QORVidCtlButton>(widget->TryRetrieveSypNamedObject(name)); };
  out << "navigation bar attached; shading " << widget->GetShadeChkState() << ", wire icon "
      << widget->GetWireIcon().ConvertToChar() << ", zoom-to-scale " << widget->GetZoomToScaleLineEditorText().ConvertToChar()
      << "\n";
  QOR3DAppDemoHand(session).Picture("bar-attached");

  QOR3DAppDemoHand hand(session);
  // The display modes and the cameras sit in the bar's option panels, each opened by its button.
  const auto open = [&](const char* opener, const char* inside) {
    out << "  the user opens " << opener << "\n";
    // The opener has to be clicked first: the inner button must be reachable once its panel is
    // open, or the click that follows would miss it.
    Expect(out, hand.Click(button(opener)), "an option panel's button took no click at its pixel");
    Expect(out, hand.Reaches(button(inside)), "the option panel opened shows no button under the pointer");
  };
  out << "display mode: the user switches the wireframe on\n";
  open("WireframeMoreOptions", "Wire");
  Expect(out, hand.Click(button("Wire")), "the Wire button took no click at its pixel");
  out << "  WireActivityHeader state " << wire->GetCmdState() << ", wire icon " << widget->GetWireIcon().ConvertToChar()
      << "\n";
  Expect(out, wire->GetCmdState() == 3, "the Wire button did not switch the wireframe on");
  out << "display mode: the user switches the shading off\n";
  open("ShadeMoreOptions", "Shade");
  Expect(out, hand.Click(button("Shade")), "the Shade button took no click at its pixel");
  out << "  ShadeActivityHeader state " << shade->GetCmdState() << ", ShadeChkState " << widget->GetShadeChkState() << "\n";
  Expect(out, shade->GetCmdState() != 3, "the Shade button did not switch the shading off");

  out << "view buttons:\n";
  for (const char* name : {"PlaneToView", "ViewToPlane", "StretchViewToggle", "ZoomToScaleLockButton"}) {
    out << " press " << name << "\n";
    // Read anew for each button, because exactly one notification per press is required: none, or
    // a second one, fails the check.
    const int before = client->received;
    Expect(out, hand.Click(button(name)), "a view button took no click at its pixel");
    Expect(out, client->received == before + 1, "a view button's press did not reach the client");
  }
  out << " type 1:20 in the zoom-to-scale field\n";
  {
    const int before = client->zoomValidations;
    // The final true ends the entry with Tab rather than Return, so this also tests that leaving
    // the field validates the scale.
    Expect(out, hand.TypeInto(QORSysDynamicCast<QORVidWidget>(widget->TryRetrieveSypNamedObject("ZoomToScaleLineEditor")), "1:20", true),
           "the zoom-to-scale field took no click or keys at its pixel");
    Expect(out, client->zoomValidations == before + 1, "the typed scale was not validated to the client");
  }

  out << "cameras: the user picks \"Wheel\" from the list\n";
  open("Camera", "SaveCamera");
  auto* list = QORSysDynamicCast<QOR3DAppCameraListSubWidget>(widget->GetCameraList());
  QORVidCtlAbstractItemsView* rows = list ? list->GetItemsView() : nullptr;
  // The row clicked for "Wheel" has index 8, so the list must hold at least 9 rows. A missing list
  // leaves rows null and takes the same path.
  if (!rows || rows->GetRowCount() < 9) {
    out << "FAILED: the camera list shows no row for \"Wheel\"\n";
  } else {
    const int before = client->cameraActions;
    Expect(out, hand.Click(rows->GetRowWidget(8)), "the camera row took no click at its pixel");
    out << "  (nothing yet: a double-click may still follow)\n";
    // Tested before the clock moves: a single click must not act yet, as a second one could still
    // turn it into a double click.
    Expect(out, client->cameraActions == before, "the row's click acted before a double click could follow");
    // Moves the session's clock on, giving the postponed click time to act before the picture is
    // taken.
    session.AdvanceTime(100);
    QOR3DAppDemoHand(session).Picture("camera-list-open");
  }
  out << "cameras: the user saves the current view\n";
  Expect(out, hand.Click(button("SaveCamera")), "the SaveCamera button took no click at its pixel");
  if (rows) {
    // Read after the SaveCamera click, so whatever that click itself sent is not credited to the
    // name typed next.
    const int before = client->cameraActions;
    // Index 9 is the row after "Wheel" at index 8, where the newly saved camera is expected. The
    // name is ended with Return, the default of TypeInto.
    Expect(out, hand.TypeInto(QORSysDynamicCast<QORVidWidget>(rows->FindRowElement(9, "CameraNameEditor")), "Overview"),
           "the new camera's name field took no click or keys at its pixel");
    // Asks for at least one more camera action, not exactly one, so several notifications for one
    // naming also pass.
    Expect(out, client->cameraActions > before, "the new camera's name did not reach the client");
  }

  // The bar goes first: its destruction is requested and the transaction ended while the client
  // and both headers are still held. Releasing the client earlier could leave the bar calling an
  // object that no longer exists.
  bar->RequestDelayedDestruction();
  session.EndTransaction();
  client->Release();
  shade->Release();
  wire->Release();
  out << "navigation bar closed\n";
}

// Runs at program start and makes Play available by name; the constant exists only to give the
// call a place at namespace scope.
const bool registered = QORHeadlessScenarios::Register(
    "navigation-bar", "presses the navigation bar's buttons and picks a saved camera", &Play);
}  // namespace
