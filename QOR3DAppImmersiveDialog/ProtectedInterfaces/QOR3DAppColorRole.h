// QOR3DAppColorRole: one colour setting, a red, green and blue attribute of a settings repository, known by its id.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORString.h"

#include <functional>
#include <vector>

// Roles are made by the role registry only (QOR3DAppColorRoleRegistry), which numbers them 0, 1,
// 2, ... in the order it registers them. An id is good for the running process only and is
// never stored. Roles compare by id alone: two roles with the same id are the same role, whatever
// names they carry.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppColorRole {
 public:
  QOR3DAppColorRole(const QOR3DAppColorRole&) = default;
  QOR3DAppColorRole(QOR3DAppColorRole&&) = default;
  QOR3DAppColorRole& operator=(const QOR3DAppColorRole&) = default;
  QOR3DAppColorRole& operator=(QOR3DAppColorRole&&) = default;
  ~QOR3DAppColorRole() = default;

  bool operator==(const QOR3DAppColorRole& other) const { return _id == other._id; }
  bool operator!=(const QOR3DAppColorRole& other) const { return _id != other._id; }

  int GetID() const { return _id; }

  // On a role kept somewhere, a reference to its name; on a temporary role, the name moved out
  // of it (the role's name is then empty).
  const QORString& GetSettingsRepositoryName() const& { return _repository; }
  QORString GetSettingsRepositoryName() &&;
  const QORString& GetAttributeName() const& { return _attribute; }
  QORString GetAttributeName() &&;

 private:
  friend class QOR3DAppColorRoleRegistry;
  QOR3DAppColorRole(int id, QORString repository, QORString attribute);

  int _id;
  QORString _repository;
  QORString _attribute;
};

// What the colour service calls back with: the roles whose colour changed.
typedef std::function<void(const std::vector<QOR3DAppColorRole>& changedRoles)> QOR3DAppColorRolesCallback;
