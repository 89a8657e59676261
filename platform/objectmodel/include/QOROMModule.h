// QOROMModule: a loaded library's module object over its registration table, and loading
// libraries by name.
#pragma once

#include "QORTypes.h"

#include <string>
#include <vector>

class QOROMModule;
class QORBaseUnknown;
// One entry of a registration table: makes one dictionary row and returns the module object.
typedef QOROMModule* (*QORRegistrationFunction)();

// The two ends of a registration table: the leading and the trailing null entry.
struct QOROMModuleInfo {
  const QORRegistrationFunction* first;
  const QORRegistrationFunction* end;
};

class QOROMModule {
 public:
  // Records the module; the platform runs its table once, when the library that holds it has
  // been loaded (or at once for a module of an already loaded image, see RunPendingModules).
  explicit QOROMModule(const QOROMModuleInfo& info);
  ~QOROMModule();
  QOROMModule(const QOROMModule&) = delete;
  QOROMModule& operator=(const QOROMModule&) = delete;

  const QOROMModuleInfo& GetInfo() const { return _info; }
  // Non-null entries strictly between the two ends.
  int GetEntryCount() const;
  const char* GetName() const { return _name.c_str(); }
  bool HasRun() const { return _run; }

  // Runs every non-null entry of every module recorded but not yet run, once, tagging the
  // rows with moduleName. Returns how many entries ran.
  static int RunPendingModules(const char* moduleName);
  static std::vector<const QOROMModule*> LoadedModules();

 private:
  QOROMModuleInfo _info;
  std::string _name;
  bool _run = false;
};

// Loads lib<name>.so (searched next to the platform's own libraries, then on the system's
// path), runs the tables of the modules it brought, and returns S_OK; a library loaded
// before is not loaded again (S_FALSE). E_FAIL, with a check report naming the loader's
// error, when it cannot be loaded. name must be a plain library name: no path separator.
HRESULT QORLoadModule(const char* name);
bool QORIsModuleLoaded(const char* name);

// Creates an object of className, loading libraryName first when it is given.
QORBaseUnknown* QORCreateExternalObject(const char* className, const char* libraryName);

// The module whose registration table is running, for the dictionary's rows; "" outside.
const char* QORCurrentRegisteringModule();
