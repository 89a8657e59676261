// QORFrmContext: the current context.
#include "QORFrmContext.h"

// Keeps one process-wide current context as a plain pointer without a reference, which the
// context's own destructor clears if it still points there.
QOR_IMPLEMENT_CLASS(QORFrmContext, QORBaseUnknown, "QORAppFrame")

namespace {
QORFrmContext* g_currentContext = nullptr;
}

QORFrmContext::QORFrmContext() = default;

QORFrmContext::~QORFrmContext() {
  if (g_currentContext == this) g_currentContext = nullptr;
}

QORFrmContext* QORFrmContext::GetContext() { return g_currentContext; }

void QORFrmContext::MakeCurrent() { g_currentContext = this; }
