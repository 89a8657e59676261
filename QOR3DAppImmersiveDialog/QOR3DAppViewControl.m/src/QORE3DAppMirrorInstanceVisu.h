// QORE3DAppMirrorInstanceVisu: the visualisation extension of the mirror instance: a reflecting bag over the scene's products.
#pragma once

#include "QORExtIVisu.h"
#include "QORObjectMacros.h"

// Made by the platform on the mirror instance when it is first asked for QORI3DGeoVisu (the tie
// registered for it). It owns the bag it builds and releases it when it forgets it or dies.
class QORE3DAppMirrorInstanceVisu : public QORExtIVisu {
  QOR_DECLARE_CLASS(QORE3DAppMirrorInstanceVisu)

 public:
  explicit QORE3DAppMirrorInstanceVisu(QORBaseUnknown* impl) : QORExtIVisu(impl) {}

  QORRep* BuildRep() override;
  QORRep* GiveRep() override;
  void UnreferenceRep() override;

 protected:
  ~QORE3DAppMirrorInstanceVisu() override;
};
