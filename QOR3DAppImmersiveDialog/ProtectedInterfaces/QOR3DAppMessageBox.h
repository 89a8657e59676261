// QOR3DAppMessageBox: a modal information, warning or error box shown over the current window.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORString.h"
#include "QORWeakRef.h"

class QORVidFraMessageBox;

// The box is shown by the constructor (nothing is shown without a current window) with the
// title of its type from the message catalogue "QOR3DAppMessageBox" and a single acknowledging
// button; it closes itself when answered and belongs to its window, so the destructor only
// forgets it. The constructor returns no answer.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppMessageBox {
 public:
  enum MessageBoxType : int { Error = 0, Warning = 1, Information = 2 };

  // detailedText: null for none.
  QOR3DAppMessageBox(const QORUnicodeString& text, const MessageBoxType& type, const QORString& name,
                     const QORUnicodeString* detailedText);
  virtual ~QOR3DAppMessageBox();
  QOR3DAppMessageBox(const QOR3DAppMessageBox&) = delete;
  QOR3DAppMessageBox& operator=(const QOR3DAppMessageBox&) = delete;

  // The platform box, borrowed; null when nothing could be shown, and once the box has closed
  // (it is followed weakly, so that a closed box is never reached).
  QORVidFraMessageBox* GetInternalMessageBox() const;

 private:
  QORBaseUnknown_WR _messageBox;
};
