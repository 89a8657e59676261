// The colour role registry: its lists, the metadata file search and the reading of colour attributes.
#include "QOR3DAppColorRoleRegistry.h"

#include "QORGetEnv.h"
#include "QORIXMLDOMDocumentBuilder.h"
#include "QORList.h"
#include "QORPath.h"

#include <iterator>
#include <vector>

struct QOR3DAppColorRoleRegistry::State {
  RoleList roles;
  // One entry per repository that yielded roles: its name and its first role.
  std::vector<std::pair<QORString, RoleIterator>> ranges;
  std::set<QORString> loaded;
  int roleCount = 0;
};

QOR3DAppColorRoleRegistry::State& QOR3DAppColorRoleRegistry::GetState() {
  // Made on first use, so that another library's static initialiser may already ask for roles.
  static State state;
  return state;
}

namespace {
// The attribute's value, or false when the element lacks it.
bool ReadAttribute(QORIXMLDOMElement* element, const char* name, QORUnicodeString& value) {
  return element && SUCCEEDED(element->GetAttribute(name, value));
}

QORIXMLDOMElement_var ElementAt(QORIXMLDOMNodeList* list, int index) {
  QORIXMLDOMNode_var node;
  if (!list || FAILED(list->Item(index, node)) || !node) return QORIXMLDOMElement_var();
  return QORIXMLDOMElement_var(node.Get());
}
}  // namespace

long QOR3DAppColorRoleRegistry::LoadRepositoryMetadata(const QORString& repository) {
  if (repository.IsEmpty()) return E_FAIL;
  State& state = GetState();
  if (!state.loaded.insert(repository).second) return 1;

  QORIXMLDOMElement_var root = ParseMetadataFile(repository);
  if (!root) return E_FAIL;
  QORIXMLDOMNodeList_var attributes;
  if (FAILED(root->GetElementsByTagName("st:attribute", attributes)) || !attributes) return E_FAIL;

  int registered = 0;
  const int attributeCount = attributes->GetLength();
  for (int i = 0; i < attributeCount; ++i) {
    QORIXMLDOMElement_var attribute = ElementAt(attributes, i);
    if (!attribute) break;
    QORUnicodeString name;
    bool readable = ReadAttribute(attribute, "Name", name);
    if (readable) {
      QORIXMLDOMNodeList_var values;
      if (SUCCEEDED(attribute->GetElementsByTagName("st:uint", values)) && values) {
        const int valueCount = values->GetLength();
        for (int j = 0; j < valueCount; ++j) {
          QORUnicodeString size;
          readable = ReadAttribute(ElementAt(values, j), "size", size);
          if (!readable || size != "3") continue;
          state.roles.push_back(QOR3DAppColorRole(state.roleCount++, repository, QORString(name.str())));
          if (registered++ == 0) state.ranges.emplace_back(repository, std::prev(state.roles.cend()));
        }
      }
    }
    // The last read decides: a missing name, or a last value without size, ends the reading.
    if (!readable) break;
  }
  return registered > 0 ? S_OK : E_FAIL;
}

const QOR3DAppColorRole* QOR3DAppColorRoleRegistry::FindRole(const QORString& repository, const QORString& attribute) {
  if (LoadRepositoryMetadata(repository) < 0) return nullptr;
  const RoleRange range = GetRepositoryRoles(repository);
  for (RoleIterator it = range.first; it != range.second; ++it)
    if (it->GetAttributeName() == attribute) return &*it;
  return nullptr;
}

QOR3DAppColorRoleRegistry::RoleRange QOR3DAppColorRoleRegistry::GetRepositoryRoles(const QORString& repository) {
  const State& state = GetState();
  for (size_t i = 0; i < state.ranges.size(); ++i) {
    if (state.ranges[i].first != repository) continue;
    const RoleIterator end = i + 1 < state.ranges.size() ? state.ranges[i + 1].second : state.roles.cend();
    return RoleRange(state.ranges[i].second, end);
  }
  return RoleRange(state.roles.cend(), state.roles.cend());
}

QOR3DAppColorRoleRegistry::RoleRange QOR3DAppColorRoleRegistry::GetRoles() {
  const State& state = GetState();
  return RoleRange(state.roles.cbegin(), state.roles.cend());
}

int QOR3DAppColorRoleRegistry::GetRoleCount() { return GetState().roleCount; }

const std::set<QORString>& QOR3DAppColorRoleRegistry::GetLoadedRepositories() { return GetState().loaded; }

QORUnicodeString QOR3DAppColorRoleRegistry::GetMetadataPath(const QORString& repository) {
  QORUnicodeString result("");
  const char* installPath = QORGetEnvValue("QORInstallPath");
  if (!installPath || !*installPath) return result;
  const QORUnicodeString relative =
      QORMakePath(QORMakePath("resources", "SettingsMetadata"), QORUnicodeString((repository + ".xml").str()));
  QORUnicodeString found;
  if (QORFindPath(relative, installPath, found) == S_OK) result = found;
  return result;
}

QORIXMLDOMElement_var QOR3DAppColorRoleRegistry::ParseMetadataFile(const QORString& repository) {
  QORIXMLDOMElement_var root;
  const QORUnicodeString path = GetMetadataPath(repository);
  if (path.IsEmpty()) return root;
  QORIXMLDOMDocumentBuilder_var builder;
  if (FAILED(CreateQORIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, builder)) || !builder) return root;
  const QORListValQORUnicodeString optionNames{QORUnicodeString("QORDoValidation")};
  const QORListValQORUnicodeString optionValues{QORUnicodeString("false")};
  QORIXMLDOMDocument_var document;
  if (SUCCEEDED(builder->Parse(path, document, optionNames, optionValues, nullptr)) && document)
    document->GetDocumentElement(root);
  return root;
}

QOR3DAppColorRole QOR3DAppColorRoleRegistry::MakeUnregisteredRole(QORString repository, QORString attribute) {
  return QOR3DAppColorRole(UnregisteredRoleId, std::move(repository), std::move(attribute));
}
