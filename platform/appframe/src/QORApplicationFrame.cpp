// The application frame and its document.
#include "QORApplicationFrame.h"

#include "QORFrmEditor.h"

QORApplicationFrame* QORApplicationFrame::GetFrame() {
  static QORApplicationFrame frame;
  return &frame;
}

QORBaseUnknown* QORApplicationFrame::GetApplicationDocument() const { return QORFrmEditor::GetCurrentEditor(); }
