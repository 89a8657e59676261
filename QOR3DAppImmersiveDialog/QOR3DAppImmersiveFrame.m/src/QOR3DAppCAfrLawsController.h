// QOR3DAppCAfrLawsController: the laws component's controller: it makes the laws widget, relays its notifications to the command workshop and answers the law events.
#pragma once

#include "QORAdapterCAfrComponentController.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORWeakRef.h"

class QOR3DAppLawsWidget;

class QOR3DAppCAfrLawsController : public QORAdapterCAfrComponentController {
  QOR_DECLARE_CLASS(QOR3DAppCAfrLawsController)

 public:
  QOR3DAppCAfrLawsController();

  // The named creator's body: a controller with its laws widget (the controller also when the
  // widget could not be made).
  static QORBaseUnknown* Create();

  HRESULT ProcessEvent(QORCAfrComponentControllerArg* arg) override;

  void RelayCallback(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification, void* data,
                     QORCallback cookie);

 protected:
  ~QOR3DAppCAfrLawsController() override;

 private:
  QOR3DAppLawsWidget* Widget() const;

  QORSysWeakRef<QOR3DAppLawsWidget>* _pLawsWidgetRef;
  int _lawsCookie;
  int _beginCookie;
  int _endCookie;
};
