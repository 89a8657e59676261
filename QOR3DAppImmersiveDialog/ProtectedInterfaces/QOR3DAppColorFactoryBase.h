// QOR3DAppColorFactoryBase: the role registry's face for factories of colour roles.
#pragma once

#include "QOR3DAppColorRole.h"
#include "QOR3DAppImmersiveDialogExport.h"
#include "QORString.h"

// A static service without instances; a factory derives from it to find its roles.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppColorFactoryBase {
 public:
  QOR3DAppColorFactoryBase() = delete;

 protected:
  // The role of the registry (QOR3DAppColorRoleRegistry::FindRole), loading the repository's
  // metadata on first use; null when the repository declares no such colour.
  static const QOR3DAppColorRole* GetRoleFromRepoAndAttrib(const QORString& repository, const QORString& attribute);
};
