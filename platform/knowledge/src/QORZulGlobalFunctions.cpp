// The knowledge facility's entry points: the literals, the factory of the process, and the facility switched off.
#include "QORZulGlobalFunctions.h"

namespace {
bool g_available = true;
bool g_initialised = false;
}  // namespace

void QORZulGlobalFunctions::InitializeLiteralsEnvironment() {
  if (g_initialised) return;
  QORIZulMagnitude::Get("LENGTH");
  g_initialised = true;
}

QORZulVolatileFactory* QORZulGlobalFunctions::GetVolatileFactory() {
  if (!g_available) return nullptr;
  InitializeLiteralsEnvironment();
  // Reachable for the life of the process.
  static QORZulVolatileFactory* factory = new QORZulVolatileFactory();
  return factory;
}

void QORZulGlobalFunctions::SetAvailable(bool available) { g_available = available; }
bool QORZulGlobalFunctions::IsAvailable() { return g_available; }
