// Identity of the dialog agent.
#include "QORDialogAgent.h"

QOR_IMPLEMENT_CLASS(QORDialogAgent, QORCommand, "QORCommands")

QORDialogAgent::QORDialogAgent(const QORString& name, QORCommand* father) : QORCommand(father, name) {}

QORDialogAgent::~QORDialogAgent() = default;
