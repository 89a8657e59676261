// QOR3DAppCtlVNavLabel: a small 3D control showing a textured, coloured label, such as the letter at the end of a navigation-cube needle.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORString.h"
#include "QORV3DCtl.h"
#include "QORVidColor.h"

// The style "QOR3DAppCtlVNavLabel.QORSYPStyle" binds the two properties to the label's
// graphics; the cube's template creates labels by class name.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlVNavLabel : public QORV3DCtl {
  QOR_DECLARE_CLASS(QOR3DAppCtlVNavLabel)

 public:
  QOR3DAppCtlVNavLabel();

  QORVidColor GetLabelColor() const { return _labelColor; }
  void SetLabelColor(const QORVidColor& colour);
  QORUnicodeString GetLabelTexture() const { return _labelTexture; }
  void SetLabelTexture(const QORUnicodeString& texture);

  void TemplateDataUpdated() override;

 protected:
  ~QOR3DAppCtlVNavLabel() override;

 private:
  QORUnicodeString _labelTexture{""};
  QORVidColor _labelColor;
};
