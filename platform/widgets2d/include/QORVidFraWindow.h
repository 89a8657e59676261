// QORVidFraWindow: a top-level 2D window of the application frame that shows one applicative widget.
#pragma once

#include "QORVidContainer.h"
#include "QORWeakRef.h"

// A window is created with the frame's style arguments (kept as given; the headless frame draws
// nothing), hidden. It lives on its creation reference, which it hands over when it is destroyed:
// RequestDelayedDestruction hides it at once and releases it at the end of the current
// transaction. Whoever keeps a window without owning it keeps its component weak reference,
// which empties when the window dies. SetVisibleFlag (the widget's flag) shows or hides it.
//
// The window holds one reference on its applicative widget, which becomes its child (its father
// is the window from then on); the widget goes when it is replaced or the window dies.
//
// The user's close control (Close) announces QORVID_WINDOW_CLOSE_REQUESTED; a window with the
// auto-close flag then destroys itself, one without it stays for its owner to decide.
//
// The headless frame records what it would show: every live window, in the order of creation
// (GetWindowCount, GetWindow, FindWindow), with its title, flags and visibility.
//
// A top window shown without a viewer of its own (a frame panel, a command's bar) is docked in
// the current viewer's 2D overlay, as a CAD frame docks its panels: the frame gives it that viewer
// (it stays there while it lives, even when another viewer becomes current) and stands it against
// the viewer's right edge, the docked windows shown there stacked from the top in the order of
// their creation, kDockMargin pixels (times the density) from the edges and apart. Each walk of
// the overlay (QORVidGetOverlayTopWidgets) docks what was shown since and stacks the docked
// windows again, so that a window hidden or gone leaves its place to the ones below. A window
// placed in a viewer by its maker (a dialog, a combo's list) is left where it is.
class QORVidFraWindow : public QORVidContainer {
  QOR_DECLARE_CLASS(QORVidFraWindow)

 public:
  static const QORCallbackEvent QORVID_WINDOW_CLOSE_REQUESTED;

  QORVidFraWindow(QORCommand* father, const QORString& name, int style = 0, int style2 = 0);

  int GetStyle() const { return _style; }
  int GetStyle2() const { return _style2; }

  // Flags are 0 or 1 (any non-zero value is 1); all start at 0.
  int GetAutoCloseFlag() const { return _autoClose; }
  void SetAutoCloseFlag(int flag) { _autoClose = flag ? 1 : 0; }
  int GetCompactFlag() const { return _compact; }
  void SetCompactFlag(int flag) { _compact = flag ? 1 : 0; }
  int GetVerticallyCompactFlag() const { return _verticallyCompact; }
  void SetVerticallyCompactFlag(int flag) { _verticallyCompact = flag ? 1 : 0; }
  int GetResizableFlag() const { return _resizable; }
  void SetResizableFlag(int flag) { _resizable = flag ? 1 : 0; }

  const QORUnicodeString& GetTitle() const { return _title; }
  void SetTitle(const QORUnicodeString& title) { _title = title; }

  // Null removes the widget. Borrowed.
  void SetApplicativeWidget(QORVidWidget* widget);
  QORVidWidget* GetApplicativeWidget() const { return _applicative.Get(); }

  // A weak reference to the window, empty once it is destroyed.
  QORSysWeakRef<QORBaseUnknown> GetComponentWeakRef() { return QORSysWeakRef<QORBaseUnknown>(this); }

  // The user closes the window with its own control.
  void Close();

  void RequestDelayedDestruction() override;

  // Live windows, borrowed, oldest first; null outside 0..GetWindowCount()-1.
  static int GetWindowCount();
  static QORVidFraWindow* GetWindow(int index);
  // The oldest live window of that name, or null.
  static QORVidFraWindow* FindWindow(const QORString& name);

  static constexpr float kDockMargin = 8.0f;
  // Whether the frame docked the window in a viewer (see above).
  bool IsDocked() const { return _docked && GetOwnViewer(); }
  // Docks the shown top windows without a viewer in viewer when it is the current one, lays out
  // and stacks the windows docked there. Followed weakly: laying out runs the widgets' own code.
  static void DockShownWindows(QORViewer* viewer);

 protected:
  ~QORVidFraWindow() override;
  void ArrangeChildren() override;

 private:
  // Takes the current viewer when shown at the top without one.
  void DockIfShownAlone();
  // Stands the docked window below the docked windows shown before it in its viewer.
  void PlaceInDock();
  bool _docked = false;
  int _style, _style2;
  int _autoClose = 0, _compact = 0, _verticallyCompact = 0, _resizable = 0;
  QORUnicodeString _title{""};
  QORSmartPtr<QORVidWidget> _applicative;
};
