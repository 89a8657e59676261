// QORIAfrWindowManager: the application frame's manager of its own immersive windows, with the viewer they are drawn in.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORWeakRef.h"

class QORViewer;

// The frame draws its immersive windows (palettes, menus, dialogs over the 3D windows) in one
// viewer of its own, which components plug their mouse editors into beside the 3D window's
// viewer. There is one manager per process, made on first use; its viewer is whatever the frame
// gave it (SetViewer), followed weakly: null until then and once that viewer is gone.
class QORIAfrWindowManager : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORIAfrWindowManager)

 public:
  // The manager, borrowed (it lives for the process).
  static QORIAfrWindowManager* GetInstance();

  // The viewer, borrowed; null when none.
  QORViewer* GetViewer() const;
  void SetViewer(QORViewer* viewer);

 protected:
  QORIAfrWindowManager();
  ~QORIAfrWindowManager() override;

 private:
  QORSysWeakRef<QORViewer> _viewer;
};
