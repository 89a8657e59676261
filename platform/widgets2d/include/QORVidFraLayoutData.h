// QORVidFraLayoutData: how a dialog to be created is placed in its viewer.
#pragma once

#include "QORVar.h"
#include "QORVidLaySideAttachConstraints.h"

class QORVidFraLayoutData {
 public:
  QORVidFraLayoutData() = default;

  // Held; null for none.
  void SetSideAttachConstraints(QORVidLaySideAttachConstraints* constraints) { _sideAttach = constraints; }
  QORVidLaySideAttachConstraints* GetSideAttachConstraints() const { return _sideAttach.Get(); }

 private:
  QORSmartPtr<QORVidLaySideAttachConstraints> _sideAttach;
};
