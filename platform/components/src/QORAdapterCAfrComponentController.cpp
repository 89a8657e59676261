// The controllers' adapter: its default event entry, which accepts every event.
#include "QORAdapterCAfrComponentController.h"

QOR_IMPLEMENT_CLASS(QORAdapterCAfrComponentController, QORBaseUnknown, "QORComponents")

QORAdapterCAfrComponentController::QORAdapterCAfrComponentController() = default;
QORAdapterCAfrComponentController::~QORAdapterCAfrComponentController() = default;

HRESULT QORAdapterCAfrComponentController::ProcessEvent(QORCAfrComponentControllerArg*) { return S_OK; }
