// The library's module object and the registration entries its classes add, one macro per kind.
//
// Each class defines its entries in its own source:
//   QOR3DAPP_REGISTER_CLASS(QOR3DAppEmptyCSOCmd)
//   QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlRobot)
//   QOR3DAPP_REGISTER_BOA(QORIMouseEditor, QOR3DAppMouseEditorWrapper)
//   QOR3DAPP_REGISTER_TIE(QORISYPCollection, QOR3DAppMouseMenu)
//   QOR3DAPP_REGISTER_INTERFACE_ID(QORI3DAppMouseMenuServices)
//   QOR3DAPP_REGISTER_FUNCTION_CREATION(QORCAfrPalletController, creator)
// and the module's table (QOR3DAppImmersiveDialogModule.cpp) runs them, in its order; an entry
// is listed there as well, or it never runs. A class carries the identity members of
// QORObjectMacros.h, with the library's module name:
//   QOR3DAPP_IMPLEMENT_CLASS(Class, Base) / QOR3DAPP_IMPLEMENT_EXTENSION(Class, Base, Extended)
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORModuleTable.h"
#include "QORObjectMacros.h"

QOR_MODULE_DECLARE(QOR3DAppImmersiveDialogModule)

// The entries run once each, one after the other, while the library is loaded. Declared in a
// section of their own below .text.startup, the linker lays them together, beside the static
// initialisers that also run then: running the table touches a page or two of code instead of
// faulting in a page of every class's source.
#define QOR3DAPP_LOAD_TIME_ENTRY_(Entry) __attribute__((section(".text.startup.QOR3DAppRegistration"))) QOROMModule* Entry();

#define QOR3DAPP_REGISTER_CLASS(Class)              \
  QOR3DAPP_LOAD_TIME_ENTRY_(QOR_ENTRY_CLASS(Class)) \
  QOR_REGISTER_CLASS(QOR3DAppImmersiveDialogModule, Class)
#define QOR3DAPP_REGISTER_BUILDER(Class)              \
  QOR3DAPP_LOAD_TIME_ENTRY_(QOR_ENTRY_BUILDER(Class)) \
  QOR_REGISTER_BUILDER(QOR3DAppImmersiveDialogModule, Class)
#define QOR3DAPP_REGISTER_BOA(Itf, Class)              \
  QOR3DAPP_LOAD_TIME_ENTRY_(QOR_ENTRY_BOA(Itf, Class)) \
  QOR_REGISTER_BOA(QOR3DAppImmersiveDialogModule, Itf, Class)
#define QOR3DAPP_REGISTER_TIE(Itf, Class)              \
  QOR3DAPP_LOAD_TIME_ENTRY_(QOR_ENTRY_TIE(Itf, Class)) \
  QOR_REGISTER_TIE(QOR3DAppImmersiveDialogModule, Itf, Class)
#define QOR3DAPP_REGISTER_INTERFACE_ID(Itf)              \
  QOR3DAPP_LOAD_TIME_ENTRY_(QOR_ENTRY_INTERFACE_ID(Itf)) \
  QOR_REGISTER_INTERFACE_ID(QOR3DAppImmersiveDialogModule, Itf)
#define QOR3DAPP_REGISTER_FUNCTION_CREATION(Name, Creator)    \
  QOR3DAPP_LOAD_TIME_ENTRY_(QOR_ENTRY_FUNCTION_CREATION(Name)) \
  QOR_REGISTER_FUNCTION_CREATION(QOR3DAppImmersiveDialogModule, Name, Creator)

#define QOR3DAPP_IMPLEMENT_CLASS(Class, Base) QOR_IMPLEMENT_CLASS(Class, Base, QOR3DAPP_MODULE_NAME)
#define QOR3DAPP_IMPLEMENT_EXTENSION(Class, Base, Extended) \
  QOR_IMPLEMENT_EXTENSION(Class, Base, Extended, QOR3DAPP_MODULE_NAME)
#define QOR3DAPP_IMPLEMENT_EXTENSION_NOBASE(Class, Extended) \
  QOR_IMPLEMENT_EXTENSION_NOBASE(Class, Extended, QOR3DAPP_MODULE_NAME)
