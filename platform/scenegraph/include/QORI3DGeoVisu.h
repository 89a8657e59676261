// QORI3DGeoVisu: the interface through which the visualisation asks a model object for its 3D representation.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORTypes.h"
#include "QORVar.h"

class QORNotification;
class QORPathElement;
class QORPickPath;
class QORRep;

// Served by a data extension of the object's class (usually derived from QORExtIVisu) through a
// tie. The visualisation builds the representation once (BuildRep), takes it (GiveRep, GetRep)
// whenever it draws, tells the object of model changes (ModifyRep: 1 when the representation is
// still right) and asks it to decode a pick into a path to the model object (DecodeGraphic).
// Representations are the scene graph's: none of these hands out a reference.
class QORI3DGeoVisu : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORI3DGeoVisu)

 public:
  virtual QORRep* BuildRep() = 0;
  virtual QORRep* GiveRep() = 0;
  virtual QORRep* GiveContextualRep() = 0;
  virtual int ModifyRep(const QORNotification& notification) = 0;
  virtual void UnreferenceRep() = 0;
  virtual HRESULT BuildRepPath(QORPathElement& path) = 0;
  virtual int BuildHighlightLook(const QORPathElement& path) = 0;
  virtual HRESULT DecodeGraphic(const QORPickPath& pick, QORPathElement& path) = 0;
  virtual QORRep* GetRep() = 0;
  virtual int IsHighlightValid(const QORPathElement& path) = 0;
  virtual void SetVisuRep(QORRep* rep) = 0;
  virtual void SetRepNotUpToDate(int notUpToDate) = 0;
  virtual int IsRepUpToDate() = 0;
};
QOR_DECLARE_INTERFACE_IID(QORI3DGeoVisu)
QOR_DECLARE_VAR(QORI3DGeoVisu)

// The tie through which an extension serves the interface: each operation goes to the operation
// of the same name on the extension, with the same arguments, and returns its result.
template <class Impl>
class TIEQORI3DGeoVisu : public QORTie<QORI3DGeoVisu, Impl> {
 public:
  using QORTie<QORI3DGeoVisu, Impl>::QORTie;
  QORRep* BuildRep() override { return this->_impl->BuildRep(); }
  QORRep* GiveRep() override { return this->_impl->GiveRep(); }
  QORRep* GiveContextualRep() override { return this->_impl->GiveContextualRep(); }
  int ModifyRep(const QORNotification& n) override { return this->_impl->ModifyRep(n); }
  void UnreferenceRep() override { this->_impl->UnreferenceRep(); }
  HRESULT BuildRepPath(QORPathElement& path) override { return this->_impl->BuildRepPath(path); }
  int BuildHighlightLook(const QORPathElement& path) override { return this->_impl->BuildHighlightLook(path); }
  HRESULT DecodeGraphic(const QORPickPath& pick, QORPathElement& path) override {
    return this->_impl->DecodeGraphic(pick, path);
  }
  QORRep* GetRep() override { return this->_impl->GetRep(); }
  int IsHighlightValid(const QORPathElement& path) override { return this->_impl->IsHighlightValid(path); }
  void SetVisuRep(QORRep* rep) override { this->_impl->SetVisuRep(rep); }
  void SetRepNotUpToDate(int notUpToDate) override { this->_impl->SetRepNotUpToDate(notUpToDate); }
  int IsRepUpToDate() override { return this->_impl->IsRepUpToDate(); }
};
