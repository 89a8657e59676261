// The buttons bar: its six announced flags, its three click handlers and its meta-class builder.
#include "QOR3DAppDefaultButtonsBar.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORCleaner.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

#include <new>

// Keeps the visibility and enabled flags of three buttons and turns their clicks into
// notifications. Each setter goes through Store, which announces the change to whatever is bound
// to that property. Each click handler makes its own kind of notification and hands it to one
// helper, which sends it to the father command and arranges its deletion. The meta-class at the
// end publishes the flags and handlers by name for the template and style.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppDefaultButtonsBar, QORVidCtl)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppDefaultButtonsBar)

QOR3DAppDefaultButtonsBar::QOR3DAppDefaultButtonsBar(QORCommand* father, const QORString& name)
    : QORVidCtl(father, name) {
  Init();
}

QOR3DAppDefaultButtonsBar::QOR3DAppDefaultButtonsBar() : QORVidCtl() { Init(); }

QOR3DAppDefaultButtonsBar::~QOR3DAppDefaultButtonsBar() = default;

void QOR3DAppDefaultButtonsBar::Init() {
  // Called by both constructors, so a bar made without a father gets the same template and style.
  SetTemplateName("QOR3DAppDefaultButtonsBar");
  SetCustomStyle("QOR3DAppIndicatorFlag.QORSYPStyle", "QOR3DAppDefaultButtonsBar", "");
}

void QOR3DAppDefaultButtonsBar::Store(unsigned char& member, const unsigned char& value, const char* property) {
  // The value is stored before the announcement, so a listener that reads the property back gets
  // the new one. An equal value is announced as well.
  member = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, property);
}

void QOR3DAppDefaultButtonsBar::SetOkVisibility(const unsigned char& v) { Store(_okVisibility, v, "OkVisibility"); }
void QOR3DAppDefaultButtonsBar::SetPreviewVisibility(const unsigned char& v) {
  Store(_previewVisibility, v, "PreviewVisibility");
}
void QOR3DAppDefaultButtonsBar::SetCancelVisibility(const unsigned char& v) {
  Store(_cancelVisibility, v, "CancelVisibility");
}
void QOR3DAppDefaultButtonsBar::SetOkEnable(const unsigned char& v) { Store(_okEnable, v, "OkEnable"); }
void QOR3DAppDefaultButtonsBar::SetPreviewEnable(const unsigned char& v) { Store(_previewEnable, v, "PreviewEnable"); }
void QOR3DAppDefaultButtonsBar::SetCancelEnable(const unsigned char& v) { Store(_cancelEnable, v, "CancelEnable"); }

void QOR3DAppDefaultButtonsBar::SendToFatherAndDeleteNotif(QORNotification* notification) {
  // Also covers a failed allocation in the click handlers, where the nothrow new gives null: that
  // click then sends nothing.
  if (!notification) return;
  SendNotification(GetFather(), notification);
  // Takes ownership of the notification. It is deleted only at the end of the transaction, so the
  // father can still use it while handling the click.
  QORCleaner::DeleteOnTransactionEnd(notification);
}

void QOR3DAppDefaultButtonsBar::OnClickOk(QORBaseUnknown*, QORSYPEventArgs*) {
  SendToFatherAndDeleteNotif(new (std::nothrow) QOR3DAppDefaultButtonsBarOkNotif());
}

void QOR3DAppDefaultButtonsBar::OnClickPreview(QORBaseUnknown*, QORSYPEventArgs*) {
  SendToFatherAndDeleteNotif(new (std::nothrow) QOR3DAppDefaultButtonsBarPreviewNotif());
}

void QOR3DAppDefaultButtonsBar::OnClickCancel(QORBaseUnknown*, QORSYPEventArgs*) {
  SendToFatherAndDeleteNotif(new (std::nothrow) QOR3DAppDefaultButtonsBarCancelNotif());
}

// The property names here must match the strings the setters pass to Store, or bindings would miss
// the changes.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppDefaultButtonsBar)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppDefaultButtonsBar, OkVisibility)
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppDefaultButtonsBar, PreviewVisibility)
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppDefaultButtonsBar, CancelVisibility)
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppDefaultButtonsBar, OkEnable)
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppDefaultButtonsBar, PreviewEnable)
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppDefaultButtonsBar, CancelEnable)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppDefaultButtonsBar, OnClickOk, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppDefaultButtonsBar, OnClickPreview, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppDefaultButtonsBar, OnClickCancel, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppDefaultButtonsBar), "QORVidCtl")
