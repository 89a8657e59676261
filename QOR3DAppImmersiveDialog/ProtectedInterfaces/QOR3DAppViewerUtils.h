// QOR3DAppViewerUtils: the current viewer and the ratios that turn screen sizes into model lengths, so that handle graphics keep their size on screen.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORMathPointf.h"

class QOR3DViewpoint;
class QORViewer;

// Every call asks the viewer of the current window (current layout, its current window, the
// window's viewer) anew; nothing is cached. Without one, the ratios are 1.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppViewerUtils {
 public:
  QOR3DAppViewerUtils& operator=(const QOR3DAppViewerUtils&) = default;
  QOR3DAppViewerUtils& operator=(QOR3DAppViewerUtils&&) = default;

  // The current viewer's main 3D viewpoint; viewer receives the viewer (null without a current
  // layout or window).
  static QOR3DViewpoint* GetCurrentView(QORViewer*& viewer);
  // The model length of one millimetre of screen at the focus distance.
  static float GetFixedSizeRatio();
  // The model length of one screen unit at the depth of point.
  static float GetFixedSizeRatio(const QORMathPointf& point);
  // The scale between model and screen at the depth of point.
  static float GetPixelFromModelRatio(const QORMathPointf& point);
};
