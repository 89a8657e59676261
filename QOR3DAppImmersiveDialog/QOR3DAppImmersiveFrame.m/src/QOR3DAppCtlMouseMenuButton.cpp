// The mouse-menu button: its weight, the clicks and hovers that reach it through its pick zone, and its meta-class builder.
#include "QOR3DAppCtlMouseMenuButton.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidGP.h"

// Turns pick-zone events into button behaviour. The constructor subscribes the button to its own
// press, release, entry, leave and move-over events. A press arms the button, a release while
// armed performs the click, and a leave disarms it; entry, move-over and leave also drive the
// highlight. Weight and highlight are published as properties and announce their changes.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlMouseMenuButton, QORVidCtlButton)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlMouseMenuButton)

namespace {
// The handler method is a template argument, so one function serves all five events. AddHandler is
// given the handler and the creation reference is then released. If no handler can be made, that
// event is left without one.
template <void (QOR3DAppCtlMouseMenuButton::*Member)(QORBaseUnknown*, QORSYPEventArgs*)>
void AddPickZoneHandler(QOR3DAppCtlMouseMenuButton* button, QORSYPEvent* event) {
  QORSYPEventHandler* handler =
      QORSYPWRefMethEventHandler<QOR3DAppCtlMouseMenuButton, QORSYPEventArgs>::CreateHandler(button, Member,
                                                                                             __FILE__, __LINE__);
  if (!handler) return;
  button->AddHandler(event, handler, 0);
  handler->Release();
}
}  // namespace

QOR3DAppCtlMouseMenuButton::QOR3DAppCtlMouseMenuButton(QORCommand* father, const QORString& name)
    : QORVidCtlButton(father, name), _weight(1.0f) {
  AddPickZoneHandler<&QOR3DAppCtlMouseMenuButton::OnPickZonePress>(this, QORVidGP::Press());
  AddPickZoneHandler<&QOR3DAppCtlMouseMenuButton::OnPickZoneRelease>(this, QORVidGP::ReleaseEvt());
  AddPickZoneHandler<&QOR3DAppCtlMouseMenuButton::OnPickZoneEntry>(this, QORVidGP::Entry());
  AddPickZoneHandler<&QOR3DAppCtlMouseMenuButton::OnPickZoneLeave>(this, QORVidGP::Leave());
  AddPickZoneHandler<&QOR3DAppCtlMouseMenuButton::OnPickZoneMoveOver>(this, QORVidGP::MoveOver());
}

QOR3DAppCtlMouseMenuButton::~QOR3DAppCtlMouseMenuButton() = default;

// The group content reads the weight when an item is appended, so it has to be set before then to
// decide the placing.
void QOR3DAppCtlMouseMenuButton::SetWeight(float weight) {
  if (weight == _weight) return;
  _weight = weight;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Weight");
}

// A disabled button does not arm, yet the press is still marked handled.
void QOR3DAppCtlMouseMenuButton::OnPickZonePress(QORBaseUnknown*, QORSYPEventArgs* args) {
  _pressed = GetEnableFlag() != 0;
  if (args) args->SetHandled(true);
}

void QOR3DAppCtlMouseMenuButton::OnPickZoneRelease(QORBaseUnknown*, QORSYPEventArgs* args) {
  if (args) args->SetHandled(true);
  // The armed state is cleared before the click runs, because the click can run code that comes
  // back to this button. A release without an earlier press inside the zone performs no click.
  const bool click = _pressed;
  _pressed = false;
  if (click) PerformClick();
}

// Any non-zero value becomes 1 before the comparison, so passing 5 to a highlighted button
// announces nothing.
void QOR3DAppCtlMouseMenuButton::SetHighlightFlag(int highlight) {
  highlight = highlight ? 1 : 0;
  if (highlight == _highlight) return;
  _highlight = highlight;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "HighlightFlag");
}

void QOR3DAppCtlMouseMenuButton::OnPickZoneEntry(QORBaseUnknown*, QORSYPEventArgs*) {
  ++_entries;
  SetHighlightFlag(1);
}
// Leaving cancels the press: pressing, moving out, coming back and releasing gives no click.
void QOR3DAppCtlMouseMenuButton::OnPickZoneLeave(QORBaseUnknown*, QORSYPEventArgs*) {
  ++_leaves;
  _pressed = false;
  SetHighlightFlag(0);
}
// The menu moves over the slot it still hovers from an earlier gesture without entering it again.
void QOR3DAppCtlMouseMenuButton::OnPickZoneMoveOver(QORBaseUnknown*, QORSYPEventArgs*) {
  // On a button that is already highlighted the call below returns early, so repeated moves
  // announce nothing.
  ++_moves;
  SetHighlightFlag(1);
}

// HighlightFlag is read-only here; the pick-zone handlers change it through SetHighlightFlag.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCtlMouseMenuButton)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppCtlMouseMenuButton, Weight, float)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppCtlMouseMenuButton, HighlightFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCtlMouseMenuButton), "QORVidCtlButton")
