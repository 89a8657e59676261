// Environment access.
#include "QORGetEnv.h"

#include <cstdlib>

// Reads and changes the process environment through the C library; a variable holding an empty
// string counts as set, and setting null removes it.
HRESULT QORGetEnv(const char* name, const char*& value) {
  value = name ? std::getenv(name) : nullptr;
  return value ? S_OK : E_FAIL;
}

const char* QORGetEnvValue(const char* name) { return name ? std::getenv(name) : nullptr; }

bool QORIsEnvSet(const char* name) { return QORGetEnvValue(name) != nullptr; }

void QORSetEnv(const char* name, const char* value) {
  if (!name || !*name) return;
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}
