// A colour role's construction and the moving out of its names.
#include "QOR3DAppColorRole.h"

#include <utility>

QOR3DAppColorRole::QOR3DAppColorRole(int id, QORString repository, QORString attribute)
    : _id(id), _repository(std::move(repository)), _attribute(std::move(attribute)) {}

QORString QOR3DAppColorRole::GetSettingsRepositoryName() && { return std::exchange(_repository, QORString("")); }

QORString QOR3DAppColorRole::GetAttributeName() && { return std::exchange(_attribute, QORString("")); }
