// QORV3DTopWidget: a 3D widget that can be attached to a viewpoint, the root of what a viewer's scene shows.
#pragma once

#include "QORV3DLayPresenter.h"

class QORV3DViewerEditor;

// A top widget attached to a viewpoint (SetViewpoint) is drawn in it with everything below it;
// the widget holds one reference on the viewpoint while attached. Widgets below it find the
// viewpoint through GetViewpoint. Each attachment to a viewpoint is counted, so that one sees
// a widget re-attached (a control that changed its template detaches and attaches again).
// While attached to a viewpoint of a viewer, the widget shares the toolkit's editor of that
// viewer (QORV3DViewerEditor), through which its handles receive the mouse.
class QORV3DTopWidget : public QORV3DLayPresenter {
  QOR_DECLARE_CLASS(QORV3DTopWidget)

 public:
  explicit QORV3DTopWidget(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // Null detaches. Setting the viewpoint it has does nothing.
  virtual void SetViewpoint(QORViewpoint* viewpoint);
  // Its own viewpoint when attached, else that of the widgets above it. Final: the pick reads
  // it as such from GetOwnViewpoint and its father's viewpoint, without climbing.
  QORViewpoint* GetViewpoint() const final;
  // The viewpoint it is attached to itself, null when it is not.
  QORViewpoint* GetOwnViewpoint() const { return _viewpoint.Get(); }
  int GetAttachCount() const { return _attachCount; }

 protected:
  ~QORV3DTopWidget() override;

 private:
  QORSmartPtr<QORViewpoint> _viewpoint;
  QORSmartPtr<QORV3DViewerEditor> _editor;
  int _attachCount = 0;
};
