// The element's visualisation extension, its tie and its registration for QORI3DGeoVisu.
#include "QOR3DAppExt3DVisuISO.h"

#include "QOR3DApp3DISO.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DRep.h"
#include "QORI3DGeoVisu.h"
#include "QORRepWeakRef.h"

// Hands the element's bag to the viewer, asking the element again on each request. BuildRep takes
// only a QOR3DApp3DISO, stores the bag with a weak reference, and GetRep reads the result back
// through that reference, so an element without a live bag yields null.
QOR3DAPP_IMPLEMENT_EXTENSION_NOBASE(QOR3DAppExt3DVisuISO, QOR3DApp3DISO)

QOR3DAPP_REGISTER_TIE(QORI3DGeoVisu, QOR3DAppExt3DVisuISO)

QOR3DAppExt3DVisuISO::QOR3DAppExt3DVisuISO(QORBaseUnknown* impl) : QORExtIVisu(impl) {
  if (_rep) _repRef = _rep->GetRepWeakRef();
}

QOR3DAppExt3DVisuISO::~QOR3DAppExt3DVisuISO() {
  if (_repRef) _repRef->Release();
}

QORRep* QOR3DAppExt3DVisuISO::BuildRep() {
  QORBaseUnknown* object = GetImpl();
  QOR3DApp3DISO* element =
      object && object->IsAKindOf("QOR3DApp3DISO") ? QORSysDynamicCast<QOR3DApp3DISO>(object) : nullptr;
  // The old reference is released before any return, so it cannot stay paired with a new _rep.
  if (_repRef) _repRef->Release();
  _repRef = nullptr;
  if (!element) {
    _rep = nullptr;
    return nullptr;
  }
  _rep = element->GetRep();
  _repRef = _rep ? _rep->GetRepWeakRef() : nullptr;
  return _repRef ? _repRef->GetRep() : nullptr;
}

QORRep* QOR3DAppExt3DVisuISO::GetRep() {
  BuildRep();
  return _repRef ? _repRef->GetRep() : nullptr;
}

int QOR3DAppExt3DVisuISO::ModifyRep(const QORNotification&) { return 1; }

HRESULT QOR3DAppExt3DVisuISO::DecodeGraphic(const QORPickPath&, QORPathElement&) { return E_FAIL; }
