// The value instance of a parameter: identity.
#include "QORZulValue.h"

QOR_IMPLEMENT_CLASS(QORZulValue, QORBaseUnknown, "QORKnowledge")

QORZulValue::~QORZulValue() = default;
