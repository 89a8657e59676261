// QORMouseDeviceEditor: the default mouse-device editor of a viewer, which activates, drags and preactivates the manipulators under the mouse.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORWeakRef.h"

class QORManipulator;
class QORMouseDevice;
class QORNotification;
class QORVizViewer;

// A viewer hands the interactions that no plugged editor takes to its own default editor
// (QORViewer::GetDefaultMouseDeviceEditor); a component that takes interactions itself makes
// one for the viewer it plugs into (CreateQORMouseDeviceEditor) and hands back those it does
// not want. Every editor of a viewer acts on the same mouse device, that of its visualisation
// viewer, through the device states of the manipulators (QORManipulator::DeviceState) and the
// device's current manipulator:
// - ActivateAndBeginManipulate: first (the manipulator under the pointer), when there is one,
//   becomes the device's current manipulator and Active; the previous current one, if another,
//   goes Idle. 1 when something was activated, 0 otherwise.
// - ContinueManipulate: a drag step of the current manipulator; 1 when there is an active one.
// - MoveMoveoverOrPreactivatePointedManip: while nothing is active, first becomes the one
//   preactivated manipulator of the device (Preactivated), the previous one Idle. 1 when first
//   was preactivated.
// - EndPlugedActionPreactivateNewManip: the current manipulator goes Idle and is no longer
//   current; then target, when given, is preactivated as above. Returns 1.
// Each request is counted on the editor and on the mouse device (GetEditorRequestCount), so
// that a test sees what was handed back to the platform. An editor whose visualisation viewer
// is gone only counts its requests.
class QORMouseDeviceEditor : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORMouseDeviceEditor)

 public:
  enum Request {
    ActivateAndBeginManipulateRequest = 0,
    ContinueManipulateRequest,
    MoveMoveoverOrPreactivateRequest,
    EndPlugedActionRequest,
    RequestCount
  };

  // A new editor for vizViewer's mouse device (one reference, the caller's); null for null.
  static QORMouseDeviceEditor* CreateQORMouseDeviceEditor(QORVizViewer* vizViewer);

  int ActivateAndBeginManipulate(QORNotification* notification, void* data, QORManipulator* first,
                                 QORManipulator* second);
  int ContinueManipulate(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int MoveMoveoverOrPreactivatePointedManip(QORNotification* notification, void* data, QORManipulator* first,
                                            QORManipulator* second);
  int EndPlugedActionPreactivateNewManip(QORNotification* notification, void* data, QORManipulator* first,
                                         QORManipulator* target);

  QORVizViewer* GetVizViewer() const;
  int GetRequestCount(Request request) const;

 protected:
  explicit QORMouseDeviceEditor(QORVizViewer* vizViewer);
  ~QORMouseDeviceEditor() override;

 private:
  QORMouseDevice* Count(Request request);

  QORSysWeakRef<QORVizViewer> _vizViewer;
  int _requests[RequestCount] = {};
};
