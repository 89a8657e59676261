// QOR3DAppColorFactory: the library's own 40 colour roles of the repository "QOR3DAppColors", by name.
#pragma once

#include "QOR3DAppColorFactoryBase.h"
#include "QOR3DAppColorRole.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORString.h"

#include <vector>

// A component asks GetRole for the role of a value and hands it to the colour manager. The first
// call of a session loads the metadata of "QOR3DAppColors" through the role registry; the role ids
// are those the registry gave (document order of the metadata file), not the enumeration values.
// User-interface thread only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppColorFactory : public QOR3DAppColorFactoryBase {
 public:
  enum Role : int {
#define QOR3DAPP_COLOR_ROLE(value, name) name = value,
#include "QOR3DAppColorFactoryRoles.def"
#undef QOR3DAPP_COLOR_ROLE
  };
  static constexpr int RoleCount = 40;

  QOR3DAppColorFactory() = delete;

  // The shared role of value: the same object on every call of a session once found. When the repository does
  // not declare it, "pRole" is reported with "Failed to instantiate color in QOR3DAppColorFactory."
  // and the result is an unregistered role (QOR3DAppColorRoleRegistry::MakeUnregisteredRole) with
  // the value's names, which every colour operation treats as unknown; the next call looks the
  // role up again. A value outside 0 to 39 is reported too and gives an unregistered role with
  // empty names.
  static const QOR3DAppColorRole& GetRole(Role role);

 private:
  static void Init();

  static bool _isInit;
  static std::vector<QORString> _roleAttribNames;
  static std::vector<const QOR3DAppColorRole*> _cachedRoles;
  // The registry generation the cached roles were found under (QOR3DAppColorRoleRegistry::GetGeneration).
  static unsigned _cachedGeneration;
  // What GetRole hands out while a value's role cannot be found; never resized once made.
  static std::vector<QOR3DAppColorRole> _unresolvedRoles;
};
