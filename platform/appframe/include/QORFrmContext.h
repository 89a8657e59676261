// QORFrmContext: the application frame's context: the current workshop and workbench.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORString.h"

// One context is current at a time (MakeCurrent) and stops being current when it dies. The
// names are those of the workshop and workbench the user works in; empty until set.
class QORFrmContext : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORFrmContext)

 public:
  QORFrmContext();

  // The current context, without a reference added; null when none.
  static QORFrmContext* GetContext();
  void MakeCurrent();

  const QORString& GetWorkbenchName() const { return _workbench; }
  void SetWorkbenchName(const QORString& name) { _workbench = name; }
  const QORString& GetWorkshopName() const { return _workshop; }
  void SetWorkshopName(const QORString& name) { _workshop = name; }

 protected:
  ~QORFrmContext() override;

 private:
  QORString _workbench{""};
  QORString _workshop{""};
};
