// The text primitive: its identity.
#include "QORVidGPLabel.h"

QOR_IMPLEMENT_CLASS(QORVidGPLabel, QORVidWidget, "QORWidgets2D")

QORVidGPLabel::QORVidGPLabel(QORCommand* father, const QORString& name, int flags)
    : QORVidWidget(father, name), _flags(flags) {}

QORVidGPLabel::~QORVidGPLabel() = default;
