// QORDevice: an input device of a viewer (its mouse or its keyboard), on which the device's events are published.
#pragma once

#include "QORCallbackManager.h"
#include "QORObjectMacros.h"

class QORViewer;

// A device belongs to its viewer, which makes it and forgets it as it dies; a device kept alive
// past its viewer has no viewer.
//
// The right-button manipulation flag tells whether the right button may drive manipulations
// of the scene (yes, the default) or is kept for the application's contextual menu; the
// mouse-device editors that let right-button interactions through ask it on the device of the
// press or release.
class QORDevice : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORDevice)

 public:
  QORDevice();

  QORViewer* GetViewer() const { return _viewer; }

  bool GetRightButtonManipulationFlag() const { return _rightButtonManipulation; }
  void SetRightButtonManipulationFlag(bool flag) { _rightButtonManipulation = flag; }

 protected:
  ~QORDevice() override;

 private:
  friend class QORViewer;
  void SetViewer(QORViewer* viewer) { _viewer = viewer; }

  QORViewer* _viewer = nullptr;
  bool _rightButtonManipulation = true;
};
