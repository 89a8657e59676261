// QORMouseDevice: the mouse of a viewer, as far as the headless platform follows it.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"

// A viewer has one mouse device. Without a real pointer, the device records what is asked of
// it: ElectionManipulator, the request to elect again the manipulator under the pointer (after
// the view moved under a still pointer), is counted.
class QORMouseDevice : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORMouseDevice)

 public:
  QORMouseDevice();

  void ElectionManipulator() { ++_electionCount; }
  int GetElectionCount() const { return _electionCount; }

 protected:
  ~QORMouseDevice() override;

 private:
  int _electionCount = 0;
};
