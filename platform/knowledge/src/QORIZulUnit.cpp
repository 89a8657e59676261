// A unit of a magnitude: its name and factor.
#include "QORIZulUnit.h"

QOR_IMPLEMENT_CLASS(QORIZulUnit, QORBaseUnknown, "QORKnowledge")

QORIZulUnit::QORIZulUnit(const QORString& name, double factor) : _name(name), _factor(factor) {}
QORIZulUnit::~QORIZulUnit() = default;
