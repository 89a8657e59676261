// The colour factory: the attribute names of its roles and the roles found for them.
#include "QOR3DAppColorFactory.h"

#include "QOR3DAppColorRoleRegistry.h"
#include "QORCheck.h"

#include <iterator>

namespace {
// Serves colour roles by enumeration value, so that callers need no names or registry ids. Init
// fills the tables once from the role rows. GetRole then looks a role up by attribute name on its
// first request and keeps the pointer until the registry starts a new generation. A role that
// cannot be found is answered with a placeholder, so the returned reference is valid in that case
// too.
constexpr const char* kRepositoryName = "QOR3DAppColors";

struct QOR3DAppColorRoleRow {
  int value;
  const char* attribute;
};
constexpr QOR3DAppColorRoleRow kRoleRows[] = {
#define QOR3DAPP_COLOR_ROLE(value, name) {value, #name},
#include "QOR3DAppColorFactoryRoles.def"
#undef QOR3DAPP_COLOR_ROLE
};
static_assert(std::size(kRoleRows) == QOR3DAppColorFactory::RoleCount, "the colour factory has 40 roles");

// Init and GetRole index their vectors by role value; a gap or a swapped row in the .def file
// stops the build here.
constexpr bool RowsAreInValueOrder() {
  for (int i = 0; i < QOR3DAppColorFactory::RoleCount; ++i)
    if (kRoleRows[i].value != i) return false;
  return true;
}
static_assert(RowsAreInValueOrder(), "each row of the role table sits at its value");
}  // namespace

bool QOR3DAppColorFactory::_isInit = false;
unsigned QOR3DAppColorFactory::_cachedGeneration = 0;
std::vector<QORString> QOR3DAppColorFactory::_roleAttribNames;
// Pointers into the registry's own roles; null means not looked up yet, or looked up without
// success.
std::vector<const QOR3DAppColorRole*> QOR3DAppColorFactory::_cachedRoles;
std::vector<QOR3DAppColorRole> QOR3DAppColorFactory::_unresolvedRoles;

void QOR3DAppColorFactory::Init() {
  if (_isInit) return;
  _cachedRoles.assign(RoleCount, nullptr);
  _roleAttribNames.assign(RoleCount, QORString(""));
  // One placeholder per role plus one: index 40 answers values such as -1 or 40.
  _unresolvedRoles.reserve(RoleCount + 1);
  for (const QOR3DAppColorRoleRow& row : kRoleRows) {
    _roleAttribNames[row.value] = QORString(row.attribute);
    _unresolvedRoles.push_back(QOR3DAppColorRoleRegistry::MakeUnregisteredRole(kRepositoryName, row.attribute));
  }
  // The last one stands for values outside the enumeration.
  _unresolvedRoles.push_back(QOR3DAppColorRoleRegistry::MakeUnregisteredRole("", ""));
  _isInit = true;
}

const QOR3DAppColorRole& QOR3DAppColorFactory::GetRole(Role role) {
  Init();
  const int value = static_cast<int>(role);
  if (value < 0 || value >= RoleCount) {
    Check_TRUE_Failed__("role >= 0 && role < QOR3DAppColorFactory::RoleCount",
                        "QOR3DAppColorFactory::GetRole takes a value of QOR3DAppColorFactory::Role.", __FILE__,
                        __LINE__);
    return _unresolvedRoles.back();
  }
  // The registry forgot the roles found before (a session ended): each is looked up again from
  // the table, under the ids the new session gives.
  if (QOR3DAppColorRoleRegistry::GenerationChanged(_cachedGeneration)) _cachedRoles.assign(RoleCount, nullptr);
  // Reached only after the generation test, because a pointer from an earlier generation would
  // dangle.
  if (_cachedRoles[value]) return *_cachedRoles[value];
  const QOR3DAppColorRole* pRole = GetRoleFromRepoAndAttrib(kRepositoryName, _roleAttribNames[value]);
  // A failed lookup stores null again, so the next call searches and reports once more.
  _cachedRoles[value] = pRole;
  if (!pRole) {
    Check_Pointer_Failed__("pRole", "Failed to instantiate color in QOR3DAppColorFactory.", __FILE__, __LINE__);
    return _unresolvedRoles[value];
  }
  return *pRole;
}
