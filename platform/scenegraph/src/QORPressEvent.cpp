// QORPressEvent: the press of a mouse button.
#include "QORPressEvent.h"

QOR_IMPLEMENT_CLASS(QORPressEvent, QORMouseEvent, "QORSceneGraph")

QORPressEvent::~QORPressEvent() = default;
