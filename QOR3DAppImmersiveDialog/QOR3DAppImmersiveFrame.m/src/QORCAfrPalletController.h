// QORCAfrPalletController: the pallet's component controller: panel icons, the pallet's life while window groups hold children, and the showing of the pallet after a workbench change.
#pragma once

#include "QOR3DAppMainApplicationSubscriber.h"
#include "QORAdapterCAfrComponentController.h"
#include "QORCAfrComponentControllerArg.h"

// Created by the framework through the named creator "QORCAfrPalletController". Until the pallet
// was shown once ("activated") each registered panel subscribes the controller to the end of
// view filling on the current layout; the first end of view filling in a workbench where the
// pallet is wanted shows it. After each end of view filling the controller tells the command
// workshop, at the next turn of the main loop, that the content was recreated, and brings the
// wanted tab forward.
class QORCAfrPalletController : public QORAdapterCAfrComponentController {
  QOR_DECLARE_CLASS(QORCAfrPalletController)

 public:
  QORCAfrPalletController();

  HRESULT ProcessEvent(QORCAfrComponentControllerArg* arg) override;

  void OnWorkbenchChanged(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                          void* data, QORCallback cookie);

  // Always true; false deletes the pallet component.
  int GetHasChildFlag() const { return 1; }
  void SetHasChildFlag(bool hasChild);

 protected:
  ~QORCAfrPalletController() override;

 private:
  void RecreateContent();

  bool _activated;
  int _fillViewsCookie;
  QOR3DAppMainApplicationSubscriber _subscriber;
};
