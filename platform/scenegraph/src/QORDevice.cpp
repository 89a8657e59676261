// QORDevice: the viewer and right-button flag of an input device.
#include "QORDevice.h"

QOR_IMPLEMENT_CLASS(QORDevice, QORCallbackManager, "QORSceneGraph")

QORDevice::QORDevice() = default;

QORDevice::~QORDevice() = default;
