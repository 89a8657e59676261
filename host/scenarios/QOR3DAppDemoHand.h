// The user's hand in the demo's scenarios: every gesture is the headless session's mouse at a pixel of the current
// viewer, and the platform hands it to whatever is drawn there; nothing is named to the mouse.
#pragma once

#include "QORHeadlessSession.h"
#include "QORMathPoint.h"
#include "QORMathPoint2Df.h"

#include <string>
#include <vector>

class QOR3DViewpoint;
class QORCommand;
class QORManipulator;
class QORVidCtlSimpleCombo;
class QORVidCtlSlider2;
class QORVidFraPanel;
class QORViewer;
class QORVidWidget;

class QOR3DAppDemoHand {
 public:
  explicit QOR3DAppDemoHand(QORHeadlessSession& session) : _session(session) {}

  // Where the viewpoint shows the model point in the current viewer.
  QORMathPoint2Df PixelOf(QOR3DViewpoint* viewpoint, const QORMathPoint& p) const;
  // The model point seen at the pixel on the plane through origin facing the viewpoint's sight.
  QORMathPoint ModelAt(QOR3DViewpoint* viewpoint, const QORMathPoint2Df& pixel, const QORMathPoint& origin) const;
  // The middle of a 2D control's laid-out rectangle in its viewer.
  static QORMathPoint2Df Centre(QORVidWidget* control);
  // The pixel of the slider's track at value, halfway down the track.
  static QORMathPoint2Df PixelOfValue(QORVidCtlSlider2* slider, double value);
  // A frame panel holding widget, shown as the frame shows its panels (docked in the current viewer's overlay);
  // it lives on its creation reference until its destruction is requested. Its father is father, so that what the
  // widget reports up its tree still reaches it.
  static QORVidFraPanel* ShowInPanel(QORCommand* father, const char* name, QORVidWidget* widget);
  // Whether the mouse reaches the control at its middle, so that a click there is the control's.
  bool Reaches(QORVidWidget* control) const;
  // Where the manipulator is drawn farthest from `from` along the screen direction (dx, dy), within length pixels:
  // the tip of a handle, the far side of an arrow. False when the viewer picks it nowhere on that way.
  bool FarthestPixelOf(QORManipulator* manipulator, const QORMathPoint2Df& from, float dx, float dy, float length,
                       QORMathPoint2Df& found) const;

  // The model point the viewer picks under the pixel (on the surface of what is drawn there). False when nothing is.
  bool PickedPointAt(const QORMathPoint2Df& pixel, QORMathPoint& point) const;

  // Where the viewpoint shows the far end of the handle that leaves the model point origin along direction.
  bool TipOf(QOR3DViewpoint* viewpoint, QORManipulator* handle, const QORMathPoint& origin,
             const QORMathVector& direction, QORMathPoint2Df& tip) const;

  // With the demo's pictures on, each gesture below pictures the current viewer before it (when the scenario changed
  // what is shown since the last picture) and after it (when the gesture did); a scenario asks for the rest by name:
  // the current viewer, or several viewers side by side. Without pictures nothing is drawn.
  void Picture(const std::string& what) const;
  void Picture(const std::string& what, const std::vector<QORViewer*>& viewers) const;
  // A picture of the current viewer with the viewpoint zoomed by factor, as a user's zoom would show it, the zoom
  // given back afterwards; nothing changes without pictures.
  void PictureZoomed(const std::string& what, QOR3DViewpoint* viewpoint, double factor) const;

  // The pointer brought to the pixel without a button.
  int MoveTo(const QORMathPoint2Df& at);
  // A press and a release at the pixel, a while after the last gesture so that it is no double click. True when an
  // editor plugged in the viewer took both.
  bool Click(const QORMathPoint2Df& at);
  // A click in the middle of the control, false when the mouse does not reach it there.
  bool Click(QORVidWidget* control);
  bool DoubleClick(const QORMathPoint2Df& at);
  // A click in the field, which selects its whole text, then text typed over it and Return (or Tab, which ends
  // the editing and moves on). False when the field took no click or no keys.
  bool TypeInto(QORVidWidget* field, const char* text, bool thenTab = false);
  // A click on the combo's button, which drops its list down, then on the line there. False when either click
  // was not taken or the list showed no such line.
  bool Choose(QORVidCtlSimpleCombo* combo, int line);
  // Hover at from, press, move in steps to to, release there. True when an editor took the press, every move and
  // the release.
  bool Drag(const QORMathPoint2Df& from, const QORMathPoint2Df& to, int steps);
  // The same from the pixel by what the model offset spans on the screen through the viewpoint.
  bool DragBy(QOR3DViewpoint* viewpoint, const QORMathPoint2Df& from, const QORMathVector& offset, int steps);

 private:
  void Pause();
  void Hover(const QORMathPoint2Df& at);
  void PictureIfChanged(const char* when, const char* gesture) const;
  QORHeadlessSession& _session;
};
