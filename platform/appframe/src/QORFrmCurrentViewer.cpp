// The frame's answer to "which viewer is current": the viewer of the current layout's current window.
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORViewer.h"

namespace {
QORViewer* CurrentWindowViewer() {
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}

const bool g_provided = [] {
  QORViewer::SetCurrentViewerProvider(&CurrentWindowViewer);
  return true;
}();
}  // namespace
