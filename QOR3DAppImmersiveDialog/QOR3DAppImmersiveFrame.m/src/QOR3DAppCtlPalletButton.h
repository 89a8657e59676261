// QOR3DAppCtlPalletButton: a pallet button carrying the "Weight" by which the group content places it.
#pragma once

#include "QORVidCtlButton.h"

class QOR3DAppCtlPalletButton : public QORVidCtlButton {
  QOR_DECLARE_CLASS(QOR3DAppCtlPalletButton)

 public:
  QOR3DAppCtlPalletButton();

  float GetWeight() const { return _weight; }
  void SetWeight(float weight);

 protected:
  ~QOR3DAppCtlPalletButton() override;

 private:
  float _weight;
};
