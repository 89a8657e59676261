// QORCAfrComponentServices: the framework's components by name: found, instantiated from UI templates, deleted.
#pragma once

#include "QORICAfrComponent.h"
#include "QORString.h"

#include <vector>

// UI template files lie under resources/styles along QORInstallPath and hold component
// templates:
//
//   <UITemplates>
//     <Component Name="CAfrWidgetPageComponent" Type="AfrFraPanel" Window="1" Visible="0"
//                Controller="QORCAfrPalletController">     a named controller creator
//       <Element Name="Form" Type="AfrForm">               any depth
//         <Element Name="FormItem" Type="QORCAfrFormItem" Object="QOR3DAppCAfrWidgetComponent"/>
//       </Element>                                         Object: an introspection class
//     </Component>                                         instantiated by name
//   </UITemplates>
//
// Type names the kind of element (a class the dictionary creates by name when it is a
// component class, "QORCAfrFormItem" for instance); Window="1" makes the element a window;
// Visible defaults to "1" for elements and "0" for the component itself, which its owner shows.
// Once the tree is built, each of its components, the root first and then its elements in
// document order, is sent "ComponentRegistered" by the controller that governs it (its own, or
// the nearest one above), with the component as the argument's component.
class QORCAfrComponentServices {
 public:
  // S_OK and the component (a reference for the caller); E_FAIL and null when none has the name.
  static HRESULT QORCAfrGetComponent(const QORString& name, QORICAfrComponent*& component);
  // Instantiates templateName of templateFile under componentName. S_OK and the new component;
  // S_FALSE and the existing one when a component of that name exists already; E_FAIL and null
  // (reported) when the file or the template cannot be used; E_INVALIDARG for an empty name.
  static HRESULT QORCAfrInstantiateComponent(QORICAfrComponent*& component, const QORString& templateFile,
                                             const QORString& templateName, const QORString& componentName);
  // Takes the component (a top-level one, or an element out of its father) out of the frame;
  // it is released at the end of the transaction, as a caller up the stack may still use it.
  // E_FAIL when it is not known.
  static HRESULT QORCAfrDeleteComponent(QORICAfrComponent* component);
  static HRESULT QORCAfrDeleteComponent(const QORString& name);

  // The names of the top-level components, in order of creation.
  static std::vector<QORString> GetComponentNames();
  // Deletes every component (end of a session).
  static void DeleteAllComponents();
};
