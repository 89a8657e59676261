// QORV3DCtlHandlePlaneTranslation: a handle dragged in a plane, which raises Translate on each step like a line handle.
#pragma once

#include "QORV3DCtlHandleTranslation.h"

// A translation handle whose manipulator parameters name a plane: each drag step's translation
// lies in that plane. It is a translation handle, so that everything bound to Translate serves
// it; its distances measure the step's length rather than its component along a direction.
class QORV3DCtlHandlePlaneTranslation : public QORV3DCtlHandleTranslation {
  QOR_DECLARE_CLASS(QORV3DCtlHandlePlaneTranslation)

 public:
  explicit QORV3DCtlHandlePlaneTranslation(QORCommand* father = nullptr, const QORString& name = QORString(""));

  void HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) override;

 protected:
  ~QORV3DCtlHandlePlaneTranslation() override;
};
