// The user's hand in the demo's scenarios: pixels of what is drawn, and the gestures made there.
#include "QOR3DAppDemoHand.h"

#include "QOR3DAppDemoPictures.h"
#include "QOR3DViewpoint.h"
#include "QORKeyboardDevice.h"
#include "QORManipulator.h"
#include "QORMouseDevice.h"
#include "QORPickPath.h"
#include "QORVidContainer.h"
#include "QORVidCtlSimpleCombo.h"
#include "QORVidCtlSlider2.h"
#include "QORVidFraPanel.h"
#include "QORVidPointerEditor.h"
#include "QORVidWidget.h"
#include "QORViewer.h"

#include <cmath>

// Turns model points, widgets and manipulators into viewer pixels, then plays mouse and keyboard
// gestures at those pixels through the headless session. The model lookups and picks use the
// session's current viewer, so a pixel is only meaningful while that viewer stays current. (-1,
// -1) stands for a pixel that could not be found. Click, DoubleClick and Drag keep one order:
// before picture, pause, hover, button events, after picture. DragBy, TypeInto and Choose are
// built on them, so they inherit the pause and the pictures.
QORMathPoint2Df QOR3DAppDemoHand::PixelOf(QOR3DViewpoint* viewpoint, const QORMathPoint& p) const {
  QORMathPoint2Df px(-1.0f, -1.0f);
  QORViewer* viewer = _session.GetCurrentViewer();
  if (!viewer || !viewpoint) return px;
  viewer->ComputePixelFromModel(*viewpoint, p, px);
  return px;
}

// Returns origin when there is no viewer or viewpoint, when the pixel gives no line, or when that
// line runs along the plane. A caller cannot tell these cases from a pixel that really shows
// origin.
QORMathPoint QOR3DAppDemoHand::ModelAt(QOR3DViewpoint* viewpoint, const QORMathPoint2Df& pixel,
                                       const QORMathPoint& origin) const {
  QORViewer* viewer = _session.GetCurrentViewer();
  if (!viewer || !viewpoint) return origin;
  QORMathPoint first, second;
  if (FAILED(viewer->ComputeModelFromPixel(*viewpoint, pixel, first, second))) return origin;
  const QORMathVector sight = second - first;
  const QORMathVector normal = viewpoint->GetSightDirection().GetValue();
  const double across = sight * normal;
  // across is zero when the line of sight is parallel to the plane, and the division below would
  // then have no finite result.
  if (std::fabs(across) < 1e-12) return origin;
  // Intersection of a line and a plane. With first (0, 0, 10), second (0, 0, 0), normal (0, 0, -1)
  // and origin (3, 0, 4), sight is (0, 0, -10), across is 10 and the numerator is 6, so the result
  // is first + 0.6 * sight = (0, 0, 4).
  return first + (((origin - first) * normal) / across) * sight;
}

QORMathPoint2Df QOR3DAppDemoHand::Centre(QORVidWidget* control) {
  if (!control) return QORMathPoint2Df(-1.0f, -1.0f);
  // Position and size are read only after the layout is updated, so that a control just shown or
  // resized gives its present rectangle.
  control->UpdateLayout();
  float x = 0, y = 0;
  control->GetPositionInViewer(x, y);
  return QORMathPoint2Df(x + control->GetDimension().GetX() / 2, y + control->GetDimension().GetY() / 2);
}

bool QOR3DAppDemoHand::Reaches(QORVidWidget* control) const {
  // The widget found at the middle must be this very control. Another one covering it, or a child
  // returned in its place, gives false, and so does a null control.
  return control && QORVidPointerEditor::ControlAt(_session.GetCurrentViewer(), Centre(control)) == control;
}

bool QOR3DAppDemoHand::FarthestPixelOf(QORManipulator* manipulator, const QORMathPoint2Df& from, float dx, float dy,
                                       float length, QORMathPoint2Df& found) const {
  QORViewer* viewer = _session.GetCurrentViewer();
  const float norm = std::hypot(dx, dy);
  // A zero direction cannot be scaled to one pixel per step, so it is refused before the divisions
  // by norm.
  if (!viewer || !manipulator || norm <= 0.0f) return false;
  bool seen = false;
  // Samples one pixel apart, both ends included, and goes on after a miss so that gaps in the
  // drawing are crossed. With length 3 and hits at t = 1 and t = 3, found ends as the pixel at t =
  // 3. Without a hit, found keeps the caller's value.
  for (float t = 0.0f; t <= length; t += 1.0f) {
    const QORMathPoint2Df at(from.GetX() + t * dx / norm, from.GetY() + t * dy / norm);
    if (viewer->PickManipulator(at.GetX(), at.GetY()) != manipulator) continue;
    found = at;
    seen = true;
  }
  return seen;
}

bool QOR3DAppDemoHand::TipOf(QOR3DViewpoint* viewpoint, QORManipulator* handle, const QORMathPoint& origin,
                             const QORMathVector& direction, QORMathPoint2Df& tip) const {
  // The screen direction is the difference of two projected points. A direction along the sight
  // puts both on the same pixel, and FarthestPixelOf then returns false.
  const QORMathPoint2Df from = PixelOf(viewpoint, origin), along = PixelOf(viewpoint, origin + direction);
  // Far enough for any handle's look; the window's own size bounds it in practice.
  return FarthestPixelOf(handle, from, along.GetX() - from.GetX(), along.GetY() - from.GetY(), 400.0f, tip);
}

void QOR3DAppDemoHand::Pause() { _session.AdvanceTime(1000); }

void QOR3DAppDemoHand::Picture(const std::string& what) const { QOR3DAppDemoPictures::Take(_session, what); }

void QOR3DAppDemoHand::Picture(const std::string& what, const std::vector<QORViewer*>& viewers) const {
  QOR3DAppDemoPictures::Take(_session, what, viewers);
}

void QOR3DAppDemoHand::PictureZoomed(const std::string& what, QOR3DViewpoint* viewpoint, double factor) const {
  // Leaves before the viewpoint is touched, so a run without pictures never modifies it.
  if (!QOR3DAppDemoPictures::IsOn() || !viewpoint) return;
  const double zoom = viewpoint->GetZoom();
  auto zoomTo = [viewpoint](double z) {
    viewpoint->BeginModification();
    viewpoint->SetZoom(z);
    viewpoint->EndModification(1);
  };
  zoomTo(zoom * factor);
  QOR3DAppDemoPictures::Take(_session, what);
  // The saved zoom is set again rather than divided back by factor, which avoids rounding drift.
  zoomTo(zoom);
}

void QOR3DAppDemoHand::PictureIfChanged(const char* when, const char* gesture) const {
  if (QOR3DAppDemoPictures::IsOn()) QOR3DAppDemoPictures::TakeIfChanged(_session, std::string(when) + "-" + gesture);
}

// Takes no picture, unlike MoveTo, so the hover inside a click or drag adds none between the
// gesture's before and after pictures.
void QOR3DAppDemoHand::Hover(const QORMathPoint2Df& at) { _session.MoveMouse(at.GetX(), at.GetY()); }

int QOR3DAppDemoHand::MoveTo(const QORMathPoint2Df& at) {
  PictureIfChanged("before", "hover");
  const int taken = _session.MoveMouse(at.GetX(), at.GetY());
  PictureIfChanged("after", "hover");
  return taken;
}

bool QOR3DAppDemoHand::Click(const QORMathPoint2Df& at) {
  PictureIfChanged("before", "click");
  Pause();
  Hover(at);
  // Press and release are each stored before being combined, so the release is sent even when the
  // press was not taken and the button does not stay down.
  const bool pressed = _session.PressMouse(at.GetX(), at.GetY()) == 1;
  const bool released = _session.ReleaseMouse(at.GetX(), at.GetY()) == 1;
  PictureIfChanged("after", "click");
  return released && pressed;
}

// Reaches rejects null first, so a failed lookup can be passed straight in and simply gives false.
bool QOR3DAppDemoHand::Click(QORVidWidget* control) { return Reaches(control) && Click(Centre(control)); }

bool QOR3DAppDemoHand::DoubleClick(const QORMathPoint2Df& at) {
  PictureIfChanged("before", "double-click");
  Pause();
  Hover(at);
  const bool taken = _session.DoubleClickMouse(at.GetX(), at.GetY()) == 2;
  PictureIfChanged("after", "double-click");
  return taken;
}

bool QOR3DAppDemoHand::Drag(const QORMathPoint2Df& from, const QORMathPoint2Df& to, int steps) {
  PictureIfChanged("before", "drag");
  Pause();
  Hover(from);
  const bool pressed = _session.PressMouse(from.GetX(), from.GetY()) == 1;
  // Every step has to be taken: with steps 3, a count of 2 makes the drag false, though the
  // release is still sent.
  const bool moved = _session.DragMouse(to.GetX(), to.GetY(), steps) == steps;
  const bool released = _session.ReleaseMouse(to.GetX(), to.GetY()) == 1;
  PictureIfChanged("after", "drag");
  return released && pressed && moved;
}

bool QOR3DAppDemoHand::DragBy(QOR3DViewpoint* viewpoint, const QORMathPoint2Df& from, const QORMathVector& offset,
                              int steps) {
  // Only the difference of the two pixels is used: a at (400, 300), b at (430, 280) and from (100,
  // 100) end the drag at (130, 80). The span is measured at the model's zero point, so under
  // perspective the same offset elsewhere covers a different number of pixels.
  const QORMathPoint2Df a = PixelOf(viewpoint, QORMathPoint(0, 0, 0)), b = PixelOf(viewpoint, QORMathPoint(0, 0, 0) + offset);
  return Drag(from, QORMathPoint2Df(from.GetX() + b.GetX() - a.GetX(), from.GetY() + b.GetY() - a.GetY()), steps);
}

QORMathPoint2Df QOR3DAppDemoHand::PixelOfValue(QORVidCtlSlider2* slider, double value) {
  if (!slider) return QORMathPoint2Df(-1.0f, -1.0f);
  slider->UpdateLayout();
  float x = 0, y = 0;
  slider->GetPositionInViewer(x, y);
  const double range = slider->GetMaximum() - slider->GetMinimum();
  // The track's last pixel column inside the slider is its maximum.
  const double t = range > 0.0 ? (value - slider->GetMinimum()) / range : 0.0;
  // For a slider from 0 to 10 that is 101 pixels wide, value 2.5 gives t = 0.25 and a pixel 25
  // right of its left edge. An empty range gives the left edge. The value is not clamped, so one
  // outside the range gives a pixel off the slider.
  return QORMathPoint2Df(x + static_cast<float>(t * (slider->GetDimension().GetX() - 1.0f)),
                         y + slider->GetDimension().GetY() / 2);
}

QORVidFraPanel* QOR3DAppDemoHand::ShowInPanel(QORCommand* father, const char* name, QORVidWidget* widget) {
  QORVidFraPanel* panel = new QORVidFraPanel(father, QORString(name));
  panel->SetApplicativeWidget(widget);
  panel->SetVisibleFlag(1);
  return panel;
}

bool QOR3DAppDemoHand::TypeInto(QORVidWidget* field, const char* text, bool thenTab) {
  if (!Click(field)) return false;
  const bool typed = _session.TypeText(text) >= 0;
  // The key is tapped before typed is looked at, so the field's editing is ended even when the
  // typing failed.
  return _session.TapKey(thenTab ? QORKeyboardDevice::KeyTab : QORKeyboardDevice::KeyReturn) >= 0 && typed;
}

bool QOR3DAppDemoHand::Choose(QORVidCtlSimpleCombo* combo, int line) {
  if (!combo) return false;
  combo->UpdateLayout();
  float x = 0, y = 0;
  combo->GetPositionInViewer(x, y);
  // Half a button's width in from the right edge: for a combo at x = 50, 120 wide, with a button
  // 20 wide after the density is applied, this is x = 160.
  const QORMathPoint2Df button(x + combo->GetDimension().GetX() - QORVidCtlSimpleCombo::ButtonWidth * combo->GetDensity() / 2,
                               y + combo->GetDimension().GetY() / 2);
  // The list is asked for only after the click, since it is the click that drops it down.
  if (!Click(button) || !combo->GetList()) return false;
  auto* lines = QORSysDynamicCast<QORVidContainer>(combo->GetList()->GetApplicativeWidget());
  // line is the child's index in the list's container. A null child is refused by Click.
  return lines && Click(lines->GetChildWidget(line));
}

bool QOR3DAppDemoHand::PickedPointAt(const QORMathPoint2Df& pixel, QORMathPoint& point) const {
  QORViewer* viewer = _session.GetCurrentViewer();
  QORPickPath* path = viewer ? viewer->Pick(pixel.GetX(), pixel.GetY()) : nullptr;
  if (!path) return false;
  point = path->GetPickedPoint();
  // The point is copied out before the reference to the path is given back, as the path must not
  // be used after that.
  path->Release();
  return true;
}
