// The factories' access to the role registry.
#include "QOR3DAppColorFactoryBase.h"

#include "QOR3DAppColorRoleRegistry.h"

// Hands the factories the registry's own role, loading its repository on first request; null when
// no attribute matches.
const QOR3DAppColorRole* QOR3DAppColorFactoryBase::GetRoleFromRepoAndAttrib(const QORString& repository,
                                                                            const QORString& attribute) {
  return QOR3DAppColorRoleRegistry::FindRole(repository, attribute);
}
