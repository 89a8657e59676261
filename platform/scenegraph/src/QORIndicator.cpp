// QORIndicator: a manipulator that stands for a region of the view, such as its empty background.
#include "QORIndicator.h"

QOR_IMPLEMENT_CLASS(QORIndicator, QORManipulator, "QORSceneGraph")

QORIndicator::QORIndicator(QORCommand* father, const QORString& name) : QORManipulator(father, name) {}

QORIndicator::~QORIndicator() = default;
