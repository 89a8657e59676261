// QORV3DCtlHandleDynamicColors: a plain 3D handle whose colour a style can bind (HandleColor).
#pragma once

#include "QORV3DCtlHandle.h"
#include "QORVidColor.h"

// Styles instantiate it by name through its meta-class; all manipulation is the toolkit
// handle's.
class QORV3DCtlHandleDynamicColors : public QORV3DCtlHandle {
  QOR_DECLARE_CLASS(QORV3DCtlHandleDynamicColors)

 public:
  QORV3DCtlHandleDynamicColors() = default;

  QORVidColor GetHandleColor() const { return _handleColor; }
  // Announces HandleColor when the colour changes.
  void SetHandleColor(const QORVidColor& color);

 protected:
  ~QORV3DCtlHandleDynamicColors() override;

 private:
  QORVidColor _handleColor;
};
