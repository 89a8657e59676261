// QOR3DAppMouseMenuServicesImpl: the library's mouse-menu services, turning client requests into events of the mouse-menu controller.
#pragma once

#include "QORI3DAppMouseMenuServices.h"

// Served as QORI3DAppMouseMenuServices by itself; holds nothing between calls: each call finds
// the component, its controller and the command containers (in the global command workshop) by
// name.
class QOR3DAppMouseMenuServicesImpl : public QORI3DAppMouseMenuServices {
  QOR_DECLARE_CLASS(QOR3DAppMouseMenuServicesImpl)

 public:
  QOR3DAppMouseMenuServicesImpl() = default;

  HRESULT PushMouseMenu(const QORUnicodeString& container) override;
  HRESULT PushMouseMenuWithModifier(const QORUnicodeString& container) override;
  HRESULT PopMouseMenu(const QORUnicodeString& container) override;
  HRESULT SetPathElement(QORPathElement* element) override;
  HRESULT ResetPathElement() override;
  HRESULT RetrievePathElement(const QORUnicodeString& container, QORPathElement*& element) override;
  HRESULT ResetViewer() override;
  HRESULT ReplaceViewer() override;
  HRESULT GetContainerHeaders(const QORUnicodeString& container, QORListValQORUnicodeString& headers) override;
  HRESULT SynchronizeCrownMenu(const QORUnicodeString& context) override;
  void RefreshMouseMenuContainers() override;

 protected:
  ~QOR3DAppMouseMenuServicesImpl() override = default;

 private:
  // E_FAIL when the component or its controller is missing; else the controller's result, with
  // the argument's value after the event when valueOut is given.
  static HRESULT SendEventToMouseMenu(const char* eventId, QORBaseUnknown* value,
                                      QORBaseUnknown_var* valueOut = nullptr);
  // Pass 1 throws away the views of the workshop's top-level mouse-menu and crown-menu
  // containers; pass 0 builds them again for the application document, when there is one.
  static void RefreshContainerViews(int pass);
};
