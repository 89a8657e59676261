// The vis manager: attachments of model objects' representations to viewpoints.
#include "QORVisManager.h"

#include "QOR3DViewpoint.h"
#include "QORI3DGeoVisu.h"
#include "QORPathElement.h"

// Records which representation each viewpoint shows for a path, one attachment per path and
// viewpoint. AttachTo gets the representation from the path's leaf and adds it to the viewpoint;
// DetachFrom finds the attachment by an equal path and undoes both steps.
QORVisManager* QORVisManager::GetVisManager() {
  static QORVisManager manager;
  return &manager;
}

HRESULT QORVisManager::AttachTo(QORPathElement* path, QOR3DViewpoint* viewpoint, const std::vector<IID>& interfaces,
                                QORBaseUnknown*, int, int, int, int, int) {
  if (!path || !viewpoint || !path->GetLeaf()) return E_FAIL;
  for (const Attachment& a : _attachments)
    if (a.path->IsEqual(path) && a.viewpoint.Peek() == viewpoint) return E_FAIL;
  QORBaseUnknown* leaf = path->GetLeaf();
  for (const IID& iid : interfaces) {
    if (iid != QORI3DGeoVisu::GetIID()) continue;  // 3D viewpoints draw 3D representations only
    QORI3DGeoVisu* visu = nullptr;
    if (FAILED(leaf->QueryInterface(iid, reinterpret_cast<void**>(&visu))) || !visu) continue;
    QORRep* rep = visu->GiveRep();
    visu->Release();
    // The first interface that answers decides: without a representation the call fails and
    // nothing is recorded.
    if (!rep) return E_FAIL;
    viewpoint->AddRep(rep);
    Attachment a;
    a.path = QORSmartPtr<QORPathElement>(path);
    a.viewpoint = QORBaseUnknown_WR(viewpoint);
    a.rep = QORSmartPtr<QORRep>(rep);
    a.object = QORSmartPtr<QORBaseUnknown>(leaf);
    _attachments.push_back(std::move(a));
    return S_OK;
  }
  return E_FAIL;
}

HRESULT QORVisManager::DetachFrom(QORPathElement* path, QOR3DViewpoint* viewpoint, int) {
  for (auto it = _attachments.begin(); it != _attachments.end(); ++it) {
    if (!path || !it->path->IsEqual(path) || it->viewpoint.Peek() != viewpoint) continue;
    Attachment a = std::move(*it);
    // Leaves the list before the calls below run other code; the local copy keeps the
    // representation and object alive until the end.
    _attachments.erase(it);
    // A null viewpoint matches an attachment whose viewpoint has died, leaving only the object's
    // side to undo.
    if (viewpoint) viewpoint->RemoveRep(a.rep.Get());
    QORI3DGeoVisu* visu = nullptr;
    if (SUCCEEDED(a.object->QueryInterface(QORI3DGeoVisu::GetIID(), reinterpret_cast<void**>(&visu))) && visu) {
      visu->UnreferenceRep();
      visu->Release();
    }
    return S_OK;
  }
  return E_FAIL;
}
