// QORRecord: the record and replay facility, consulted before timed or position-dependent steps.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"

// While a session is captured, or a captured session is replayed, components skip their
// delays and animations and use recorded positions, so that a replay gives the same result
// whatever the speed of the machine. The host (or a test) switches the two modes; the
// components only read them.
class QORRecord : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORRecord)

 public:
  // The facility of the process; it exists from the first call to the end of the process.
  static QORRecord* GetMain();

  // Non-zero while capturing, respectively replaying.
  int IsCapture() const { return _capture; }
  int IsReplay() const { return _replay; }
  void SetCapture(int capture) { _capture = capture; }
  void SetReplay(int replay) { _replay = replay; }

 private:
  QORRecord() = default;
  ~QORRecord() override = default;
  int _capture = 0;
  int _replay = 0;
};
