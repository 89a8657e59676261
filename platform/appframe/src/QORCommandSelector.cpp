// QORCommandSelector: the weakly followed active command.
#include "QORCommandSelector.h"

QOR_IMPLEMENT_CLASS(QORCommandSelector, QORCommand, "QORAppFrame")

QORCommandSelector::QORCommandSelector() : QORCommand(nullptr, QORString("QORCommandSelector")) {}

QORCommandSelector::~QORCommandSelector() = default;
