// The message box: its title from the catalogue, its icon by type, and the platform box configured and shown.
#include "QOR3DAppMessageBox.h"

#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORMsgCatalog.h"
#include "QORVidFraMessageBox.h"

#include <new>

// Builds a modal platform message box in the current layout's window, with title and icon chosen
// by the message type, and shows it at once. Without a current window, or when the box cannot be
// allocated, the constructor returns early and no box is recorded. The destructor only resets the
// link to the box and does not close it.
QOR3DAppMessageBox::QOR3DAppMessageBox(const QORUnicodeString& text, const MessageBoxType& type,
                                       const QORString& name, const QORUnicodeString* detailedText) {
  const char* key = nullptr;
  int icon = 0;
  switch (type) {
    case Error:
      key = "QOR3DAppMessageBoxHeader.Error.Title";
      icon = 4;
      break;
    case Warning:
      key = "QOR3DAppMessageBoxHeader.Warning.Title";
      icon = 3;
      break;
    case Information:
      key = "QOR3DAppMessageBoxHeader.Information.Title";
      icon = 2;
      break;
  }
  QORUnicodeString title("");
  // A type outside the three cases leaves key null, so the title stays empty and the icon 0.
  if (key) title = QORMsgCatalog::BuildMessage("QOR3DAppMessageBox", key, nullptr, 0, QORUnicodeString(""));

  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  if (!window) return;
  // The box lives on its own reference until it is answered.
  QORVidFraMessageBox* box = new (std::nothrow) QORVidFraMessageBox(window, name);
  if (!box) return;
  _messageBox.Set(box);
  box->SetText(text);
  if (detailedText) box->SetDetailedText(*detailedText);
  box->SetActionIcon(icon);
  box->SetTitle(title);
  box->SetAutoCloseFlag(1);
  box->SetStandardButtons(2);
  box->SetCloseButtonFlag(0);
  box->SetDefaultButton(2);
  box->SetModalFlag(1);
  // Shown last, once the text, buttons and modality are in place.
  box->SetVisibleFlag(1);
}

QOR3DAppMessageBox::~QOR3DAppMessageBox() { _messageBox.Reset(); }

QORVidFraMessageBox* QOR3DAppMessageBox::GetInternalMessageBox() const {
  return QORSysDynamicCast<QORVidFraMessageBox>(_messageBox.Peek());
}
