// QOR3DAppVNavBar: the command that shows the navigation bar over a viewer and reports its buttons to its client.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppMirrorType.h"
#include "QORCommand.h"
#include "QORList.h"
#include "QORSYPEventArgs.h"
#include "QORString.h"

#include <unordered_map>

class QORPathElement;
class QORVidFraDialogBox;
class QORVidWidget;
class QORViewer;
class QORVizViewer;

// A client command creates the bar on a viewer and subscribes to it by the callback names
// below (AddCallback(client, bar, QOR3DAppVNavBar::CameraAction(), ...)); each notification is
// made per event and freed at the end of the transaction. The bar owns its widget inside the
// floating dialog "NavBarDialog", keeps the dialog at the bottom right of the viewer's usable
// area, follows the viewer's projection and stretch and the platform's Z-buffer setting, and
// turns the widget's routed events into notifications, command-header starts, the Z-buffer
// setting and the mirror display. The client ends it with RequestDelayedDestruction.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppVNavBar : public QORCommand {
  QOR_DECLARE_CLASS(QOR3DAppVNavBar)

 public:
  enum Position : int { Left = 0, Right = 1 };

  QOR3DAppVNavBar(QORViewer* viewer, bool cameraListEnabled, const QORListValQORUnicodeString& cameraNames);

  // Callback event names.
  static const char* CameraAction();
  static const char* MotionButtonPressed();
  static const char* PlaneViewAction();
  static const char* StretchViewAction();
  static const char* ZoomToScaleLockPressed();
  static const char* ZoomToScaleValidate();

  // side 0 attaches by the left offset x, any other side by the right offset x (0 for null);
  // the bottom offset is y (9 for null).
  void SetPositionOnScreen(Position side, const double* x, const double* y);
  void SetVisibility(unsigned char visible);
  void SetCurrentCamera(int index, bool flag);
  void UpdateCameraList(const QORListValQORUnicodeString& cameraNames);
  void UpdateSelectedCamera(int index, bool flag);
  void UpdateZoomToScaleOnUserInput(const double& ratio, const QORUnicodeString& text);
  void UpdateZoomToScaleText();
  void ToggleZDepthBufferStatus();
  // A type other than Original, Mirror and Both changes nothing.
  void SetMirrorType(QOR3DAppMirrorType type);
  void EnableMirror(unsigned char enable);

  void RequestDelayedDestruction() override;

  // Inspection.
  QORVidWidget* GetWidget() const { return _widget; }
  QORVidFraDialogBox* GetDialog() const { return _dialog; }
  QORViewer* GetViewer() const { return _viewer; }
  bool GetZDepthBufferStatus() const { return _zDepthBufferStatus; }
  bool IsMirrorEnabled() const { return _mirrorEnabled; }
  QOR3DAppMirrorType GetAppliedMirrorType() const { return _mirrorType; }
  int GetMirrorInstanceCount() const { return static_cast<int>(_mirrorMap.size()); }

  // Private in spirit; exported for the platform's callbacks and the tests.
  void SetPositionOnScreen();
  float ComputeYCorrection(const QORVizViewer* vizViewer, float graphicHeight);
  void CheckPerspectiveMode();
  void CheckStretchedView();
  void CheckZDepthBufferStatus(const unsigned char& status);
  void UpdateVisuRepositoryForZDepthBuffer();
  void ViewerCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void UsableAreaChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void ViewpointModifiedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void VisualizationRepoModifiedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback);
  void HandleButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args);

  void DispatchMirrorChange(QOR3DAppMirrorType type);
  // E_FAIL, nothing changed, while the display is disabled or for a type outside 0 to 2.
  long ApplyMirror(QOR3DAppMirrorType type);
  long CreateMirrorInstance(QORBaseUnknown*& instance);
  long AttachObjectToVisManager(QORBaseUnknown* object);
  long DetachObjectFromVisManager(QORBaseUnknown* object);
  long FilterPartRep(unsigned char filter);

 protected:
  ~QOR3DAppVNavBar() override;

 private:
  void Publish(const char* event, QORNotification* notification);
  void PlaceDialog(float right, float up);
  long RemoveMirrorInstance();

  QORViewer* _viewer;
  QORVidFraDialogBox* _dialog = nullptr;
  QORVidWidget* _widget = nullptr;
  QORCallback _viewerUpdateCookie = -1;
  QORCallback _viewerDestroyedCookie = -1;
  QORCallback _usableAreaCookie = -1;
  QORCallback _viewpointModifiedCookie = -1;
  QORCallback _viewpointActionEndedCookie = -1;
  QORCallback _repositoryCookie = -1;
  bool _zDepthBufferStatus = false;
  bool _mirrorEnabled = false;
  QOR3DAppMirrorType _mirrorType = QOR3DAppMirrorOriginal;
  std::unordered_map<QORBaseUnknown*, QORPathElement*> _mirrorMap;
  float _lastWidth = 0.0f, _lastHeight = 0.0f;
  bool _useWorldScale = false;
};
