// The component framework's interfaces: their identifiers, and every dictionary row of the framework.
#include "QORAdapterCAfrComponentController.h"
#include "QORCAfrFormItem.h"
#include "QORFillDictionary.h"
#include "QORICAfrComponent.h"
#include "QORICAfrComponentController.h"
#include "QORICAfrElementBehaviors.h"
#include "QORCAfrComponent.h"

#include <new>

// Gives the framework's interfaces their identifiers and fills the dictionary through which its
// classes are created and its interfaces obtained. All of it happens during static initialisation:
// the macros set up the interfaces, then g_registered adds the identifier rows, the controller
// adapter's row and last the component rows. C++ fixes that order only within one source file,
// which is why identifiers and rows must stay together, with the macros first.
QORBaseUnknown* fctCreateQORCAfrComponentSYPMetaClassBuilder();

QOR_IMPLEMENT_INTERFACE(QORICAfrComponentController, "{2D6F1A8B-5C3E-4B7A-9D1F-3E5A7C9B1D2F}", "QORComponents")
QOR_IMPLEMENT_INTERFACE(QORICAfrElementBehaviors, "{8E4C2A6F-7B1D-4E3C-A5F9-1B3D5F7A9C2E}", "QORComponents")
QOR_IMPLEMENT_INTERFACE(QORICAfrComponentElement, "{5B9D3F1A-2C4E-4A6B-8D0F-6A8C0E2B4D6F}", "QORComponents")
QOR_IMPLEMENT_INTERFACE(QORICAfrComponent, "{9C1E5A7B-3D2F-4B8C-A0E6-4C6E8A0B2D4F}", "QORComponents")
QOR_IMPLEMENT_INTERFACE(QORICAfrWindow, "{1F3B5D7A-9E2C-4D6B-B8A1-7E9A1C3E5B7D}", "QORComponents")

namespace {
// With nothrow, a failed allocation gives the dictionary's caller null instead of an exception.
QORBaseUnknown* fctCreateQORCAfrFormItem() { return new (std::nothrow) QORCAfrFormItem(); }

QORBaseUnknown* CreateTIEQORICAfrWindowQORCAfrComponent(QORBaseUnknown* object, QORBaseUnknown* extension) {
  // When an extension is passed, it is the component to examine; otherwise the object itself is.
  QORCAfrComponent* c = QORSysDynamicCast<QORCAfrComponent>(extension ? extension : object);
  // Only windows serve the window interface.
  if (!c || !c->IsWindow()) return nullptr;
  return QORCreateTIE<TIEQORICAfrWindow<QORCAfrComponent>, QORICAfrWindow, QORCAfrComponent>(object, extension);
}

// Every component is served as component and as element through the plain creators. The window row
// uses the guarded creator above, so its answer depends on the component's window flag at the
// moment a tie is created.
void RegisterComponentRows() {
  QORFillDictionary::Register("QORCAfrComponentSYPMetaClassBuilder", &fctCreateQORCAfrComponentSYPMetaClassBuilder);
  QORFillDictionary::Register("QORCAfrFormItem", &fctCreateQORCAfrFormItem);
  QORFillDictionary::Register(QORCAfrComponent::MetaObject(), QORICAfrComponent::MetaObject(),
                              &QORCreateBOA<QORICAfrComponent, QORCAfrComponent>, nullptr, 1);
  QORFillDictionary::Register(QORCAfrComponent::MetaObject(), QORICAfrComponentElement::MetaObject(),
                              &QORCreateBOA<QORICAfrComponentElement, QORCAfrComponent>, nullptr, 1);
  QORFillDictionary::Register(QORCAfrComponent::MetaObject(), QORICAfrWindow::MetaObject(),
                              &CreateTIEQORICAfrWindowQORCAfrComponent, nullptr, 1);
}

typedef TIEQORICAfrComponentController<QORAdapterCAfrComponentController> TIEQORICAfrComponentControllerAdapter;
// Only the side effects matter: initialising this constant runs the registrations once, and its
// value carries no information.
const bool g_registered = [] {
  QORFillDictionary::Register(QORICAfrComponentController::GetIID(), QORICAfrComponentController::MetaObject());
  QORFillDictionary::Register(QORICAfrElementBehaviors::GetIID(), QORICAfrElementBehaviors::MetaObject());
  QORFillDictionary::Register(QORICAfrComponentElement::GetIID(), QORICAfrComponentElement::MetaObject());
  QORFillDictionary::Register(QORICAfrComponent::GetIID(), QORICAfrComponent::MetaObject());
  QORFillDictionary::Register(QORICAfrWindow::GetIID(), QORICAfrWindow::MetaObject());
  QORFillDictionary::Register(
      QORAdapterCAfrComponentController::MetaObject(), QORICAfrComponentController::MetaObject(),
      &QORCreateTIE<TIEQORICAfrComponentControllerAdapter, QORICAfrComponentController,
                    QORAdapterCAfrComponentController>,
      nullptr, 1);
  // After the identifiers above, which this file initialises first.
  RegisterComponentRows();
  return true;
}();
}  // namespace
