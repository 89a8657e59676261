// QOR3DAppLawsWidget: the 2D control that edits the U and V law values with two sliders, a step and a link between them.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppLawBeginNotification.h"
#include "QOR3DAppLawEndNotification.h"
#include "QOR3DAppLawsNotification.h"
#include "QORCommand.h"
#include "QORIZulParm.h"
#include "QORSYPEventArgs.h"
#include "QORVidCtl.h"
#include "QORVidCtlSlider2.h"

// Linked, moving one value moves the other by the same difference; the synchronise button copies
// the value edited last onto the other. The widget publishes on itself a begin, a laws and an end
// notification (the same objects each time), can keep both values in the navigation settings
// (LawSliderUValue, LawSliderVValue, as integers, on drag ends and synchronisations), mirrors
// them into two knowledge parameters ("ZulULawValue", "ZulVLawValue", made on first use), and
// follows the snap header "ManipulatorSnapSwitchHead": while it is checked the step is 16.666667
// and the values snap to its multiples.
//
// Its look is the template "Default" of "QOR3DAppLawsWidget.QORSYPStyle", whose named parts are
// the sliders "SliderLawU" and "SliderLawV" and the link control "ControlLinkLaws"; the
// synchronise button reaches HandleSyncLawsClickEvent.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppLawsWidget : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppLawsWidget)

 public:
  // U = V = 100, linked, following the snap header.
  QOR3DAppLawsWidget(const QORCommand* father, const QORString& name);
  // The meta-class builder's: U = V = 50, not linked, not following the header.
  QOR3DAppLawsWidget();

  // A widget made with the first constructor (null when allocation failed); S_OK.
  static HRESULT CreateVidWidget(const QORCommand* father, const QORString& name, QOR3DAppLawsWidget*& widget);

  QORString GetResourceFilename(int level) const override;

  void SetSliderLawUValue(const double& u);
  const double& GetSliderLawUValue() const { return _uValue; }
  void SetSliderLawVValue(const double& v);
  const double& GetSliderLawVValue() const { return _vValue; }
  void SetStep(const double& step);
  const double& GetStep() const { return _step; }
  void SetControlLinkLawsState(int state);
  int GetControlLinkLawsState() const { return _linkState; }
  void SetLawsWidgetMainTitle(const QORUnicodeString& title);
  const QORUnicodeString& GetLawsWidgetMainTitle() const { return _lawsWidgetMainTitle; }
  void SetSaveSettings(bool save) { _saveSettings = save; }
  void SetReactOnLinkState(bool react) { _reactOnLinkState = react; }
  bool GetSaveSettings() const { return _saveSettings; }
  bool GetReactOnLinkState() const { return _reactOnLinkState; }
  bool IsDragging() const { return _dragging; }

  // The knowledge parameters, made on first request (null without the knowledge facility).
  QORIZulParm_var GetULawZulParm();
  QORIZulParm_var GetVLawZulParm();
  void SetULawZulParm(const QORIZulParm_var& parm);
  void SetVLawZulParm(const QORIZulParm_var& parm);

  void TemplateDataUpdated() override;
  void RequestDelayedDestruction() override;

  void HandleLinkLawsClickEvent(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void HandleSyncLawsClickEvent(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void HandleSliderEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void ManipulatorCallback(const char* event, void* publisher, QORNotification* notification, void* data, int cookie);

 protected:
  ~QOR3DAppLawsWidget() override;

 private:
  void Construct(double value, int link, bool followHeader);
  void DispatchLawBeginNotif();
  void DispatchLawEndNotif();
  void DispatchLawsNotif();
  void OnSnapHeaderChecked(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                           void* data, QORCallback cookie);
  void StoreSetting(int id, double value);
  // The slider of law (0 U, 1 V) takes value; with the laws linked, the other follows by as much.
  void MoveSlider(int law, double value);

  QORUnicodeString _lawsWidgetMainTitle;
  QORBaseUnknown* _pControlLinkLaws;
  QORVidCtlSlider2* _pSliderLawU;
  QORVidCtlSlider2* _pSliderLawV;
  QOR3DAppLawsNotification* _pLawsNotification;
  QOR3DAppLawBeginNotification* _pLawBeginNotification;
  QOR3DAppLawEndNotification* _pLawEndNotification;
  bool _dragging;
  bool _reactOnLinkState;
  bool _saveSettings;
  double _uValue;
  double _vValue;
  double _step;
  int _linkState;
  int _uEditedLast;
  int _vEditedLast;
  int _snapHeaderCookie;
  QORIZulParm_var _spULawParm;
  QORIZulParm_var _spVLawParm;
};
