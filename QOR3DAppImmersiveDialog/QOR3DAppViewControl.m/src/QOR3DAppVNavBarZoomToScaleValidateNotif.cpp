// The identity, payload and copies of QOR3DAppVNavBarZoomToScaleValidateNotif.
#include "QOR3DAppVNavBarZoomToScaleValidateNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries the three values of a zoom-to-scale validation, a ratio, a text and a flag byte, to the
// receivers of the notification. They are stored as given, with no check that ratio and text
// agree.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavBarZoomToScaleValidateNotif, QORNotification)

QOR3DAppVNavBarZoomToScaleValidateNotif::QOR3DAppVNavBarZoomToScaleValidateNotif(double ratio,
                                                                                 const QORUnicodeString& text,
                                                                                 unsigned char twoDots)
    : QORNotification(nullptr), _ratio(ratio), _text(text), _twoDots(twoDots) {}

// Copies member by member, so a field added to the class must be added here too, or copies would
// silently lack its value.
QOR3DAppVNavBarZoomToScaleValidateNotif::QOR3DAppVNavBarZoomToScaleValidateNotif(
    const QOR3DAppVNavBarZoomToScaleValidateNotif& other)
    : QORNotification(other), _ratio(other._ratio), _text(other._text), _twoDots(other._twoDots) {}

QOR3DAppVNavBarZoomToScaleValidateNotif::~QOR3DAppVNavBarZoomToScaleValidateNotif() = default;
