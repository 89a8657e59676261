// Module objects and the loader that runs their registration tables.
#include "QOROMModule.h"

#include "QORCheck.h"
#include "QORFillDictionary.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace {
struct ModuleState {
  std::recursive_mutex mutex;
  std::vector<QOROMModule*> modules;   // every module object alive, in construction order
  std::map<std::string, void*> loaded; // library name -> handle
  std::string registering;
};
ModuleState& State() {
  static ModuleState* s = new ModuleState();
  return *s;
}

// Folder of the library that holds this code, with its trailing separator, "" when unknown:
// the platform's libraries and the libraries they load lie side by side. The library is not
// moved while it is mapped, so the folder is found once.
const std::string& OwnFolder() {
  static const std::string folder = [] {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname) return std::string();
    const std::string parent = std::filesystem::path(info.dli_fname).parent_path().string();
    return parent.empty() || parent.back() == '/' ? parent : parent + "/";
  }();
  return folder;
}

bool IsPlainName(const char* name) {
  if (!name || !*name) return false;
  std::string s(name);
  return s.find('/') == std::string::npos && s.find('\\') == std::string::npos && s != "." && s != "..";
}
}  // namespace

QOROMModule::QOROMModule(const QOROMModuleInfo& info) : _info(info) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  State().modules.push_back(this);
}

QOROMModule::~QOROMModule() {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  auto& m = State().modules;
  m.erase(std::remove(m.begin(), m.end(), this), m.end());
}

int QOROMModule::GetEntryCount() const {
  int n = 0;
  if (!_info.first || !_info.end) return 0;
  for (const QORRegistrationFunction* p = _info.first + 1; p < _info.end; ++p) n += *p != nullptr;
  return n;
}

int QOROMModule::RunPendingModules(const char* moduleName) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  int ran = 0;
  std::string previous = State().registering;
  State().registering = moduleName ? moduleName : "";
  for (QOROMModule* m : std::vector<QOROMModule*>(State().modules)) {
    if (m->_run) continue;
    m->_run = true;
    m->_name = State().registering;
    if (!m->_info.first || !m->_info.end || m->_info.end < m->_info.first) continue;
    for (const QORRegistrationFunction* p = m->_info.first + 1; p < m->_info.end; ++p) {
      if (!*p) continue;
      (*p)();
      ++ran;
    }
  }
  State().registering = previous;
  return ran;
}

std::vector<const QOROMModule*> QOROMModule::LoadedModules() {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  return {State().modules.begin(), State().modules.end()};
}

const char* QORCurrentRegisteringModule() { return State().registering.c_str(); }

bool QORIsModuleLoaded(const char* name) {
  if (!name) return false;
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  return State().loaded.count(name) > 0;
}

HRESULT QORLoadModule(const char* name) {
  if (!IsPlainName(name)) {
    Check_TRUE_Failed__("IsPlainName(name)", "a module is loaded by its plain name, never by a path", __FILE__, __LINE__);
    return E_INVALIDARG;
  }
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  if (State().loaded.count(name)) return S_FALSE;
  const std::string file = std::string("lib") + name + ".so";
  void* handle = nullptr;
  // Tried beside the platform first: a library missing there fails to open like one that does
  // not load, and either way the system's path is searched next.
  if (const std::string& own = OwnFolder(); !own.empty()) handle = dlopen((own + file).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* err = dlerror();
    CheckFailure__("cannot load module", err ? err : name, __FILE__, __LINE__);
    return E_FAIL;
  }
  State().loaded[name] = handle;
  QOROMModule::RunPendingModules(name);
  return S_OK;
}

QORBaseUnknown* QORCreateExternalObject(const char* className, const char* libraryName) {
  if (libraryName && *libraryName) {
    std::string lib(libraryName);
    if (lib.rfind("lib", 0) == 0) lib = lib.substr(3);
    if (FAILED(QORLoadModule(lib.c_str()))) return nullptr;
  }
  return QORObjectDictionary::CreateObject(className);
}
