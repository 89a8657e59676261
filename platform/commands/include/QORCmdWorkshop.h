// QORCmdWorkshop: the application's command workshop, on whose callbacks components publish application-wide notifications.
#pragma once

#include "QORCallbackManager.h"
#include "QORObjectMacros.h"

// One global workshop per process, made on first use. Subscribers follow a kind of notification
// published on it with AddCallback(subscriber, QORCmdWorkshop::GetGlobal(), "<notification
// class>", ...). The frame dispatches END_OF_FILLVIEWS (no notification) on the current
// layout's callback manager once it has filled its views for a new workbench.
class QORCmdWorkshop : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORCmdWorkshop)

 public:
  static const QORCallbackEvent END_OF_FILLVIEWS;

  // Borrowed; lives for the whole process.
  static QORCmdWorkshop* GetGlobal();

 protected:
  QORCmdWorkshop();
  ~QORCmdWorkshop() override;
};
