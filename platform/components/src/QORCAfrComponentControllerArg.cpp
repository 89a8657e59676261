// The controller argument: identity and construction.
#include "QORCAfrComponentControllerArg.h"

QOR_IMPLEMENT_CLASS(QORCAfrComponentControllerArg, QORBaseUnknown, "QORComponents")

QORCAfrComponentControllerArg::QORCAfrComponentControllerArg() = default;
QORCAfrComponentControllerArg::~QORCAfrComponentControllerArg() = default;
