// QORExtIVisu: the base of the data extensions that give a model object its 3D representation.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORTypes.h"

class QORNotification;
class QORPathElement;
class QORPickPath;
class QORRep;

// A derived extension builds the representation (BuildRep) and serves QORI3DGeoVisu through a
// tie. The base keeps the current representation (not a reference: the scene graph owns it) and
// an up-to-date flag; its defaults build nothing, hand out the current representation, keep it
// on model changes (ModifyRep answers 0: rebuild) and decode no pick.
// Its meta-class is the base meta-class that derived extensions may name.
class QORExtIVisu : public QORBaseExtension {
  QOR_DECLARE_CLASS(QORExtIVisu)

 public:
  explicit QORExtIVisu(QORBaseUnknown* impl) : QORBaseExtension(impl) {}

  virtual QORRep* BuildRep() { return nullptr; }
  // The current representation, built first when there is none.
  virtual QORRep* GiveRep();
  virtual QORRep* GiveContextualRep() { return GiveRep(); }
  virtual int ModifyRep(const QORNotification&) { return 0; }
  virtual void UnreferenceRep() { _rep = nullptr; }
  virtual HRESULT BuildRepPath(QORPathElement&) { return E_FAIL; }
  virtual int BuildHighlightLook(const QORPathElement&) { return 0; }
  virtual HRESULT DecodeGraphic(const QORPickPath&, QORPathElement&) { return E_FAIL; }
  virtual QORRep* GetRep() { return _rep; }
  virtual int IsHighlightValid(const QORPathElement&) { return 1; }
  virtual void SetVisuRep(QORRep* rep) { _rep = rep; }
  virtual void SetRepNotUpToDate(int notUpToDate) { _notUpToDate = notUpToDate != 0; }
  virtual int IsRepUpToDate() { return _notUpToDate ? 0 : 1; }

 protected:
  ~QORExtIVisu() override;

  QORRep* _rep = nullptr;
  bool _notUpToDate = false;
};
