// QORMotionEvent: a move of the mouse, with or without a button held.
#include "QORMotionEvent.h"

QOR_IMPLEMENT_CLASS(QORMotionEvent, QORMouseEvent, "QORSceneGraph")

QORMotionEvent::~QORMotionEvent() = default;
