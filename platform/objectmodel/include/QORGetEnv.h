// Environment variables, telling a variable that is unset from one that is set but empty.
#pragma once

#include "QORTypes.h"

// S_OK and the value (possibly "") when name is set; E_FAIL and value null when it is not.
HRESULT QORGetEnv(const char* name, const char*& value);
// The value of name, or null when it is unset.
const char* QORGetEnvValue(const char* name);
// True when name is set, whatever its value.
bool QORIsEnvSet(const char* name);
// Sets (value non-null) or unsets (value null) name for this process.
void QORSetEnv(const char* name, const char* value);
