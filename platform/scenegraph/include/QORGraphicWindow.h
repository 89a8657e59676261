// QORGraphicWindow: a viewer's support that is a window on the screen, over which the platform can move the mouse cursor.
#pragma once

#include "QORSupport.h"

class QORViewer;

// Every viewer of this platform draws into a window, so its support is one. Moving the cursor
// moves the pointer of the viewer's mouse device (QORMouseDevice::WarpPointer): the user's next
// moves start from the new position.
class QORGraphicWindow : public QORSupport {
 public:
  // The viewer holds the window as a member; the window never outlives it.
  explicit QORGraphicWindow(QORViewer* viewer) : _viewer(viewer) {}
  QORGraphicWindow(const QORGraphicWindow&) = delete;
  QORGraphicWindow& operator=(const QORGraphicWindow&) = delete;

  // Moves the cursor to (x, y) in support units from the upper-left corner. E_FAIL when the
  // viewer has no mouse device.
  HRESULT SetMousePosition(int x, int y);

 private:
  QORViewer* _viewer;
};
