// QORAdapterCAfrComponentController: the base of component controllers, serving QORICAfrComponentController through a tie.
#pragma once

#include "QORICAfrComponentController.h"

// A controller derives from the adapter and overrides ProcessEvent; the adapter's own entry
// accepts every event and does nothing (S_OK). The platform serves the interface for every
// adapter through a tie over ProcessEvent; a class may register its own tie, which comes first.
class QORAdapterCAfrComponentController : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORAdapterCAfrComponentController)

 public:
  QORAdapterCAfrComponentController();

  virtual HRESULT ProcessEvent(QORCAfrComponentControllerArg* arg);

 protected:
  ~QORAdapterCAfrComponentController() override;
};
