// Graphic primitives: the virtual destructor, out of line, and no shape by default.
#include "QORGraphicPrimitive.h"

QORGraphicPrimitive::~QORGraphicPrimitive() = default;

void QORGraphicPrimitive::AppendShapes(std::vector<QORShape>&) const {}
