// QORVizViewer: the visualisation side of a viewer: its usable area, background and the events
// of viewpoint manipulations and animations.
#pragma once

#include "QORBaseUnknown.h"
#include "QORCallbackManager.h"
#include "QORIndicator.h"
#include "QORObjectMacros.h"
#include "QORTypes.h"
#include "QORWeakRef.h"

#include <vector>

class QORKeyboardDevice;
class QORNotification;
class QORMouseDevice;
class QOR2DViewpoint;
class QORViewer;

// Every viewer has one visualisation viewer, made and held by it. A viewer and its
// visualisation viewer publish on one callback manager, the viewer's (GetCallbackManager), so
// that an event dispatched through either reaches every subscriber of both: whoever moves a
// viewpoint interactively or animates it dispatches the begin and end events below on that
// manager, and the viewer's subscribers hear them.
//
// The usable area is the part of the graphic area not covered by the application's panels, in
// support units from the upper-left corner; until it is set it is the whole graphic area.
// SetUsableArea and SetBackgroundColor dispatch VIEWER_USABLE_AREA_CHANGED and
// QORViewer::VIEWER_BACKGROUND_CHANGED (no notification, no data) when the value changes.
//
// A visualisation viewer kept alive after its viewer died has no viewer and no callback manager,
// reports a zero graphic size and the usable area it had.
class QORVizViewer : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORVizViewer)

 public:
  static QORCallbackEvent VIEWER_BEGIN_VIEWPOINT_ANIMATION();
  static QORCallbackEvent VIEWER_END_VIEWPOINT_ANIMATION();
  static QORCallbackEvent VIEWER_BEGIN_VIEWPOINT_MANIPULATION();
  static QORCallbackEvent VIEWER_END_VIEWPOINT_MANIPULATION();
  static QORCallbackEvent VIEWER_USABLE_AREA_CHANGED();
  // Dispatched on the viewer's callback manager when the view mode changed (SetViewMode).
  static QORCallbackEvent VIEWER_VIEWMODE_CHANGED();

  QORViewer* GetViewer() const { return _viewer; }
  QORCallbackManager* GetCallbackManager() const;

  // The viewer's graphic size and its mouse and keyboard devices.
  void GetGraphicSize(float& width, float& height) const;
  QORMouseDevice* GetMouseDevice() const;
  QORKeyboardDevice* GetKeyboardDevice() const;

  // mode is accepted for the callers that pass one; every mode gives the same area here.
  void GetUsableArea(float& x, float& y, float& width, float& height, int mode = 0) const;
  HRESULT SetUsableArea(float x, float y, float width, float height);
  // 1 when the application's panels cover the bottom of the graphic area, so that whoever
  // places a widget from the bottom corrects by the difference between the graphic height and
  // the usable height; 0 at first. Kept as given.
  virtual int GetUsableAreaMode() const { return _usableAreaMode; }
  void SetUsableAreaMode(int mode) { _usableAreaMode = mode; }

  // Red, green and blue in [0, 1]; components outside are refused (E_FAIL, unchanged).
  void GetBackgroundColor(float& red, float& green, float& blue) const;
  HRESULT SetBackgroundColor(float red, float green, float blue);

  // How the model is rendered (shading, edges, wireframe...), as a mask of the drawing code; 0 at
  // first. Setting another value dispatches VIEWER_VIEWMODE_CHANGED.
  int GetViewMode() const { return _viewMode; }
  void SetViewMode(int mode);

  // The 2D viewpoint drawn over the model (placement 1), made and attached to the viewer on
  // first use; null without a viewer.
  QOR2DViewpoint* GetOverlayViewpoint();
  // Screen pixels per logical pixel of the toolkits (1 at first); a positive finite value only.
  float GetDensity() const { return _density; }
  void SetDensity(float density) {
    if (density > 0.0f && density < 1.0e6f) _density = density;
  }
  // Asks the viewer to redraw (QORViewer::Draw); nothing without a viewer.
  void Draw();
  // The manipulator that stands for the empty background of the viewer's viewpoints: what lies
  // under the pointer where nothing else does. Made on first use and held for the viewer's
  // life; the host passes it as the pointed manipulator of a press in the empty view.
  QORIndicator* GetDefaultBackgroundIndicator();

  // Listeners of the keyboard device's events (QORIVisuEventListener): each event of the
  // viewer's keyboard device is handed, through that interface, to the listeners in increasing
  // position, equal positions in the order they were added, until one answers 0. A listener is
  // kept weakly (its implementation object): one that dies leaves the list by itself, one
  // removed while an event is being handed over does not get that event. Adding refuses
  // (E_FAIL) null and objects that do not serve the interface, and answers S_FALSE, keeping
  // the first position, for a listener already added; removing answers S_FALSE for one that
  // is not there.
  HRESULT AddEventListener(QORBaseUnknown* listener, int position = 0);
  HRESULT RemoveEventListener(QORBaseUnknown* listener);
  bool IsEventListenerAdded(QORBaseUnknown* listener) const;
  int GetEventListenerCount() const;
  // The live listener at a 0-based place in the order they are told (implementation object, no
  // reference added), null outside 0 to the count.
  QORBaseUnknown* GetEventListener(int index) const;

 protected:
  ~QORVizViewer() override;

 private:
  friend class QORViewer;
  explicit QORVizViewer(QORViewer* viewer);
  void ForgetViewer();
  void ListenToKeyboard();
  void OnKeyboardDeviceEvent(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                             void* data, QORCallback cookie);

  struct EventListener {
    QORBaseUnknown_WR impl;
    int position = 0;
  };

  QORViewer* _viewer;
  bool _usableAreaSet = false;
  float _usable[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float _background[3] = {0.2f, 0.2f, 0.25f};
  int _viewMode = 0;
  int _usableAreaMode = 0;
  float _density = 1.0f;
  QORBaseUnknown_WR _overlay;
  QORSmartPtr<QORIndicator> _backgroundIndicator;
  std::vector<EventListener> _listeners;
  QORCallbackManager* _keyboard = nullptr;  // the viewer's, subscribed to while it lives
  QORCallback _keyCookie = 0;
  QORCallback _modifiersCookie = 0;
};
