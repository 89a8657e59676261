// QORIVizVisualizationSettingAtt: the interface of the platform's visualisation settings that
// commands read and change, such as the Z-buffer mode of every element.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORTypes.h"

// Served by the component "QORVizVisualizationSettingCtrl" (QORInstantiateComponent). The values
// live in the settings repository "VisualizationRepository"; a change is written and committed
// at once, so that whoever follows the repository hears of it.
class QORIVizVisualizationSettingAtt : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIVizVisualizationSettingAtt)

 public:
  // "AllZBufferElementMode": 0 off, any other value on. S_OK with the stored value; E_FAIL, mode
  // 0, when the repository or the value is missing.
  virtual HRESULT GetAllZBufferElementMode(unsigned int& mode) = 0;
  // S_OK when written and committed; E_FAIL without the repository.
  virtual HRESULT SetAllZBufferElementMode(unsigned int mode) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORIVizVisualizationSettingAtt)
