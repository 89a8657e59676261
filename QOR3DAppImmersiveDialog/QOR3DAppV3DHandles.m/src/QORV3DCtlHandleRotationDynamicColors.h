// QORV3DCtlHandleRotationDynamicColors: a rotation handle whose colour a style can bind (HandleColor).
#pragma once

#include "QORV3DCtlHandleRotation.h"
#include "QORVidColor.h"

// Its meta-class also declares the rotation handle's own properties, its Rotate event and its
// drag handler, so that a style binds them by name; all manipulation is the toolkit handle's.
class QORV3DCtlHandleRotationDynamicColors : public QORV3DCtlHandleRotation {
  QOR_DECLARE_CLASS(QORV3DCtlHandleRotationDynamicColors)

 public:
  QORV3DCtlHandleRotationDynamicColors() = default;

  QORVidColor GetHandleColor() const { return _handleColor; }
  // Announces HandleColor when the colour changes.
  void SetHandleColor(const QORVidColor& color);

 protected:
  ~QORV3DCtlHandleRotationDynamicColors() override;

 private:
  QORVidColor _handleColor;
};
