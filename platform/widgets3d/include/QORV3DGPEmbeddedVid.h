// QORV3DGPEmbeddedVid: a graphic primitive that shows a 2D widget in a 3D scene and may act as a handle's grab area.
#pragma once

#include "QORV3DGraphicPrimitive.h"

// The embedded widget is any object of the 2D toolkit, held with one reference (this area does
// not know the 2D toolkit's classes). The use-manipulator flag says whether grabbing the
// primitive manipulates its handle (1, the default) or the primitive is only shown (0): a
// control that must not be dragged for a while clears it rather than hiding the primitive.
// Its shape is an EmbeddedWidget rectangle, whose size whoever embeds the widget gives it.
class QORV3DGPEmbeddedVid : public QORV3DGraphicPrimitive {
  QOR_DECLARE_CLASS(QORV3DGPEmbeddedVid)

 public:
  QORV3DGPEmbeddedVid();

  int GetUseManipulatorFlag() const { return _useManipulator; }
  // Any non-zero value is 1; each call is counted.
  void SetUseManipulatorFlag(int flag);
  int GetUseManipulatorChangeCount() const { return _useManipulatorChanges; }

  QORBaseUnknown* GetEmbeddedWidget() const { return _embedded.Get(); }
  void SetEmbeddedWidget(QORBaseUnknown* widget) { _embedded = widget; }

 protected:
  ~QORV3DGPEmbeddedVid() override;

 private:
  int _useManipulator = 1;
  int _useManipulatorChanges = 0;
  QORSmartPtr<QORBaseUnknown> _embedded;
};
