// The identity and fields of the camera list's event arguments.
#include "CameraEventArgs.h"

#include "QOR3DAppImmersiveDialogModule.h"

QOR3DAPP_IMPLEMENT_CLASS(CameraEventArgs, QORSYPEventArgs)

CameraEventArgs::CameraEventArgs(QORSYPEvent* event, const QORUnicodeString& name)
    : QORSYPEventArgs(event), _name(name) {}

CameraEventArgs::CameraEventArgs(QORSYPEvent* event, const QORUnicodeString& name, int index)
    : QORSYPEventArgs(event), _name(name), _index(index) {}

CameraEventArgs::~CameraEventArgs() = default;
