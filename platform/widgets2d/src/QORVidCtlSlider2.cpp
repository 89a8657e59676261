// The slider: its value and range, the user's drags and their events, and its meta-class builder.
#include "QORVidCtlSlider2.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidRoutedEvent.h"

#include <algorithm>

// Holds a value and two bounds and turns drags into events. A drag runs from PerformDragStart
// through calls of PerformDragTo to PerformDragEnd, with _dragging deciding which of them are
// accepted. User values are clamped in PerformSetValue and raise ValueChanged, while SetValue
// stores what it is given and announces only the property. ValueAtPixel turns a pointer position
// into a value that can be passed to the drag.
QOR_IMPLEMENT_CLASS(QORVidCtlSlider2, QORVidCtl, "QORWidgets2D")

QORVidCtlSlider2::QORVidCtlSlider2(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

QORVidCtlSlider2::~QORVidCtlSlider2() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlSlider2, DragStarted, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlSlider2, DragEnded, QORSYPEventArgs)

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlSlider2, ValueChanged, QORSYPEventArgs)

void QORVidCtlSlider2::SetValue(double value) {
  QOR_SYP_CHANGE_PROPERTY(this, _value, value, "Value");
}

void QORVidCtlSlider2::SetMinimum(double minimum) {
  // The bounds are set independently and the value is not clamped again; they may even cross,
  // which Clamp allows for.
  QOR_SYP_CHANGE_PROPERTY(this, _minimum, minimum, "Minimum");
}

void QORVidCtlSlider2::SetMaximum(double maximum) {
  QOR_SYP_CHANGE_PROPERTY(this, _maximum, maximum, "Maximum");
}

double QORVidCtlSlider2::Clamp(double value) const {
  // std::clamp needs its low bound first, so the bounds are sorted: a minimum of 10 and a maximum
  // of 0 give 0 to 10.
  const double lo = std::min(_minimum, _maximum), hi = std::max(_minimum, _maximum);
  return std::clamp(value, lo, hi);
}

int QORVidCtlSlider2::PerformDragStart() {
  if (!GetEnableFlag() || _dragging) return 0;
  QORSmartPtr<QORVidCtlSlider2> self(this);
  // Set before the event so that a handler can already move or end the drag.
  _dragging = true;
  DispatchNewEvent(DragStarted());
  return 1;
}

int QORVidCtlSlider2::PerformDragTo(double value) {
  if (!GetEnableFlag() || !_dragging) return 0;
  return PerformSetValue(value);
}

int QORVidCtlSlider2::PerformDragEnd() {
  // The enable flag is not tested, so a slider disabled during a drag can still end it.
  if (!_dragging) return 0;
  QORSmartPtr<QORVidCtlSlider2> self(this);
  _dragging = false;
  DispatchNewEvent(DragEnded());
  return 1;
}

int QORVidCtlSlider2::PerformSetValue(double value) {
  if (!GetEnableFlag()) return 0;
  QORSmartPtr<QORVidCtlSlider2> self(this);
  const double v = Clamp(value);
  // A value already in place counts as accepted and returns 1, but raises no event.
  if (v == _value) return 1;
  SetValue(v);
  DispatchNewEvent(ValueChanged());
  return 1;
}

QORMathVector2Df QORVidCtlSlider2::ComputeContentSize() {
  if (GetChildWidgetCount() > 0) return QORVidCtl::ComputeContentSize();
  const float density = GetDensity();
  return QORMathVector2Df(TrackLength * density, TrackThickness * density);
}

double QORVidCtlSlider2::ValueAtPixel(float x) const {
  float left = 0.0f, top = 0.0f;
  GetPositionInViewer(left, top);
  // The right edge is outside the rectangle: the last pixel column inside it is the maximum.
  const float span = GetDimension().GetX() - 1.0f;
  // With left 20, width 101 and x 70, the span is 100 and t is 0.5, so a range of 0 to 200 gives
  // 100. Positions outside the track stop at its ends, and a width of one pixel or less gives the
  // minimum.
  const double t = span > 0.0f ? std::clamp(static_cast<double>(x - left) / span, 0.0, 1.0) : 0.0;
  return Clamp(_minimum + t * (_maximum - _minimum));
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlSlider2)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORVidCtlSlider2, Value, double)
  QOR_SYP_PROPERTY(QORVidCtlSlider2, Minimum, double)
  QOR_SYP_PROPERTY(QORVidCtlSlider2, Maximum, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlSlider2, DragStarted)
  QOR_SYP_EVENT(QORVidCtlSlider2, DragEnded)
  QOR_SYP_EVENT(QORVidCtlSlider2, ValueChanged)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlSlider2), "QORVidCtl")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlSlider2SYPMetaClassBuilder", &fctCreateQORVidCtlSlider2SYPMetaClassBuilder);
  return true;
}();
}  // namespace
