// The mirror instance, its visualisation extension and the extension's dictionary row.
#include "QOR3DAppMirrorInstance.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DBagRep.h"
#include "QOR4x4Matrix.h"
#include "QORE3DAppMirrorInstanceVisu.h"
#include "QORI3DGeoVisu.h"
#include "QORModelIdentificator.h"

// Gives an object a bag representation that flips the Y axis and keeps its pick mode in step with
// the mirrored flag. The bag is built on the first GiveRep and kept until the extension releases
// it.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppMirrorInstance, QORObject)
QOR3DAPP_IMPLEMENT_EXTENSION(QORE3DAppMirrorInstanceVisu, QORExtIVisu, QOR3DAppMirrorInstance)
QOR3DAPP_REGISTER_TIE(QORI3DGeoVisu, QORE3DAppMirrorInstanceVisu)

QOR3DAppMirrorInstance::QOR3DAppMirrorInstance() : QORObject("QOR3DAppMirrorInstance", nullptr) {}

QOR3DAppMirrorInstance::~QOR3DAppMirrorInstance() = default;

void QOR3DAppMirrorInstance::SetMirrored(bool mirrored) {
  // Stored before GiveRep, which may build the bag at once and read the flag.
  _mirrored = mirrored;
  QORI3DGeoVisu* visu = nullptr;
  if (FAILED(QueryInterface(QORI3DGeoVisu::GetIID(), reinterpret_cast<void**>(&visu))) || !visu) return;
  if (QOR3DRep* rep = QORSysDynamicCast<QOR3DRep>(visu->GiveRep())) rep->SetRepPickMode(4, mirrored ? 0 : 1);
  // Balances the reference that QueryInterface added.
  visu->Release();
}

QORE3DAppMirrorInstanceVisu::~QORE3DAppMirrorInstanceVisu() { UnreferenceRep(); }

QORRep* QORE3DAppMirrorInstanceVisu::BuildRep() {
  QOR3DBagRep* bag = QOR3DBagRep::CreateRep();
  if (!bag) return nullptr;
  bag->SetNewId(QORModelIdentificator(GetImpl()));
  // Negates Y and leaves X, Z and the origin alone: (1, 2, 3) becomes (1, -2, 3).
  bag->SetMatrix(QOR4x4Matrix(QORMathVectorf(1.0f, 0.0f, 0.0f), QORMathVectorf(0.0f, -1.0f, 0.0f),
                              QORMathVectorf(0.0f, 0.0f, 1.0f), QORMathVectorf(0.0f, 0.0f, 0.0f)));
  QOR3DAppMirrorInstance* instance = QORSysDynamicCast<QOR3DAppMirrorInstance>(GetImpl());
  if (instance && !instance->IsMirrored()) bag->SetRepPickMode(4, 1);
  return bag;
}

QORRep* QORE3DAppMirrorInstanceVisu::GiveRep() {
  if (!_rep) _rep = BuildRep();
  return _rep;
}

void QORE3DAppMirrorInstanceVisu::UnreferenceRep() {
  if (_rep) _rep->Release();
  // Cleared so that a later GiveRep builds a new bag instead of returning the released one.
  _rep = nullptr;
}
