// QOR3DAppVidCtlBase: the base of the library's 2D controls, keeper of the time at which the last text edit finished.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORVidCtl.h"

#include <chrono>

// Created by name ("QOR3DAppVidCtlBase") and seen by styles through its meta-class, which adds
// nothing to that of QORVidCtl. Its texts come from the resource file "QOR3DAppVidCtlBase".
//
// Controls that edit text record when an edit finished (_lastEditingFinished), so that mouse
// interactions that follow a text edit too closely can be ignored elsewhere (the robots' remote
// manipulation). While a session is recorded or replayed that time would differ from run to
// run: each read then hands out the time stored since the previous read, or the epoch.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppVidCtlBase : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppVidCtlBase)

 public:
  typedef std::chrono::time_point<std::chrono::steady_clock, std::chrono::nanoseconds> TimePoint;

  explicit QOR3DAppVidCtlBase(QORCommand* father = nullptr, QORString name = QORString(""));

  void SetDefaultsSuffix(const QORString& suffix) { _defaultsSuffix = suffix; }
  const QORString& GetDefaultsSuffix() const { return _defaultsSuffix; }

  // "QOR3DAppVidCtlBase" at level 0 or less, the widget base's answer for level - 1 above.
  QORString GetResourceFilename(int level) const override;

  // The time the last text edit finished; the epoch when none did. While capturing or replaying
  // the stored time goes back to the epoch once read.
  static TimePoint GetLastEditingFinishedTime();

 protected:
  ~QOR3DAppVidCtlBase() override;

  // Written by the controls that edit text, when an edit finishes.
  static TimePoint _lastEditingFinished;

 private:
  QORString _defaultsSuffix{""};
};
