// The mouse-menu services: the events they send to the mouse-menu controller, their factory and their registration.
#include "QOR3DAppMouseMenuServicesImpl.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppCrownMenuSettings.h"
#include "QORAfrCustomizeServices.h"
#include "QORApplicationFrame.h"
#include "QORBoxingOf.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCAfrComponentServices.h"
#include "QORCheck.h"
#include "QORCmdWorkshop.h"
#include "QORICAfrComponent.h"
#include "QORICAfrComponentController.h"
#include "QOROMModule.h"
#include "QORPathElement.h"

#include <new>
#include <string>
#include <vector>

// Turns client calls into named events: a container name is boxed or an object passed along, and
// SendEventToMouseMenu looks up the controller afresh and runs the event there before returning.
// RetrievePathElement also reads a value back from the event's argument. GetContainerHeaders and
// SynchronizeCrownMenu work on the command containers directly, the first reading header names
// out, the second rebuilding a crown menu from its settings. A rebuild deletes the views, changes
// the commands, creates the views again and only then asks the controller to refresh.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppMouseMenuServicesImpl, QORI3DAppMouseMenuServices)
QOR3DAPP_REGISTER_CLASS(QOR3DAppMouseMenuServicesImpl)
QOR3DAPP_REGISTER_BOA(QORI3DAppMouseMenuServices, QOR3DAppMouseMenuServicesImpl)

namespace {
// The holder returned here is a temporary that lasts until the end of the calling statement, so
// the raw pointer from Get() stays valid for the whole event call.
QORBaseUnknown_var Boxed(const QORUnicodeString& name) {
  return QORBaseUnknown_var::Adopt(QORBoxingOfQORString::Box(QORString(name.str())));
}
}  // namespace

// The query takes its own reference, so the one from creation is released whether or not it
// succeeded. The caller owns the returned reference; null means that creation or the query failed.
QORI3DAppMouseMenuServices* QORCreateQOR3DAppMouseMenuServices() {
  QORBaseUnknown* created = QORCreateExternalObject("QOR3DAppMouseMenuServicesImpl", "libQOR3DAppImmersiveDialog");
  if (!created) return nullptr;
  QORI3DAppMouseMenuServices* services = nullptr;
  if (FAILED(created->QueryInterface(QORI3DAppMouseMenuServices::GetIID(), reinterpret_cast<void**>(&services))))
    services = nullptr;
  created->Release();
  return services;
}

HRESULT QOR3DAppMouseMenuServicesImpl::SendEventToMouseMenu(const char* eventId, QORBaseUnknown* value,
                                                            QORBaseUnknown_var* valueOut) {
  QORICAfrComponent* rawComponent = nullptr;
  QORCAfrComponentServices::QORCAfrGetComponent(QORString("QOR3DAppMouseMenu"), rawComponent);
  QORSmartPtr<QORICAfrComponent> component = QORSmartPtr<QORICAfrComponent>::Adopt(rawComponent);
  if (!component) return E_FAIL;
  QORICAfrComponentController* rawController = nullptr;
  component->GetController(rawController);
  QORSmartPtr<QORICAfrComponentController> controller = QORSmartPtr<QORICAfrComponentController>::Adopt(rawController);
  if (!controller) return E_FAIL;
  QORSmartPtr<QORCAfrComponentControllerArg> arg =
      QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new (std::nothrow) QORCAfrComponentControllerArg());
  if (!arg) return E_FAIL;
  arg->SetEventID(QORString(eventId));
  // A null value leaves the argument as constructed, which is how events without data are sent.
  if (value) arg->SetValue(value);
  const HRESULT result = controller->ProcessEvent(arg.Get());
  // Read after ProcessEvent because the controller answers through the same argument. It is copied
  // even when the event failed, so callers test the result first.
  if (valueOut) *valueOut = QORBaseUnknown_var(arg->GetValue());
  return result;
}

// Any success code from the controller becomes S_OK and any failure E_FAIL; SetPathElement,
// ResetPathElement and RetrievePathElement pass the controller's code through unchanged.
HRESULT QOR3DAppMouseMenuServicesImpl::PushMouseMenu(const QORUnicodeString& container) {
  return SUCCEEDED(SendEventToMouseMenu("PushMouseMenu", Boxed(container).Get())) ? S_OK : E_FAIL;
}

HRESULT QOR3DAppMouseMenuServicesImpl::PushMouseMenuWithModifier(const QORUnicodeString& container) {
  return SUCCEEDED(SendEventToMouseMenu("PushMouseMenuWithModifier", Boxed(container).Get())) ? S_OK : E_FAIL;
}

HRESULT QOR3DAppMouseMenuServicesImpl::PopMouseMenu(const QORUnicodeString& container) {
  return SUCCEEDED(SendEventToMouseMenu("PopMouseMenu", Boxed(container).Get())) ? S_OK : E_FAIL;
}

HRESULT QOR3DAppMouseMenuServicesImpl::SetPathElement(QORPathElement* element) {
  QORSmartPtr<QORPathElement> held(element);
  return SendEventToMouseMenu("SetPathElement", held.Get());
}

HRESULT QOR3DAppMouseMenuServicesImpl::ResetPathElement() { return SendEventToMouseMenu("ResetPathElement", nullptr); }

HRESULT QOR3DAppMouseMenuServicesImpl::RetrievePathElement(const QORUnicodeString& container,
                                                           QORPathElement*& element) {
  // Cleared first, so the caller gets null when the event fails, brings no value back or brings
  // one that is not a path element.
  element = nullptr;
  QORBaseUnknown_var value;
  const HRESULT result = SendEventToMouseMenu("RetrievePathElement", Boxed(container).Get(), &value);
  // Borrowed: the controller's record keeps its own reference.
  if (SUCCEEDED(result) && value) element = QORSysDynamicCast<QORPathElement>(value.Get());
  return result;
}

HRESULT QOR3DAppMouseMenuServicesImpl::ResetViewer() {
  return SUCCEEDED(SendEventToMouseMenu("ResetViewer", nullptr)) ? S_OK : E_FAIL;
}

HRESULT QOR3DAppMouseMenuServicesImpl::ReplaceViewer() {
  return SUCCEEDED(SendEventToMouseMenu("ReplaceViewer", nullptr)) ? S_OK : E_FAIL;
}

// Lists the commands of the first run of starters under the container. The result is E_FAIL when
// the container is not found, 1 (still a success code) when it holds no starter to list, and S_OK
// otherwise.
HRESULT QOR3DAppMouseMenuServicesImpl::GetContainerHeaders(const QORUnicodeString& container,
                                                           QORListValQORUnicodeString& headers) {
  headers.RemoveAll();
  QORCmdContainer* found = QORCmdWorkshop::GetGlobal()->FindContainer(QORString(container.str()));
  if (!found) return E_FAIL;
  HRESULT result = 1;
  QORCmdAccess* node = found->GetFirstChild();
  while (node && !QORSysDynamicCast<QORCmdStarter>(node)) node = node->GetFirstChild();
  for (; node; node = node->GetNext()) {
    QORCmdStarter* starter = QORSysDynamicCast<QORCmdStarter>(node);
    if (!starter) break;
    const QORString& command = starter->GetCommand();
    // The no-op command stands for an empty slot and is returned as an empty string, so positions
    // are kept. This reverses the mapping in SynchronizeCrownMenu.
    headers.Append(QORUnicodeString(command == "KUVNoOpHeader" ? QORString("") : command));
  }
  if (!headers.IsEmpty()) result = S_OK;
  return result;
}

// Rebuilds the container only when its children differ from the configured headers. Missing
// settings or a missing container end the call early with the code from GetCrownMenuHeaders.
HRESULT QOR3DAppMouseMenuServicesImpl::SynchronizeCrownMenu(const QORUnicodeString& context) {
  QORListValQORUnicodeString headers;
  HRESULT result = QOR3DAppCrownMenuSettings::GetCrownMenuHeaders(context, headers);
  if (FAILED(result) || headers.IsEmpty()) return result;
  QORSmartPtr<QORCmdContainer> container(QORCmdWorkshop::GetGlobal()->FindContainer(QORString(context.str())));
  if (!container) return result;

  // Holding references in a separate list lets the removal loop below run without following
  // sibling links of children already taken out.
  std::vector<QORSmartPtr<QORCmdAccess>> children;
  for (QORCmdAccess* child = container->GetFirstChild(); child; child = child->GetNext()) children.emplace_back(child);
  bool upToDate = static_cast<int>(children.size()) == headers.Size();
  for (int i = 1; upToDate && i <= headers.Size(); ++i) {
    // The header list counts from 1 and the vector from 0, hence the i - 1 for the child.
    const std::string& header = headers[i].str();
    const std::string& name = children[static_cast<size_t>(i - 1)]->GetName().str();
    // An empty header accepts any placeholder name: an empty third header matches CrownId3, and
    // CrownId7 as well.
    upToDate = header == name || (header.empty() && name.find("CrownId") != std::string::npos);
  }
  if (upToDate) return result;

  for (QORSmartPtr<QORCmdAccess>& child : children) {
    if (QORCmdContainer* group = QORSysDynamicCast<QORCmdContainer>(child.Get()))
      QORAfrCustomizeServices::RemoveGroup(group);
    else if (QORCmdStarter* starter = QORSysDynamicCast<QORCmdStarter>(child.Get()))
      QORAfrCustomizeServices::RemoveCommand(starter);
  }
  // A child of another kind stays; it goes once the first new starter is in.
  QORSmartPtr<QORCmdAccess> remembered(container->GetFirstChild());
  // Old views go before the new starters are added, and pass 0 after the loop builds views from
  // the finished list.
  RefreshContainerViews(1);
  for (int i = 1; i <= headers.Size(); ++i) {
    const QORString header(headers[i].str());
    const QORString command = header.IsEmpty() ? QORString("KUVNoOpHeader") : header;
    // The position makes placeholder names distinct. Headers "Cut", "", "Paste" give starters Cut,
    // CrownId2 and Paste, the second running KUVNoOpHeader.
    const QORString starter = header.IsEmpty() ? QORString("CrownId") + QORString::BuildFromNum(i) : header;
    QORAfrCustomizeServices::AddCommand(container.Get(), command, container.Get(), nullptr, 1.0, starter);
    if (i == 1 && remembered) {
      // Whatever kind it is, it has no place in the rebuilt menu.
      if (QORCmdStarter* old = QORSysDynamicCast<QORCmdStarter>(remembered.Get()))
        QORAfrCustomizeServices::RemoveCommand(old);
      else
        container->RemoveChild(remembered.Get());
      remembered.Reset();
    }
  }
  RefreshContainerViews(0);
  // If this event fails, the success code from GetCrownMenuHeaders is returned, since the
  // container has already been rebuilt.
  if (SUCCEEDED(SendEventToMouseMenu("RefreshView", nullptr))) result = S_OK;
  return result;
}

// Two full passes, so the views of all matching containers are deleted before any are created.
void QOR3DAppMouseMenuServicesImpl::RefreshMouseMenuContainers() {
  RefreshContainerViews(1);
  RefreshContainerViews(0);
}

void QOR3DAppMouseMenuServicesImpl::RefreshContainerViews(int pass) {
  for (QORCmdAccess* child = QORCmdWorkshop::GetGlobal()->GetFirstChild(); child; child = child->GetNext()) {
    // The match is on part of the name, so a container called MyCrownMenu2 would be refreshed as
    // well.
    const std::string& name = child->GetName().str();
    QORCmdContainer* container = QORSysDynamicCast<QORCmdContainer>(child);
    if (!container || (name.find("CrownMenu") == std::string::npos && name.find("MouseMenu") == std::string::npos))
      continue;
    if (pass == 1) {
      container->DeleteViews(0);
    } else if (QORBaseUnknown* document = QORApplicationFrame::GetFrame()->GetApplicationDocument()) {
      container->CreateViews(document);
    }
  }
}
