// QORI3DAppMouseMenuServices: what client commands of other libraries ask of the mouse menus: push and pop containers, the path element under the cursor, viewers, crown-menu content.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORBaseUnknown.h"
#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORVar.h"

class QORPathElement;

// Container names are given without their "ContainerView" suffix. Most operations are events of
// the mouse-menu controller: they answer E_FAIL when the component "QOR3DAppMouseMenu" or its
// controller is missing. Obtained with QORCreateQOR3DAppMouseMenuServices; user-interface thread.
class ExportedByQOR3DAppImmersiveDialog QORI3DAppMouseMenuServices : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORI3DAppMouseMenuServices)

 public:
  QORI3DAppMouseMenuServices() = default;

  static const char* ClassName() { return "QORI3DAppMouseMenuServices"; }
  static const IID& ClassId() { return GetIID(); }

  virtual HRESULT PushMouseMenu(const QORUnicodeString& container) = 0;
  virtual HRESULT PushMouseMenuWithModifier(const QORUnicodeString& container) = 0;
  virtual HRESULT PopMouseMenu(const QORUnicodeString& container) = 0;
  virtual HRESULT SetPathElement(QORPathElement* element) = 0;
  virtual HRESULT ResetPathElement() = 0;
  // element: null unless the result is non-negative; borrowed (the controller keeps it).
  virtual HRESULT RetrievePathElement(const QORUnicodeString& container, QORPathElement*& element) = 0;
  virtual HRESULT ResetViewer() = 0;
  virtual HRESULT ReplaceViewer() = 0;
  // The command names of the container's starters ("" for the no-op header): S_OK with at least
  // one, 1 when the container has none, E_FAIL when there is no such container.
  virtual HRESULT GetContainerHeaders(const QORUnicodeString& container, QORListValQORUnicodeString& headers) = 0;
  // Rebuilds the crown-menu container of that name from the crown-menu settings of that context.
  virtual HRESULT SynchronizeCrownMenu(const QORUnicodeString& context) = 0;
  virtual void RefreshMouseMenuContainers() = 0;
};
extern ExportedByQOR3DAppImmersiveDialog const IID IID_QORI3DAppMouseMenuServices;
typedef QORInterfaceVar<QORI3DAppMouseMenuServices> QORI3DAppMouseMenuServices_var;

// The services object of the library (created by name from "libQOR3DAppImmersiveDialog"), with one
// reference for the caller; null when it cannot be made.
ExportedByQOR3DAppImmersiveDialog QORI3DAppMouseMenuServices* QORCreateQOR3DAppMouseMenuServices();
