// The floating panel window.
#include "QORVidFraPanel.h"

// Adds no behaviour of its own here: name and both styles go straight to the frame window.
QOR_IMPLEMENT_CLASS(QORVidFraPanel, QORVidFraWindow, "QORWidgets2D")

QORVidFraPanel::QORVidFraPanel(QORCommand* father, const QORString& name, int style, int style2)
    : QORVidFraWindow(father, name, style, style2) {}

QORVidFraPanel::~QORVidFraPanel() = default;
