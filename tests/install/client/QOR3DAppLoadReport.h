// QOR3DAppLoadReport: loads the installed library by name through the platform and reports it.
#pragma once

#include "QORCheck.h"
#include "QOROMModule.h"

#include <cstdio>
#include <cstring>

// Loads the library called name, prints what the platform loaded and returns 0 when the
// library's module object was found and its registration table ran, 1 otherwise.
inline int QOR3DAppLoadAndReport(const char* name) {
  HRESULT hr = QORLoadModule(name);
  std::printf("QORLoadModule(%s): %s\n", name, hr == S_OK ? "S_OK" : hr == S_FALSE ? "S_FALSE" : "failed");
  if (hr != S_OK) return 1;
  // A second load finds the library already there.
  if (QORLoadModule(name) != S_FALSE || !QORIsModuleLoaded(name)) {
    std::printf("the library is not recorded as loaded\n");
    return 1;
  }
  const auto modules = QOROMModule::LoadedModules();
  std::printf("loaded modules: %zu\n", modules.size());
  const QOROMModule* own = nullptr;
  for (const QOROMModule* m : modules)
    if (std::strcmp(m->GetName(), name) == 0) own = m;
  if (!own || !own->HasRun()) {
    std::printf("no module object of %s has run\n", name);
    return 1;
  }
  std::printf("module %s: %d registration entries\n", own->GetName(), own->GetEntryCount());
  if (QORCheckLog::Count() != 0) {
    std::printf("check reports: %d\n", QORCheckLog::Count());
    return 1;
  }
  return 0;
}
