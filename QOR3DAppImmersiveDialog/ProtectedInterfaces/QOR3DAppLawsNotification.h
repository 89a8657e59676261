// QOR3DAppLawsNotification: the law values U and V, the step and the link state, as the laws widget publishes them.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"

// The laws widget keeps one and publishes it again on each event (DispatchCallbacks on the
// widget, under the class name); subscribers must not keep it.
// The law values as they are when published: U, V, the step and the link state.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppLawsNotification : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppLawsNotification)

 public:
  QOR3DAppLawsNotification();
  QOR3DAppLawsNotification(const QOR3DAppLawsNotification& other);
  QOR3DAppLawsNotification& operator=(const QOR3DAppLawsNotification& other);

  double GetULawValue() const { return _uLawValue; }
  void SetULawValue(double value) { _uLawValue = value; }
  double GetVLawValue() const { return _vLawValue; }
  void SetVLawValue(double value) { _vLawValue = value; }
  double GetStepValue() const { return _stepValue; }
  void SetStepValue(double value) { _stepValue = value; }
  int GetUVLinkValue() const { return _uvLinkValue; }
  void SetUVLinkValue(int value) { _uvLinkValue = value; }

 protected:
  ~QOR3DAppLawsNotification() override;

 private:
  double _uLawValue = 50.0;
  double _vLawValue = 50.0;
  double _stepValue = 1.0;
  int _uvLinkValue = 1;
};
