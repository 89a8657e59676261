// QORFrmLayout: the arrangement of the application's windows, one of them current.
#pragma once

#include "QORCallbackManager.h"
#include "QORObjectMacros.h"
#include "QORTypes.h"
#include "QORVar.h"

#include <vector>

class QORFrmWindow;

// The layout holds a reference on each of its windows, in the order they were added. It is the
// callback manager on which QORFrmWindow::VIEWER_ACTIVATED is dispatched each time another
// window (never null) becomes current: by SetCurrentWindow, by adding the first window, or when
// the current window leaves and the most recently added remaining window takes its place.
//
// One layout is current at a time (MakeCurrent). A dying layout stops being current first, then
// lets its windows go, the most recent first, so that each viewer is destroyed (and announces
// it) while the layout's other windows still stand.
class QORFrmLayout : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORFrmLayout)

 public:
  QORFrmLayout();

  // The current layout, without a reference added; null when none.
  static QORFrmLayout* GetCurrentLayout();
  void MakeCurrent();

  QORCallbackManager* GetCallbackManager() { return this; }

  // S_OK when added (the first window becomes current); S_FALSE when it is here already; E_FAIL
  // for null or a window of another layout.
  HRESULT AddWindow(QORFrmWindow* window);
  // E_FAIL when the window is not here.
  HRESULT RemoveWindow(QORFrmWindow* window);
  int GetWindowCount() const { return static_cast<int>(_windows.size()); }
  // The window at position 1 to GetWindowCount(), without a reference added; null elsewhere.
  QORFrmWindow* GetWindow(int position) const;

  // The current window, without a reference added; null when the layout has none.
  QORFrmWindow* GetCurrentWindow() const { return _current; }
  // E_FAIL for a window that is not here; S_FALSE when it is current already.
  HRESULT SetCurrentWindow(QORFrmWindow* window);

 protected:
  ~QORFrmLayout() override;

 private:
  std::vector<QORSmartPtr<QORFrmWindow>> _windows;
  QORFrmWindow* _current = nullptr;
};
