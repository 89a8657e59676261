// The library's module object over its registration table.
#include "QOR3DAppImmersiveDialogModule.h"

// The table runs module by module, as the library's modules lie, and within a module by kind:
// classes created by name, meta-class builders, interface implementations, interface
// identifiers, named creators. Clients see the dictionary rows in this order, whatever the
// link order or the optimisation level.
#define QOR3DAPP_BASELINE_COMMANDS_ROWS(ROW) \
  ROW(CLASS, QOR3DAppEmptyCSOCmd)            \
  ROW(CLASS, QOR3DAppViewSwitchCmd)

// Each row gives the kind first and then that kind's arguments. ROW is a macro handed in by the
// user of the list, so the list itself fixes only content and order. A class takes one row per
// kind it registers: QOR3DAppVidCtlColorPicker stands under both CLASS and BUILDER. Do not put a
// // comment between rows: the continued lines are joined first, so it would swallow all the rows
// after it.
#define QOR3DAPP_COLOR_MANAGEMENT_ROWS(ROW)                  \
  ROW(CLASS, QOR3DAppColorCustomizationCommand)              \
  ROW(CLASS, QOR3DAppVidCtlColorPicker)                      \
  ROW(BUILDER, QOR3DAppColorCustomizationPropertiesHandler)  \
  ROW(BUILDER, QOR3DAppColorCustomizationWidget)             \
  ROW(BUILDER, QOR3DAppVidCtlColorPicker)                    \
  ROW(BOA, QORISYPIntrospectable, QOR3DAppColorCustomizationPropertiesHandlerSYPIntro)

// An INTERFACE_ID row names an interface alone, while TIE and BOA rows name the interface first
// and the implementing class second, the argument order of the matching QOR3DAPP_REGISTER_ macros.
#define QOR3DAPP_HANDLE_GRAPHICS_ROWS(ROW)       \
  ROW(TIE, QORI3DGeoVisu, QOR3DAppExt3DVisuISO) \
  ROW(INTERFACE_ID, QORI3DAppMouseMenuAvailability) \
  ROW(INTERFACE_ID, QORI3DAppMouseMenuServices)

// TIE and BOA rows are mixed on purpose of order: both count as interface implementations, so they
// form one run and are not split by macro. QOR3DAppMouseMenu, for example, has three rows, CLASS,
// BUILDER and TIE, spread over the list. A FUNCTION_CREATION row gives only the name; the creator
// function is passed to QOR3DAPP_REGISTER_FUNCTION_CREATION in the class's own source.
#define QOR3DAPP_IMMERSIVE_FRAME_ROWS(ROW)                                 \
  ROW(CLASS, QOR3DAppCAfrLawsComponent)                                    \
  ROW(CLASS, QOR3DAppMouseMenu)                                            \
  ROW(CLASS, QOR3DAppMouseMenuServicesImpl)                                \
  ROW(CLASS, QOR3DAppVidCtlBase)                                           \
  ROW(BUILDER, QOR3DAppCAfrLawsComponent)                                  \
  ROW(BUILDER, QOR3DAppCAfrWidgetComponent)                                \
  ROW(BUILDER, QOR3DAppCtlGroupContent)                                    \
  ROW(BUILDER, QOR3DAppCtlMouseMenuButton)                                 \
  ROW(BUILDER, QOR3DAppCtlPalletButton)                                    \
  ROW(BUILDER, QOR3DAppLawsWidget)                                         \
  ROW(BUILDER, QOR3DAppMouseMenuController)                                \
  ROW(BUILDER, QOR3DAppMouseMenu)                                          \
  ROW(BUILDER, QOR3DAppPalletExpander)                                     \
  ROW(BUILDER, QOR3DAppVidCtlBase)                                         \
  ROW(BUILDER, QORCAfrPalletController)                                    \
  ROW(TIE, QORICAfrElementBehaviors, QOR3DAppCAfrLawsComponent)            \
  ROW(BOA, QORISYPIntrospectable, QOR3DAppCAfrLawsComponentSYPIntro)       \
  ROW(TIE, QORICAfrComponentController, QOR3DAppCAfrLawsController)        \
  ROW(TIE, QORICAfrElementBehaviors, QOR3DAppCAfrWidgetComponent)          \
  ROW(BOA, QORISYPIntrospectable, QOR3DAppCAfrWidgetComponentSYPIntro)     \
  ROW(BOA, QORIMouseEditor, QOR3DAppMouseEditorWrapper)                    \
  ROW(TIE, QORISYPCollection, QOR3DAppMouseMenu)                           \
  ROW(BOA, QORIVisuEventListener, QOR3DKeyboardListener)                   \
  ROW(TIE, QORICAfrComponentController, QOR3DAppMouseMenuController)      \
  ROW(BOA, QORISYPIntrospectable, QOR3DAppMouseMenuControllerSYPIntro)     \
  ROW(BOA, QORI3DAppMouseMenuServices, QOR3DAppMouseMenuServicesImpl)      \
  ROW(TIE, QORISYPCollection, QOR3DAppPalletExpander)                      \
  ROW(TIE, QORISYPPresenter, QOR3DAppPalletExpander)                       \
  ROW(TIE, QORICAfrComponentController, QORCAfrPalletController)           \
  ROW(BOA, QORISYPIntrospectable, QORCAfrPalletControllerSYPIntro)         \
  ROW(FUNCTION_CREATION, QOR3DAppCAfrLawsController)                       \
  ROW(FUNCTION_CREATION, QORCAfrPalletController)

// These classes register a builder and nothing else, so none of them can be created by name
// through a CLASS row.
#define QOR3DAPP_INDICATORS_ROWS(ROW)     \
  ROW(BUILDER, QOR3DAppDefaultButtonsBar) \
  ROW(BUILDER, QOR3DAppIndicatorFlag)     \
  ROW(BUILDER, QOR3DAppMacroInputFlag)

// The last row has no trailing backslash. A row appended below it needs one added here first, or
// the macro ends early and the new row is left as stray code.
#define QOR3DAPP_V3D_HANDLES_ROWS(ROW)                  \
  ROW(BUILDER, QOR3DAppContextualRobot)                 \
  ROW(BUILDER, QOR3DAppCtlRobotBase)                    \
  ROW(BUILDER, QOR3DAppCtlRobot)                        \
  ROW(BUILDER, QOR3DAppCtlVNavFace)                     \
  ROW(BUILDER, QOR3DAppCtlVNavImpl)                     \
  ROW(BUILDER, QOR3DAppCtlVNavLabel)                    \
  ROW(BUILDER, QOR3DAppNUVRobot)                        \
  ROW(BUILDER, QOR3DAppNUVWXRobot)                      \
  ROW(BUILDER, QOR3DAppRobotDefineWidget)               \
  ROW(BUILDER, QOR3DAppRobotFeedbackWidget)             \
  ROW(BUILDER, QORV3DCtlHandleDynamicColors)            \
  ROW(BUILDER, QORV3DCtlHandleRotationDynamicColors)    \
  ROW(BUILDER, QORV3DCtlHandleScaleDynamicColors)       \
  ROW(BUILDER, QORV3DCtlHandleTranslationDynamicColors)

// QORI3DGeoVisu is tied a second time here, to another class than in the handle graphics rows.
// Interface and class together identify an entry, so the two rows do not clash.
#define QOR3DAPP_VIEW_CONTROL_ROWS(ROW)                                  \
  ROW(BUILDER, QOR3DAppCameraListSubWidget)                              \
  ROW(BUILDER, QOR3DAppCameraPropertiesHandler)                          \
  ROW(BUILDER, QOR3DAppVNavBarWidget)                                    \
  ROW(BOA, QORISYPIntrospectable, QOR3DAppCameraPropertiesHandlerSYPIntro) \
  ROW(BOA, QORIMouseEditor, QOR3DAppVNavBarMouseEditor)                  \
  ROW(TIE, QORI3DGeoVisu, QORE3DAppMirrorInstanceVisu)

// Hands the same ROW to each module list in turn, which makes one flat sequence: two baseline
// rows, six colour rows, then the TIE of QOR3DAppExt3DVisuISO as the ninth. A new module list must
// be added here, or its rows expand nowhere and its entries never run.
#define QOR3DAPP_TABLE_ROWS(ROW)        \
  QOR3DAPP_BASELINE_COMMANDS_ROWS(ROW)  \
  QOR3DAPP_COLOR_MANAGEMENT_ROWS(ROW)   \
  QOR3DAPP_HANDLE_GRAPHICS_ROWS(ROW)    \
  QOR3DAPP_IMMERSIVE_FRAME_ROWS(ROW)    \
  QOR3DAPP_INDICATORS_ROWS(ROW)         \
  QOR3DAPP_V3D_HANDLES_ROWS(ROW)        \
  QOR3DAPP_VIEW_CONTROL_ROWS(ROW)

// The list is passed by name, without arguments, so that the table macro can supply its own ROW.
// The module name has to be the one the QOR3DAPP_REGISTER_ macros use. An explicit table is what
// fixes the order, since C++ leaves the order of static initialisers in different source files
// unspecified.
QOR_MODULE_TABLE(QOR3DAppImmersiveDialogModule, QOR3DAppImmersiveDialogTable, QOR3DAPP_TABLE_ROWS)
