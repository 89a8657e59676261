// The framework's components by name: the registry, the instantiation from UI template files and the deletion.
#include "QORCAfrComponentServices.h"

#include "QORCAfrComponent.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORFillDictionary.h"
#include "QORGetEnv.h"
#include "QORPath.h"
#include "QORSYPMetaClass.h"

#include "QORBoxingOf.h"
#include "QORCmdWorkshop.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPProperty.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <algorithm>
#include <cstring>

namespace {
// Reachable for the whole process; emptied by DeleteAllComponents.
std::vector<QORSmartPtr<QORCAfrComponent>>& Registry() {
  // Allocated and not deleted, so no component is released by static destruction at exit, when
  // what it refers to may be gone already. Being created at the first call, it does not depend on
  // the initialisation order of other files.
  static auto* registry = new std::vector<QORSmartPtr<QORCAfrComponent>>();
  return *registry;
}

// Sees registered roots only, not their child elements. The pointer is borrowed: callers add a
// reference before they hand it out.
QORCAfrComponent* Find(const QORString& name) {
  for (QORSmartPtr<QORCAfrComponent>& c : Registry())
    if (c->Name() == name) return c.Get();
  return nullptr;
}

void Report(const char* what, const std::string& detail) { CheckFailure__(what, detail.c_str(), __FILE__, __LINE__); }

// <Property Name="..." Value="..."/> under an element with an object: the object's introspected
// property of that name takes the value, read as the property's type (an integer whole, a
// string as it stands); a property the object lacks or a value it refuses is reported.
void SetTemplateProperties(const pugi::xml_node& node, QORBaseUnknown* object) {
  for (pugi::xml_node p : node.children("Property")) {
    const std::string name = p.attribute("Name").as_string("");
    const std::string text = p.attribute("Value").as_string("");
    QORISYPIntrospectable_var intro = QORQueryInterface<QORISYPIntrospectable>(object->GetImpl());
    QORSYPMetaClass* meta = intro ? intro->GetSYPMetaClass() : nullptr;
    // An object without introspection, one without a meta-class and a property without a name all
    // end up here as null, and get the same report.
    const QORSYPProperty* property = meta && !name.empty() ? meta->FindProperty(name.c_str()) : nullptr;
    if (!property) {
      Report("Unknown element object property", name);
      continue;
    }
    const std::string type = property->GetTypeName();
    QORBaseUnknown* box = nullptr;
    if (type == "QORString") {
      box = QORBoxingOfQORString::Box(QORString(text));
    } else if (type == "QORUnicodeString") {
      // The string types are told apart by type name, before the kind is tested. A property of
      // another type that is not of integer kind leaves box null and is reported as refused.
      box = QORBoxingOfQORUnicodeString::Box(QORUnicodeString(text));
    } else if (property->GetKind() == QORSYPProperty::IntKind) {
      char* end = nullptr;
      // strtol sets errno on overflow but does not clear it on success, so an older error would
      // otherwise reject a good number.
      errno = 0;
      const long value = std::strtol(text.c_str(), &end, 10);
      // The whole text must be one int: "42" passes, "42px" stops at the p, and an empty text is
      // refused. "3000000000" exceeds INT_MAX where long has 64 bits; where it has 32, errno
      // reports the overflow.
      if (!text.empty() && end && *end == '\0' && errno == 0 && value >= INT_MIN && value <= INT_MAX)
        box = QORBoxingOfint::Box(static_cast<int>(value));
    }
    QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(box);
    // Compared with S_OK, not tested with FAILED, so a setter that answers S_FALSE also counts as
    // refusing the value.
    if (!box || intro->SetProperty(QORUnicodeString(name), box) != S_OK)
      Report("Element object property value refused", name + " = " + text);
  }
}

// An element named after a command container ("<container>ContainerView") whose template says
// what its items are (ItemObject, and optionally ItemStyle and ItemTemplate) shows that
// container: the frame makes the view of it, which the element holds.
void ShowContainer(const pugi::xml_node& node, const QORString& name, QORCAfrComponent* element,
                   QORBaseUnknown* object) {
  const char* itemClass = node.attribute("ItemObject").as_string(nullptr);
  static const std::string suffix = "ContainerView";
  const std::string& full = name.str();
  // The size test demands something before the suffix. "EditContainerView" has 17 characters and
  // the suffix 13, so the container is "Edit"; a bare "ContainerView" names no container and is
  // ignored.
  if (!itemClass || full.size() <= suffix.size() || full.compare(full.size() - suffix.size(), suffix.size(), suffix) != 0)
    return;
  QORBaseUnknown* made = QORObjectDictionary::CreateObject("QORVidCmdContainerView");
  QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(made);
  QORCmdContainerView* view = made ? QORSysDynamicCast<QORCmdContainerView>(made) : nullptr;
  if (!view) {
    Report("No command container view in the toolkit", full);
    return;
  }
  view->SetContainerName(QORString(full.substr(0, full.size() - suffix.size())));
  // On failure neither the element nor the workshop has been given the view, so held drops it on
  // return.
  if (FAILED(view->Present(object, QORString(itemClass), QORString(node.attribute("ItemStyle").as_string("")),
                           QORString(node.attribute("ItemTemplate").as_string(""))))) {
    Report("Element object cannot show a command container", full);
    return;
  }
  // Element and workshop are given the view together; Dismantle later takes it out of the workshop
  // through the pointer stored here.
  element->SetContainerView(view);
  QORCmdWorkshop::GetGlobal()->AddContainerView(view);
}

// Builds an element and, by recursion, its whole subtree. Controllers are attached here but
// receive no ComponentRegistered event until Register runs on the finished tree. root affects only
// the default visibility.
QORSmartPtr<QORCAfrComponent> MakeElement(const pugi::xml_node& node, const QORString& name, bool root) {
  const char* type = node.attribute("Type").as_string("");
  QORSmartPtr<QORCAfrComponent> made;
  if (*type) {
    if (QORBaseUnknown* created = QORObjectDictionary::CreateObject(type)) {
      made = QORSysDynamicCast<QORCAfrComponent>(created);
      created->Release();
    }
  }
  // Reached for an empty type, an unknown one and one that is not a component. The type text is
  // still stored below, which lets IsFormItem recognise the element by name.
  if (!made) made = QORSmartPtr<QORCAfrComponent>::Adopt(new QORCAfrComponent());
  made->SetIdentity(name, QORString(type));
  made->SetIsWindow(node.attribute("Window").as_bool(false));
  // Without a Visible attribute a root starts hidden and a child element starts visible.
  made->SetVisibilityFlag(node.attribute("Visible").as_bool(!root) ? 1 : 0);
  if (const char* title = node.attribute("Title").as_string(nullptr)) made->SetTitle(QORUnicodeString(title));
  if (const char* objectClass = node.attribute("Object").as_string(nullptr)) {
    QORBaseUnknown* object = QORSYPMetaClass::InstantiateByName(objectClass);
    // The dictionary is the second choice, for classes that cannot be instantiated through a
    // meta-class.
    if (!object) object = QORObjectDictionary::CreateObject(objectClass);
    if (object) {
      made->SetElementObject(object);
      // Properties come before ShowContainer, so that the object is already configured when the
      // container view is presented on it.
      SetTemplateProperties(node, object);
      ShowContainer(node, name, made.Get(), object);
      object->Release();
    } else {
      Report("Unknown element object class", objectClass);
    }
  }
  if (const char* controllerName = node.attribute("Controller").as_string(nullptr)) {
    // The dictionary returns an untyped function pointer. The cast holds only if the function
    // registered under that name has the QORCAfrControllerCreator signature; calling it through
    // another type is undefined behaviour.
    QORCAfrControllerCreator creator =
        reinterpret_cast<QORCAfrControllerCreator>(QORObjectDictionary::FindFunctionCreation(controllerName));
    QORBaseUnknown* controller = creator ? creator() : nullptr;
    if (controller) {
      // The queried interface is a temporary that lasts until the end of this statement, so
      // SetController has to take its own reference.
      made->SetController(QORQueryInterface<QORICAfrComponentController>(controller).Get());
      controller->Release();
    } else {
      Report("Unknown component controller", controllerName);
    }
  }
  for (pugi::xml_node child : node.children("Element")) {
    const char* childName = child.attribute("Name").as_string("");
    if (!*childName) {
      Report("UI template element without name", name.str());
      continue;
    }
    QORSmartPtr<QORCAfrComponent> c = MakeElement(child, QORString(childName), false);
    // The child's subtree is complete by now; when the name is refused, c holds the last reference
    // to it from here and the first element of that name stays.
    if (!made->AddChildComponent(c.Get())) Report("UI template element name used twice", childName);
  }
  return made;
}

// Sends ComponentRegistered for a component and then for its subtree, fathers before children.
// GetController climbs to the nearest controller, so one on a root with three children that have
// none of their own, nor children, receives four events.
void Register(QORCAfrComponent* component) {
  QORICAfrComponentController* controller = nullptr;
  component->GetController(controller);
  if (controller) {
    QORSmartPtr<QORCAfrComponentControllerArg> arg =
        QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new QORCAfrComponentControllerArg());
    arg->SetEventID(QORString("ComponentRegistered"));
    arg->SetComponent(static_cast<QORICAfrComponent*>(component));
    controller->ProcessEvent(arg.Get());
    controller->Release();
  }
  // The controller may have taken children away: walk a copy.
  std::vector<QORSmartPtr<QORCAfrComponent>> children;
  // Copied after the event, so children just removed by this controller are not visited. One
  // removed later, by a sibling's controller, is still visited, and the copy keeps it alive.
  for (int i = 0; i < component->GetChildCount(); ++i) children.emplace_back(component->GetChildComponent(i));
  for (QORSmartPtr<QORCAfrComponent>& c : children) Register(c.Get());
}
}  // namespace

// Finds registered roots only; a child element is reached through FindChild on its father.
HRESULT QORCAfrComponentServices::QORCAfrGetComponent(const QORString& name, QORICAfrComponent*& component) {
  component = Find(name);
  if (!component) return E_FAIL;
  component->AddRef();
  return S_OK;
}

HRESULT QORCAfrComponentServices::QORCAfrInstantiateComponent(QORICAfrComponent*& component,
                                                               const QORString& templateFile,
                                                               const QORString& templateName,
                                                               const QORString& componentName) {
  component = nullptr;
  if (componentName.IsEmpty()) return E_INVALIDARG;
  // An existing component of that name is returned without reading the template. S_FALSE tells the
  // caller that nothing was created.
  if (QORCAfrComponent* existing = Find(componentName)) {
    component = existing;
    component->AddRef();
    return S_FALSE;
  }
  const char* install = QORGetEnvValue("QORInstallPath");
  QORUnicodeString path;
  if (FAILED(QORFindPath(QORMakePath("resources/styles", QORUnicodeString(templateFile.str())),
                         QORUnicodeString(install ? install : ""), path))) {
    Report("UI template file not found", templateFile.str());
    return E_FAIL;
  }
  pugi::xml_document doc;
  // A file that does not parse and one with another root element are treated alike.
  if (!doc.load_file(path.ConvertToChar()) || !doc.child("UITemplates")) {
    Report("Malformed UI template file", path.str());
    return E_FAIL;
  }
  // templateName picks the definition, while componentName is what the component is registered
  // under, so one template can serve several components.
  pugi::xml_node node = doc.child("UITemplates").find_child_by_attribute("Component", "Name", templateName.ConvertToChar());
  if (!node) {
    Report("Unknown UI template", templateFile.str() + ": " + templateName.str());
    return E_FAIL;
  }
  QORSmartPtr<QORCAfrComponent> made = MakeElement(node, componentName, true);
  // Must come before Register: a controller that handles the event can then already find the
  // component by name, or delete it.
  Registry().push_back(made);
  Register(made.Get());
  // A controller may have deleted what it was just told of.
  if (!Find(componentName)) return E_FAIL;
  component = made.Get();
  component->AddRef();
  return S_OK;
}

// A registered root is removed from the registry here; a child element is removed by its father. A
// component that is neither, such as one deleted before, gives E_FAIL.
HRESULT QORCAfrComponentServices::QORCAfrDeleteComponent(QORICAfrComponent* component) {
  QORCAfrComponent* c = component ? QORSysDynamicCast<QORCAfrComponent>(component->GetImpl()) : nullptr;
  if (!c) return E_FAIL;
  std::vector<QORSmartPtr<QORCAfrComponent>>& registry = Registry();
  auto it = std::find_if(registry.begin(), registry.end(),
                         [c](const QORSmartPtr<QORCAfrComponent>& r) { return r.Get() == c; });
  if (it != registry.end()) {
    // Holds the component while its registry entry and its attachments go; without it, c could
    // dangle in the calls below.
    QORSmartPtr<QORCAfrComponent> removed = *it;
    registry.erase(it);
    // A deleted page leaves the windows it was attached to, which would otherwise keep it.
    for (QORSmartPtr<QORCAfrComponent>& r : registry) r->DetachEverywhere(c);
    // Sent after the erase, so a presenter that looks the name up no longer finds it.
    QORCAfrComponent::NotifyChanged(c);
    // Whoever deletes may be running inside the component's own controller or one of its
    // bindings: the component lets go of its parts at the end of the transaction.
    removed->AddRef();
    QORCleaner::DeleteOnTransactionEnd(removed.Get());
    return S_OK;
  }
  if (QORCAfrComponent* father = c->GetFatherComponent()) return father->RemoveChildElement(c->Name());
  return E_FAIL;
}

// Resolves registered roots only; a child element has to be deleted through its pointer.
HRESULT QORCAfrComponentServices::QORCAfrDeleteComponent(const QORString& name) {
  QORCAfrComponent* c = Find(name);
  return c ? QORCAfrDeleteComponent(static_cast<QORICAfrComponent*>(c)) : E_FAIL;
}

std::vector<QORString> QORCAfrComponentServices::GetComponentNames() {
  std::vector<QORString> names;
  for (QORSmartPtr<QORCAfrComponent>& c : Registry()) names.push_back(c->Name());
  return names;
}

void QORCAfrComponentServices::DeleteAllComponents() {
  std::vector<QORSmartPtr<QORCAfrComponent>> all;
  // Empties the registry before any teardown starts, so code that runs during it finds no
  // component by name.
  all.swap(Registry());
  // Parts refer to each other (windows hold attached pages): break the links first.
  for (QORSmartPtr<QORCAfrComponent>& c : all) c->Dismantle();
  // Released only after all have been dismantled. A component referenced elsewhere lives on, but
  // without children, object or controller.
  all.clear();
  QORCAfrComponent::NotifyChanged(nullptr);
}
