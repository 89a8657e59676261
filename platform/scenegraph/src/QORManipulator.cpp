// QORManipulator: the device state of a manipulator of the scene.
#include "QORManipulator.h"

QOR_IMPLEMENT_CLASS(QORManipulator, QORCommand, "QORSceneGraph")

QORManipulator::QORManipulator(QORCommand* father, const QORString& name) : QORCommand(father, name) {}

QORManipulator::~QORManipulator() = default;
