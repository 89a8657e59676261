// QOR3DAppDefaultButtonsBar: the OK / Preview / Cancel bar that reports each press to its father command.
#pragma once

#include "QOR3DAppDefaultButtonsBarCancelNotif.h"
#include "QOR3DAppDefaultButtonsBarOkNotif.h"
#include "QOR3DAppDefaultButtonsBarPreviewNotif.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORSYPEventArgs.h"
#include "QORVidCtl.h"

// Its look is the template "QOR3DAppDefaultButtonsBar" of the style sheet
// "QOR3DAppIndicatorFlag.QORSYPStyle", bound to the six properties below and calling the
// handlers OnClickOk, OnClickPreview and OnClickCancel. The command alone decides visibility and
// enabling: every setter stores and announces, also an unchanged value, so that a template
// rebuilt meanwhile catches up. Each click sends a new notification to the father and hands it
// to the cleaner.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppDefaultButtonsBar : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppDefaultButtonsBar)

 public:
  QOR3DAppDefaultButtonsBar(QORCommand* father, const QORString& name);
  QOR3DAppDefaultButtonsBar();

  void SetOkVisibility(const unsigned char& value);
  void SetPreviewVisibility(const unsigned char& value);
  void SetCancelVisibility(const unsigned char& value);
  void SetOkEnable(const unsigned char& value);
  void SetPreviewEnable(const unsigned char& value);
  void SetCancelEnable(const unsigned char& value);
  const unsigned char& GetOkVisibility() const { return _okVisibility; }
  const unsigned char& GetPreviewVisibility() const { return _previewVisibility; }
  const unsigned char& GetCancelVisibility() const { return _cancelVisibility; }
  const unsigned char& GetOkEnable() const { return _okEnable; }
  const unsigned char& GetPreviewEnable() const { return _previewEnable; }
  const unsigned char& GetCancelEnable() const { return _cancelEnable; }

  void OnClickOk(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnClickPreview(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnClickCancel(QORBaseUnknown* sender, QORSYPEventArgs* args);

 protected:
  ~QOR3DAppDefaultButtonsBar() override;

 private:
  void Init();
  void Store(unsigned char& member, const unsigned char& value, const char* property);
  void SendToFatherAndDeleteNotif(QORNotification* notification);

  unsigned char _okVisibility = 1;
  unsigned char _previewVisibility = 0;
  unsigned char _cancelVisibility = 0;
  unsigned char _okEnable = 1;
  unsigned char _previewEnable = 1;
  unsigned char _cancelEnable = 1;
};
