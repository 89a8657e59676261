// Transformation notifications: identity.
#include "QORTransformationNotification.h"

// Gives transformation notifications their class identity, derived from QORNotification, and their
// destructor.
QOR_IMPLEMENT_CLASS(QORTransformationNotification, QORNotification, "QORSceneGraph")

QORTransformationNotification::~QORTransformationNotification() = default;
