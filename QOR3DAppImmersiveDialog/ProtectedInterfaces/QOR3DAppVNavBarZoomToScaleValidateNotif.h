// QOR3DAppVNavBarZoomToScaleValidateNotif: tells the client of the navigation bar the zoom-to-scale ratio the user entered.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"
#include "QORString.h"

class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavBarZoomToScaleValidateNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppVNavBarZoomToScaleValidateNotif)

 public:
  // twoDots: 1 when the text was entered as a:b.
  QOR3DAppVNavBarZoomToScaleValidateNotif(double ratio, const QORUnicodeString& text, unsigned char twoDots);
  QOR3DAppVNavBarZoomToScaleValidateNotif(const QOR3DAppVNavBarZoomToScaleValidateNotif& other);

  double GetZoomToScaleRatio() const { return _ratio; }
  const QORUnicodeString& GetZoomToScaleText() const { return _text; }
  unsigned char GetUseTwoDotsNotation() const { return _twoDots; }

 protected:
  ~QOR3DAppVNavBarZoomToScaleValidateNotif() override;

 private:
  double _ratio;
  QORUnicodeString _text;
  unsigned char _twoDots;
};
