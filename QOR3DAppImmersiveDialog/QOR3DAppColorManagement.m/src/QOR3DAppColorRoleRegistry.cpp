// The colour role registry: its lists, the metadata file search and the reading of colour attributes.
#include "QOR3DAppColorRoleRegistry.h"

#include "QORApplication.h"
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
  // The main application the roles were registered under: a session's, which ends with it.
  QORBaseUnknown_WR application;
  bool underApplication = false;
  unsigned generation = 0;
};

QOR3DAppColorRoleRegistry::State& QOR3DAppColorRoleRegistry::GetState() {
  // Made on first use, so that another library's static initialiser may already ask for roles.
  static State state;
  // The roles are a session's: once the main application they were registered under is gone,
  // or another one runs, the next session starts from no roles and loads its own, with ids
  // from 0 again. The application is followed weakly: a new one may take the old one's address.
  QORApplication* current = QORApplication::MainApplication();
  if (state.application.Peek() != current || (state.underApplication && state.application.IsNull())) {
    state.roles.clear();
    state.ranges.clear();
    state.loaded.clear();
    state.roleCount = 0;
    ++state.generation;
    state.application.Set(current);
    state.underApplication = current != nullptr;
  }
  return state;
}

namespace {
// The attribute's value, or false when the element lacks it.
bool ReadAttribute(QORIXMLDOMElement* element, const char* name, QORUnicodeString& value) {
  return element && SUCCEEDED(element->GetAttribute(name, value));
}

// What the registry reads of a metadata document, gathered in one pass over it.
struct QORColorMetadata {
  enum class Size { Missing, Three, Other };
  struct Attribute {
    bool named = false;
    QORString name;
    // The st:uint elements below the attribute: the elements below one element follow each other
    // in document order, so they are one run [firstValue, endValue) of values.
    size_t firstValue = 0, endValue = 0;
  };
  std::vector<Attribute> attributes;  // every st:attribute below the root, in document order
  std::vector<Size> values;           // the size of every st:uint below the root, in document order
};

// One pre-order walk with a stack of its own, so that neither the time (asking each attribute
// for the elements below it would walk nested attributes again and again) nor the call depth
// grows with the nesting of the document. False when a list of children cannot be had.
bool ReadColorMetadata(QORIXMLDOMElement* root, QORColorMetadata& metadata) {
  struct Level {
    QORIXMLDOMNodeList_var children;
    int next = 0;
    long attribute = -1;  // the st:attribute whose children these are, or -1
  };
  std::vector<Level> stack(1);
  if (FAILED(root->GetChildNodes(stack.back().children)) || !stack.back().children) return false;
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next >= level.children->GetLength()) {
      if (level.attribute >= 0) metadata.attributes[static_cast<size_t>(level.attribute)].endValue = metadata.values.size();
      stack.pop_back();
      continue;
    }
    QORIXMLDOMNode_var node;
    if (FAILED(level.children->Item(level.next++, node)) || !node) return false;
    QORIXMLDOMElement_var element(node.Get());
    if (!element) continue;
    QORUnicodeString tag, value;
    element->GetTagName(tag);
    long attribute = -1;
    if (tag == "st:attribute") {
      QORColorMetadata::Attribute read;
      read.named = ReadAttribute(element, "Name", value);
      read.name = QORString(value.str());
      read.firstValue = read.endValue = metadata.values.size();
      attribute = static_cast<long>(metadata.attributes.size());
      metadata.attributes.push_back(std::move(read));
    } else if (tag == "st:uint") {
      metadata.values.push_back(!ReadAttribute(element, "size", value) ? QORColorMetadata::Size::Missing
                                : value == "3"                        ? QORColorMetadata::Size::Three
                                                                      : QORColorMetadata::Size::Other);
    }
    Level below;
    below.attribute = attribute;
    if (FAILED(element->GetChildNodes(below.children)) || !below.children) return false;
    // level is not used past this point: the push may move it.
    stack.push_back(std::move(below));
  }
  return true;
}
}  // namespace

long QOR3DAppColorRoleRegistry::LoadRepositoryMetadata(const QORString& repository) {
  if (repository.IsEmpty()) return E_FAIL;
  State& state = GetState();
  if (!state.loaded.insert(repository).second) return 1;

  QORIXMLDOMElement_var root = ParseMetadataFile(repository);
  if (!root) return E_FAIL;
  QORColorMetadata metadata;
  if (!ReadColorMetadata(root, metadata)) return E_FAIL;

  int registered = 0;
  for (const QORColorMetadata::Attribute& attribute : metadata.attributes) {
    bool readable = attribute.named;
    if (readable) {
      for (size_t j = attribute.firstValue; j < attribute.endValue; ++j) {
        readable = metadata.values[j] != QORColorMetadata::Size::Missing;
        if (metadata.values[j] != QORColorMetadata::Size::Three) continue;
        state.roles.push_back(QOR3DAppColorRole(state.roleCount++, repository, attribute.name));
        if (registered++ == 0) state.ranges.emplace_back(repository, std::prev(state.roles.cend()));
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

unsigned QOR3DAppColorRoleRegistry::GetGeneration() { return GetState().generation; }

bool QOR3DAppColorRoleRegistry::GenerationChanged(unsigned& seen) {
  const unsigned generation = GetGeneration();
  if (generation == seen) return false;
  seen = generation;
  return true;
}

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
