// QORFrmWindow: a window of a layout, showing one viewer.
#pragma once

#include "QORBaseUnknown.h"
#include "QORCallbackManager.h"
#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORVar.h"

class QORFrmLayout;
class QORViewer;

// The window holds a reference on its viewer, which usually dies with the window. Its layout
// (GetLayout) is the one it was added to, until it leaves it.
class QORFrmWindow : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORFrmWindow)

 public:
  // Dispatched on the layout (no notification, no data) when one of its windows becomes the
  // current window, so that the viewer to follow is its viewer from then on.
  static QORCallbackEvent VIEWER_ACTIVATED();

  explicit QORFrmWindow(QORViewer* viewer, const QORString& name = QORString(""));

  QORViewer* GetViewer() const { return _viewer.Get(); }
  const QORString& GetName() const { return _name; }
  QORFrmLayout* GetLayout() const { return _layout; }

 protected:
  ~QORFrmWindow() override;

 private:
  friend class QORFrmLayout;
  QORSmartPtr<QORViewer> _viewer;
  QORString _name;
  QORFrmLayout* _layout = nullptr;
};
