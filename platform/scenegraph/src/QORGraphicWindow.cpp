// QORGraphicWindow: moving the mouse cursor over a viewer's window.
#include "QORGraphicWindow.h"

#include "QORMouseDevice.h"
#include "QORViewer.h"

HRESULT QORGraphicWindow::SetMousePosition(int x, int y) {
  QORMouseDevice* mouse = _viewer ? _viewer->GetMouseDevice() : nullptr;
  if (!mouse) return E_FAIL;
  return mouse->WarpPointer(QORMathPoint2Df(static_cast<float>(x), static_cast<float>(y)));
}
