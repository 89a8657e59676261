// Building introspection meta-classes from rows.
#include "QORSYPMetaClassBuilder.h"

#include "QORCheck.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// Collects rows of properties, events and handlers into a pending meta-class and publishes it
// under its class name. The Set methods have to be called before CreateMetaClass, which adds the
// rows kept apart for the class, fills in the creator, base name and entries, and hands the result
// to the registry. Rows given to the static AddClassProperties methods wait in a map shared by all
// builders, and are refused once the class is published.
QOR_IMPLEMENT_CLASS(QORSYPMetaClassBuilder, QORBaseUnknown, "QORIntrospection")

namespace {
const char* Text(const char* s) { return s ? s : ""; }

// The rows added apart from the builders, by class name.
struct ClassRows {
  // Only the count and the pointer are kept, so the caller's rows have to stay valid until the
  // meta-class is built.
  std::vector<std::pair<int, const QORSYPPropertyRow*>> boxed;
  std::vector<std::pair<int, const QORSYPPropertyRow_int*>> ints;
  std::vector<std::pair<int, const QORSYPPropertyRow_QORUnicodeString*>> strings;
};
struct ExtraRows {
  std::mutex mutex;
  std::map<std::string, ClassRows> byClass;
};
ExtraRows& TheExtraRows() {
  static ExtraRows rows;
  return rows;
}
// Kept rows are read once, just before publication, so rows for a class already published would
// have no effect and are reported instead.
bool RefusedForPublished(const char* className, int count, const void* rows) {
  if (!className || !*className || count <= 0 || !rows) {
    Check_Pointer_Failed__("rows", "class property rows without class or rows are ignored", __FILE__, __LINE__);
    return true;
  }
  // Find runs no builder. ForName would build the class right here, before its extra rows were
  // kept.
  if (QORSYPMetaClass::Find(className)) {
    Check_TRUE_Failed__("meta-class not yet created", className, __FILE__, __LINE__);
    return true;
  }
  return false;
}

// Keeps rows in the list of className that member names, unless they come too late.
template <class Row>
void Keep(const char* className, int count, const Row* rows,
          std::vector<std::pair<int, const Row*>> ClassRows::*member) {
  if (RefusedForPublished(className, count, rows)) return;
  // Several calls for one class add up, and each list keeps the order of the calls.
  ExtraRows& extra = TheExtraRows();
  std::lock_guard<std::mutex> lock(extra.mutex);
  (extra.byClass[className].*member).emplace_back(count, rows);
}
}  // namespace

void QORSYPMetaClassBuilder::AddClassProperties(const char* className, int count, const QORSYPPropertyRow* rows) {
  Keep(className, count, rows, &ClassRows::boxed);
}

void QORSYPMetaClassBuilder::AddClassProperties_int(const char* className, int count,
                                                    const QORSYPPropertyRow_int* rows) {
  Keep(className, count, rows, &ClassRows::ints);
}

void QORSYPMetaClassBuilder::AddClassProperties_QORUnicodeString(const char* className, int count,
                                                                 const QORSYPPropertyRow_QORUnicodeString* rows) {
  Keep(className, count, rows, &ClassRows::strings);
}

QORSYPMetaClassBuilder::QORSYPMetaClassBuilder(const char* className, const char* namespaceName,
                                               const char* namespacePrefix)
    : _pending(nullptr, [](QORSYPMetaClass* m) { delete m; }),
      _className(Text(className)),
      _namespaceName(Text(namespaceName)),
      _namespacePrefix(Text(namespacePrefix)) {
  _pending.reset(new QORSYPMetaClass(_className.c_str(), _namespaceName.c_str(), _namespacePrefix.c_str()));
}

// A meta-class still pending is deleted here; a published one has left _pending and stays alive.
QORSYPMetaClassBuilder::~QORSYPMetaClassBuilder() = default;

const char* QORSYPMetaClassBuilder::GetClassName() const { return _className.c_str(); }
const char* QORSYPMetaClassBuilder::GetNamespaceName() const { return _namespaceName.c_str(); }
const char* QORSYPMetaClassBuilder::GetNamespacePrefix() const { return _namespacePrefix.c_str(); }

// Tells whether there are rows to add. A count of zero or less is passed over quietly, while a
// positive count without rows is reported.
bool QORSYPMetaClassBuilder::Accepting(int count, const void* rows, int line) {
  if (!_pending) {
    Check_TRUE_Failed__("meta-class not yet created", "declarations after CreateMetaClass are ignored", __FILE__, line);
    return false;
  }
  if (count > 0 && !rows) {
    Check_Pointer_Failed__("rows", "", __FILE__, line);
    return false;
  }
  return count > 0;
}

// One body for the three kinds of property rows. Rows are added in the order given, which matters
// because lookups take the first match.
template <class Row>
void QORSYPMetaClassBuilder::AddProperties(int count, const Row* rows) {
  if (!Accepting(count, rows, __LINE__)) return;
  for (int i = 0; i < count; ++i) {
    // A row without a name is reported and skipped, and the rows after it are still added.
    if (!rows[i].name || !*rows[i].name) {
      Check_Pointer_Failed__("name", "property row without name", __FILE__, __LINE__);
      continue;
    }
    _pending->_properties.emplace_back(rows[i]);
  }
}

void QORSYPMetaClassBuilder::SetProperties_int(int count, const QORSYPPropertyRow_int* rows) { AddProperties(count, rows); }

void QORSYPMetaClassBuilder::SetProperties_QORUnicodeString(int count, const QORSYPPropertyRow_QORUnicodeString* rows) {
  AddProperties(count, rows);
}

void QORSYPMetaClassBuilder::SetProperties(int count, const QORSYPPropertyRow* rows) { AddProperties(count, rows); }

void QORSYPMetaClassBuilder::SetEvents(int count, const QORSYPEventRow* rows) {
  if (!Accepting(count, rows, __LINE__)) return;
  for (int i = 0; i < count; ++i) {
    if (!rows[i].name || !*rows[i].name) {
      Check_Pointer_Failed__("name", "event row without name", __FILE__, __LINE__);
      continue;
    }
    _pending->_events.push_back(QORSYPMetaClass::Event{rows[i].name, rows[i].getter});
  }
}

void QORSYPMetaClassBuilder::SetEventHandlers(int count, const QORSYPEventHandlerRow* rows) {
  if (!Accepting(count, rows, __LINE__)) return;
  for (int i = 0; i < count; ++i) {
    if (!rows[i].name || !*rows[i].name) {
      Check_Pointer_Failed__("name", "handler row without name", __FILE__, __LINE__);
      continue;
    }
    _pending->_handlers.push_back(QORSYPMetaClass::EventHandler{rows[i].name, rows[i].argsMeta, rows[i].factory});
  }
}

// Returns S_OK when the pending meta-class was published, S_FALSE when the name was already taken
// or the call is a repeat, and E_FAIL without a class name.
HRESULT QORSYPMetaClassBuilder::CreateMetaClass(QORCreateFunction creator, const char* baseClassName,
                                                const QORSYPRoutedEventEntries* entries) {
  if (!_pending) return _made ? S_FALSE : E_FAIL;
  if (_className.empty()) {
    Check_TRUE_Failed__("class name", "a meta-class needs a class name", __FILE__, __LINE__);
    return E_FAIL;
  }
  ClassRows extra;
  {
    ExtraRows& all = TheExtraRows();
    std::lock_guard<std::mutex> lock(all.mutex);
    auto it = all.byClass.find(_className);
    // Copied under the lock, so that the properties can be added without holding it.
    if (it != all.byClass.end()) extra = it->second;
  }
  // These follow the builder's own rows, so an extra row cannot replace a property the builder
  // declared. Among extra rows of one name an int row is found before a string row, and a string
  // row before a boxed one, whatever the order of the calls.
  for (const auto& [count, rows] : extra.ints) AddProperties(count, rows);
  for (const auto& [count, rows] : extra.strings) AddProperties(count, rows);
  for (const auto& [count, rows] : extra.boxed) AddProperties(count, rows);
  QORSYPMetaClass* meta = _pending.get();
  meta->_creator = creator;
  meta->_baseClassName = Text(baseClassName);
  if (entries) {
    meta->_entries = *entries;
    meta->_hasEntries = true;
  }
  // The meta-class has to be complete by now, since other threads can find it as soon as it is
  // published.
  if (QORSYPMetaClass::Publish(meta)) {
    _made = _pending.release();
    return S_OK;
  }
  // The name was taken first by another meta-class, so this one is deleted and the published one
  // is noted as the result.
  _pending.reset();
  _made = QORSYPMetaClass::Find(_className.c_str());
  return S_FALSE;
}
