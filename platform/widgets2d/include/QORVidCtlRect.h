// QORVidCtlRect: a plain clickable rectangle that reports the mouse to its tree with notifications.
#pragma once

#include "QORVidWidget.h"

// The user's mouse (PerformDoubleClick, PerformRelease, PerformEntry, PerformLeave, for the host)
// makes the rectangle send QORVidMouseDoubleClickNotification, QORVidMouseReleaseNotification,
// QORVidMouseEntryNotification or QORVidMouseLeaveNotification to its father (and so up its
// tree, where AddAnalyseNotificationCB subscribers with the rectangle as sender hear it); each
// is released at the end of the transaction. Nothing while disabled. The cursor shape is kept
// as given (7: a pointing hand).
class QORVidCtlRect : public QORVidWidget {
  QOR_DECLARE_CLASS(QORVidCtlRect)

 public:
  // flags: 1 makes the rectangle react to the mouse (the only use here), kept as given.
  QORVidCtlRect(QORCommand* father, const QORString& name, int flags);

  int GetFlags() const { return _flags; }
  int GetCursorShape() const { return _cursorShape; }
  void SetCursorShape(int shape) { _cursorShape = shape; }

  // The names under which to subscribe to the rectangle's notifications.
  static const char* GetDoubleClickNotificationName();
  static const char* GetMouseReleaseNotificationName();
  static const char* GetMouseEntryNotificationName();
  static const char* GetMouseLeaveNotificationName();

  // 1 when sent, 0 when disabled.
  int PerformDoubleClick();
  int PerformRelease();
  int PerformEntry();
  int PerformLeave();

 protected:
  ~QORVidCtlRect() override;

 private:
  int Send(QORNotification* notification);
  int _flags;
  int _cursorShape = 0;
};
