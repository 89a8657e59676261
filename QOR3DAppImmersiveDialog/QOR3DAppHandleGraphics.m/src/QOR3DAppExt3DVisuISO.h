// QOR3DAppExt3DVisuISO: the visualisation extension of the interactive-set element, which hands the element's bag to the viewer.
#pragma once

#include "QORExtIVisu.h"
#include "QORObjectMacros.h"

class QORRepWeakRef;

// Created by the platform on the element when the viewer first asks it for QORI3DGeoVisu
// (through the tie registered for it); rebuilt on each GetRep.
class QOR3DAppExt3DVisuISO : public QORExtIVisu {
  QOR_DECLARE_CLASS(QOR3DAppExt3DVisuISO)

 public:
  explicit QOR3DAppExt3DVisuISO(QORBaseUnknown* impl);

  QORRep* BuildRep() override;
  QORRep* GetRep() override;
  int ModifyRep(const QORNotification& notification) override;
  HRESULT DecodeGraphic(const QORPickPath& pick, QORPathElement& path) override;

 protected:
  ~QOR3DAppExt3DVisuISO() override;

 private:
  QORRepWeakRef* _repRef = nullptr;
};
