// QORReleaseEvent: the release of a mouse button.
#include "QORReleaseEvent.h"

QOR_IMPLEMENT_CLASS(QORReleaseEvent, QORMouseEvent, "QORSceneGraph")

QORReleaseEvent::~QORReleaseEvent() = default;
