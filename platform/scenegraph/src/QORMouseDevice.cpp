// QORMouseDevice: the recorded requests made to a viewer's mouse.
#include "QORMouseDevice.h"

QOR_IMPLEMENT_CLASS(QORMouseDevice, QORBaseUnknown, "QORSceneGraph")

QORMouseDevice::QORMouseDevice() = default;

QORMouseDevice::~QORMouseDevice() = default;
