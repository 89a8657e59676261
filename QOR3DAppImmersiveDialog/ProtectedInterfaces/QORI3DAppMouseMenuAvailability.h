// QORI3DAppMouseMenuAvailability: lets another library declare that the mouse menu and the pallet are available in the current workbench.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

// The library has no implementation: the mouse-menu and pallet controllers query it on their own
// objects, so an implementation supplied from outside (an extension of those controllers, say)
// decides. A non-negative result of IsAvailable means available.
class ExportedByQOR3DAppImmersiveDialog QORI3DAppMouseMenuAvailability : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORI3DAppMouseMenuAvailability)

 public:
  QORI3DAppMouseMenuAvailability() = default;

  static const char* ClassName() { return "QORI3DAppMouseMenuAvailability"; }
  // The interface identifier.
  static const IID& ClassId() { return GetIID(); }

  virtual HRESULT IsAvailable() = 0;
};
extern ExportedByQOR3DAppImmersiveDialog const IID IID_QORI3DAppMouseMenuAvailability;
typedef QORInterfaceVar<QORI3DAppMouseMenuAvailability> QORI3DAppMouseMenuAvailability_var;
