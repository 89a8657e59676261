// QORVidGP: the base of the graphic primitives of templates, and the pointer events routed to them.
#pragma once

#include "QORVidWidget.h"

// The pointer events a primitive receives when whoever tracks the mouse hands them over (a
// control that does its own tracking): Entry, MoveOver and Leave while hovering, Press and
// ReleaseEvt for a press and release on it. All bubble and carry QORSYPEventArgs (or a class
// derived from it), so the control that owns the primitive in its template handles them.
class QORVidGP : public QORVidWidget {
  QOR_DECLARE_CLASS(QORVidGP)

 public:
  explicit QORVidGP(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* Entry();
  static QORSYPEvent* Leave();
  static QORSYPEvent* MoveOver();
  static QORSYPEvent* Press();
  static QORSYPEvent* ReleaseEvt();

 protected:
  ~QORVidGP() override;
};
