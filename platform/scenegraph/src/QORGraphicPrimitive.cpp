// Graphic primitives: the virtual destructor, out of line.
#include "QORGraphicPrimitive.h"

QORGraphicPrimitive::~QORGraphicPrimitive() = default;
