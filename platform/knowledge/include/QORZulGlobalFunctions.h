// QORZulGlobalFunctions: the knowledge facility's entry points.
#pragma once

#include "QORZulVolatileFactory.h"

class QORZulGlobalFunctions {
 public:
  // Makes the facility's literal types and magnitudes ready; further calls do nothing.
  static void InitializeLiteralsEnvironment();
  // The factory of the process (borrowed); null while the facility is unavailable.
  static QORZulVolatileFactory* GetVolatileFactory();
  // A host without the knowledge facility switches it off (tests of callers that must cope).
  static void SetAvailable(bool available);
  static bool IsAvailable();
};
