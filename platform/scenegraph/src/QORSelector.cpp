// QORSelector: a manipulator that selects what it is pressed on.
#include "QORSelector.h"

QOR_IMPLEMENT_CLASS(QORSelector, QORManipulator, "QORSceneGraph")

QORSelector::QORSelector(QORCommand* father, const QORString& name) : QORManipulator(father, name) {}

QORSelector::~QORSelector() = default;
