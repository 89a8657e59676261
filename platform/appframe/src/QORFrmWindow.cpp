// QORFrmWindow: a window and its viewer.
#include "QORFrmWindow.h"

#include "QORViewer.h"

// Ties a viewer and a name together for a layout, which sets and clears the window's back pointer
// itself.
QOR_IMPLEMENT_CLASS(QORFrmWindow, QORBaseUnknown, "QORAppFrame")

QORCallbackEvent QORFrmWindow::VIEWER_ACTIVATED() { return "QORFrmWindow_VIEWER_ACTIVATED"; }

QORFrmWindow::QORFrmWindow(QORViewer* viewer, const QORString& name) : _viewer(viewer), _name(name) {}

QORFrmWindow::~QORFrmWindow() = default;
