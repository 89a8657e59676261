// QOR3DAppMirrorInstance: the displayable object that shows the model's mirror image for the navigation bar.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORObject.h"

// Its visualisation (QORE3DAppMirrorInstanceVisu, served as QORI3DGeoVisu) is a bag that re-uses
// the scene's product representations under a reflection of y. Mirrored: shown alone (the model
// is filtered) and not pickable in pick mode 4; not mirrored: shown beside the model.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppMirrorInstance : public QORObject {
  QOR_DECLARE_CLASS(QOR3DAppMirrorInstance)

 public:
  QOR3DAppMirrorInstance();

  void SetMirrored(bool mirrored);
  bool IsMirrored() const { return _mirrored; }

 protected:
  ~QOR3DAppMirrorInstance() override;

 private:
  bool _mirrored = false;
};
