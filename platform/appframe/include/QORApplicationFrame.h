// QORApplicationFrame: the application's frame as a whole, and the document it shows.
#pragma once

#include "QORBaseUnknown.h"

// One frame per process. Its application document is what the frame's current editor edits:
// the current editor itself in this headless frame (null without one), borrowed.
class QORApplicationFrame {
 public:
  static QORApplicationFrame* GetFrame();
  QORBaseUnknown* GetApplicationDocument() const;

 private:
  QORApplicationFrame() = default;
};
