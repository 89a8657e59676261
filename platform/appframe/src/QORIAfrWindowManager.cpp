// The frame's window manager: the one instance and the viewer of the frame's own windows.
#include "QORIAfrWindowManager.h"

#include "QORViewer.h"

QOR_IMPLEMENT_CLASS(QORIAfrWindowManager, QORBaseUnknown, "QORAppFrame")

QORIAfrWindowManager::QORIAfrWindowManager() = default;
QORIAfrWindowManager::~QORIAfrWindowManager() = default;

QORIAfrWindowManager* QORIAfrWindowManager::GetInstance() {
  // Never released: the manager outlives every component that asks for it.
  static QORIAfrWindowManager* const instance = new QORIAfrWindowManager();
  return instance;
}

QORViewer* QORIAfrWindowManager::GetViewer() const { return _viewer.Peek(); }

void QORIAfrWindowManager::SetViewer(QORViewer* viewer) { _viewer.Set(viewer); }
