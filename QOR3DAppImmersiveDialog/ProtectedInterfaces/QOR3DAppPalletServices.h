// QOR3DAppPalletServices: how client libraries put their 2D widgets into the pallet, as tab pages or as sub-elements, and show, attach and re-display them.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORList.h"
#include "QORString.h"
#include "QORTypes.h"
#include "QORVidWidget.h"

// The pallet is the component "MainPallet" of the application component framework. A widget
// named N becomes the tab page "NTabPage" (template "CAfrWidgetPageComponent" of
// "3DAppImmersiveFrameTemplates.xml"), or the form item "NFormItem" of the container
// "BContainerView" inside "AContainerView" for the path "A.B". Everything made belongs to the
// framework; the services keep only the list of tab pages attached to frame windows.
//
// Operations that re-display the pallet do so only while KUV_USE_DISPLAY_MODES_TAB_AS_PALLET is
// unset. Results are S_OK, S_FALSE or E_FAIL as each operation says; the pointers are borrowed.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppPalletServices {
 public:
  static long AddWidgetAsTabPage(QORVidWidget* widget, const QORUnicodeString& title, const QORString& iconName);
  static long RemoveWidgetPage(QORVidWidget* widget);
  static long AddWidgetAsSubElement(QORVidWidget* widget, const QORString& path);
  static long RemoveWidgetAsSubElement(QORVidWidget* widget, const QORString& path);
  static bool IsWidgetASubElement(QORVidWidget* widget, QORString& path);
  static long AttachWindowToPallet(const QORString& name);
  static long ChangeObjectVisibility(const QORString& name, const bool* visibility);
  static long EnsureVisibleObject(const QORString& name, bool lookInPallet);
  static unsigned char IsAPalletComponentSupported();
  static long RedisplayPallet(const QORString& name);

  // The attached-tab list, oldest first (what RedisplayPallet walks).
  static QORListValQORString GetAttachedTabs();
};
