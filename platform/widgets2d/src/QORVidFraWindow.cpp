// The frame window: its flags and applicative widget, the user's close, and the record of live windows.
#include "QORVidFraWindow.h"

#include "QORVidKeptList.h"

#include "QORViewer.h"

#include <algorithm>
#include <vector>

// Manages top-level windows: their held widget, their closing, and their docking in the current
// viewer when they are shown without a father widget or viewer. A shared list holds the live
// windows in construction order, which is also the stacking order down the viewer's right side.
// Arranging a window docks it if needed and then places it; DockShownWindows does this for a whole
// viewer, laying out all its docked windows before stacking them.
QOR_IMPLEMENT_CLASS(QORVidFraWindow, QORVidContainer, "QORWidgets2D")

const QORCallbackEvent QORVidFraWindow::QORVID_WINDOW_CLOSE_REQUESTED = "QORVidFraWindow_CloseRequested";

namespace {
std::vector<QORVidFraWindow*>& LiveWindows() {
  static std::vector<QORVidFraWindow*> windows;
  return windows;
}
}  // namespace

QORVidFraWindow::QORVidFraWindow(QORCommand* father, const QORString& name, int style, int style2)
    : QORVidContainer(father, name), _style(style), _style2(style2) {
  // Hidden until its maker has set it up and shows it.
  QORVidWidget::SetVisibleFlag(0);
  LiveWindows().push_back(this);
}

QORVidFraWindow::~QORVidFraWindow() {
  std::vector<QORVidFraWindow*>& windows = LiveWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void QORVidFraWindow::SetApplicativeWidget(QORVidWidget* widget) {
  if (widget == _applicative.Get()) return;
  if (_applicative) RemoveChild(_applicative.Get());
  // Cleared before the new widget is added, so that if AddChild fails the window holds no
  // applicative widget rather than the removed one.
  _applicative = nullptr;
  if (widget && SUCCEEDED(AddChild(widget))) _applicative = widget;
}

void QORVidFraWindow::Close() {
  // Callbacks may release the last outside reference; this one keeps the window alive until the
  // method ends.
  QORSmartPtr<QORVidFraWindow> self(this);
  DispatchCallbacks(QORVID_WINDOW_CLOSE_REQUESTED);
  // A callback may already have requested the destruction, which must not be requested twice.
  if (_autoClose && !IsDelayedDestructionRequested()) RequestDelayedDestruction();
}

void QORVidFraWindow::RequestDelayedDestruction() {
  QORSmartPtr<QORVidFraWindow> self(this);
  // Hidden at once, since the destruction itself comes later and the window would otherwise stay
  // on screen meanwhile.
  SetVisibleFlag(0);
  QORVidContainer::RequestDelayedDestruction();
}

int QORVidFraWindow::GetWindowCount() { return static_cast<int>(LiveWindows().size()); }

QORVidFraWindow* QORVidFraWindow::GetWindow(int index) {
  return index >= 0 && index < GetWindowCount() ? LiveWindows()[index] : nullptr;
}

QORVidFraWindow* QORVidFraWindow::FindWindow(const QORString& name) {
  for (QORVidFraWindow* w : LiveWindows())
    if (w->GetName() == name) return w;
  return nullptr;
}

void QORVidFraWindow::ArrangeChildren() {
  QORVidContainer::ArrangeChildren();
  // Docking comes first because PlaceInDock does nothing for a window without a viewer of its own.
  DockIfShownAlone();
  PlaceInDock();
}

void QORVidFraWindow::DockIfShownAlone() {
  if (!GetVisibleFlag() || GetFatherWidget() || IsDelayedDestructionRequested()) return;
  // A docked window is asked for its own viewer only, so it docks anew once that is gone; an
  // undocked one that has a viewer by whatever means is left alone.
  if (_docked ? GetOwnViewer() != nullptr : GetViewer() != nullptr) return;
  QORViewer* current = QORViewer::GetCurrentViewer();
  if (!current) return;
  _docked = true;
  SetViewer(current);
}

void QORVidFraWindow::PlaceInDock() {
  QORViewer* viewer = GetOwnViewer();
  if (!_docked || !viewer || !GetVisibleFlag()) return;
  const float margin = kDockMargin * GetDensity();
  float top = margin;
  for (QORVidFraWindow* w : LiveWindows()) {
    // Only older windows push this one down. With a margin of 10 and two older docked windows 50
    // and 30 high, top goes from 10 to 70 and then to 110.
    if (w == this) break;
    if (w->IsDocked() && w->GetOwnViewer() == viewer && w->GetVisibleFlag())
      top += w->GetDimension().GetY() + margin;
  }
  float width = 0.0f, height = 0.0f;
  viewer->GetGraphicSize(width, height);
  // The right edge stays one margin away from the viewer's right side, whatever the window's
  // width.
  SetPosition(width - GetDimension().GetX() - margin, top);
}

void QORVidFraWindow::DockShownWindows(QORViewer* viewer) {
  if (!viewer) return;
  // Asked at every pick of the overlay: the copy's room is kept.
  QORVidKeptList<QORSysWeakRef<QORVidFraWindow>> windows;
  // Docking and layout can run code that creates or destroys windows, which would invalidate
  // iteration over the live list. The copy holds weak references, so a window that has ended is
  // skipped.
  for (QORVidFraWindow* w : LiveWindows()) windows->emplace_back(w);
  // DockIfShownAlone docks into the current viewer, so it is of no use when another viewer is
  // being handled.
  if (viewer == QORViewer::GetCurrentViewer())
    for (QORSysWeakRef<QORVidFraWindow>& w : *windows)
      if (QORSmartPtr<QORVidFraWindow> window{w.Peek()}) window->DockIfShownAlone();
  for (QORSysWeakRef<QORVidFraWindow>& w : *windows)
    if (QORSmartPtr<QORVidFraWindow> window{w.Peek()})
      if (window->IsDocked() && window->GetOwnViewer() == viewer) window->UpdateLayout();
  // Stacked once every one has its size, the oldest first.
  for (QORSysWeakRef<QORVidFraWindow>& w : *windows)
    if (QORVidFraWindow* window = w.Peek())
      if (window->GetOwnViewer() == viewer) window->PlaceInDock();
}
