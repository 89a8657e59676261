// QORVizVisualizationSettingCtrl: the platform component that reads and writes the visualisation settings.
#pragma once

#include "QORIVizVisualizationSettingAtt.h"

// Created by name ("QORVizVisualizationSettingCtrl") and serving QORIVizVisualizationSettingAtt
// itself. It holds nothing: each call goes to the repository "VisualizationRepository".
class QORVizVisualizationSettingCtrl : public QORIVizVisualizationSettingAtt {
  QOR_DECLARE_CLASS(QORVizVisualizationSettingCtrl)

 public:
  static constexpr const char* kRepository = "VisualizationRepository";
  static constexpr const char* kZBufferKey = "AllZBufferElementMode";

  QORVizVisualizationSettingCtrl() = default;

  HRESULT QueryInterface(const IID& iid, void** out) override;
  HRESULT GetAllZBufferElementMode(unsigned int& mode) override;
  HRESULT SetAllZBufferElementMode(unsigned int mode) override;

 protected:
  ~QORVizVisualizationSettingCtrl() override;
};
