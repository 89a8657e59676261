// QORFrmLayout: windows, the current window and its activation event, the current layout.
#include "QORFrmLayout.h"

#include "QORFrmWindow.h"

#include <algorithm>

// Keeps the ordered window list, each window's back pointer and the current window in step. A
// window becomes current only through SetCurrentWindow, which checks the back pointer and
// dispatches the activation event, so adding and removing settle the list and the back pointer
// before calling it.
QOR_IMPLEMENT_CLASS(QORFrmLayout, QORCallbackManager, "QORAppFrame")

namespace {
QORFrmLayout* g_currentLayout = nullptr;
}

QORFrmLayout::QORFrmLayout() = default;

QORFrmLayout::~QORFrmLayout() {
  if (g_currentLayout == this) g_currentLayout = nullptr;
  _current = nullptr;
  // Each window leaves the list and loses its back pointer before this loop's reference goes,
  // since someone else may hold the window longer than the layout lives.
  while (!_windows.empty()) {
    QORSmartPtr<QORFrmWindow> window = _windows.back();
    _windows.pop_back();
    window->_layout = nullptr;
  }
}

QORFrmLayout* QORFrmLayout::GetCurrentLayout() { return g_currentLayout; }

void QORFrmLayout::MakeCurrent() { g_currentLayout = this; }

HRESULT QORFrmLayout::AddWindow(QORFrmWindow* window) {
  if (!window) return E_FAIL;
  if (window->_layout == this) return S_FALSE;
  if (window->_layout) return E_FAIL;
  _windows.emplace_back(window);
  window->_layout = this;
  if (!_current) SetCurrentWindow(window);
  return S_OK;
}

HRESULT QORFrmLayout::RemoveWindow(QORFrmWindow* window) {
  auto it = std::find_if(_windows.begin(), _windows.end(),
                         [window](const QORSmartPtr<QORFrmWindow>& w) { return w.Get() == window; });
  if (!window || it == _windows.end()) return E_FAIL;
  // Held until the layout is consistent again, then let go: the viewer may die with it, and
  // its announcement must find the layout in order.
  QORSmartPtr<QORFrmWindow> leaving = *it;
  _windows.erase(it);
  leaving->_layout = nullptr;
  if (_current == window) {
    // With A, B and C, removing current B makes C current; removing the last window leaves null
    // and dispatches nothing.
    _current = nullptr;
    if (!_windows.empty()) SetCurrentWindow(_windows.back());
  }
  return S_OK;
}

QORFrmWindow* QORFrmLayout::GetWindow(int position) const {
  if (position < 1 || position > GetWindowCount()) return nullptr;
  return _windows[static_cast<size_t>(position - 1)].Get();
}

HRESULT QORFrmLayout::SetCurrentWindow(QORFrmWindow* window) {
  if (!window || window->_layout != this) return E_FAIL;
  if (window == _current) return S_FALSE;
  // Set before the dispatch so that callbacks reading GetCurrentWindow get the new window.
  _current = window;
  DispatchCallbacks(QORFrmWindow::VIEWER_ACTIVATED());
  return S_OK;
}
