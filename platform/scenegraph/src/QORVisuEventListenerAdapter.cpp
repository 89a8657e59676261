// QORVisuEventListenerAdapter: the default answers of a visualisation-event listener.
#include "QORVisuEventListenerAdapter.h"

// Gives every event the answer 1. QORVizViewer::OnKeyboardDeviceEvent stops only at 0, so a
// listener that keeps these defaults lets each event pass on to the listeners after it.
QOR_IMPLEMENT_CLASS(QORVisuEventListenerAdapter, QORBaseUnknown, "QORSceneGraph")

QORVisuEventListenerAdapter::QORVisuEventListenerAdapter() = default;

QORVisuEventListenerAdapter::~QORVisuEventListenerAdapter() = default;

int QORVisuEventListenerAdapter::ProcessKeyboardEvent(QORKeybdEvent*) { return 1; }

int QORVisuEventListenerAdapter::ProcessVisuEvent(QORNotification*) { return 1; }

int QORVisuEventListenerAdapter::ProcessIMEKeyboardEvent(QORKeybdEvent*) { return 1; }
