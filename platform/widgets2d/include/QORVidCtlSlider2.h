// QORVidCtlSlider2: a horizontal slider over a real value, whose drags the user starts and ends.
#pragma once

#include "QORSYPEvent.h"
#include "QORVidCtl.h"

// The range (0 to 100 until set) is what the slider shows; the value is stored as given, so a
// value bound to the slider from elsewhere is never changed behind its owner's back. Setting
// announces Value, Minimum and Maximum as they change.
//
// The user's drag (PerformDragStart, PerformDragTo, PerformDragEnd, which the host calls for the
// user) raises the bubbling routed events DragStarted and DragEnded around the value changes;
// each move that changes the value, during a drag or by PerformSetValue, raises ValueChanged.
// A disabled slider refuses the user. By pixel (QORVidPointerEditor), a press on the track
// sets the value under the pointer as a click does, and moves with the button held drag it
// there, the drag starting at the first move and ending at the release.
//
// Seen by styles through the meta-class "QORVidCtlSlider2" (base "QORVidCtl"): double
// properties Value, Minimum, Maximum; events DragStarted, DragEnded, ValueChanged.
class QORVidCtlSlider2 : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlSlider2)

 public:
  explicit QORVidCtlSlider2(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* DragStarted();
  static QORSYPEvent* DragEnded();
  static QORSYPEvent* ValueChanged();

  double GetValue() const { return _value; }
  void SetValue(double value);
  double GetMinimum() const { return _minimum; }
  void SetMinimum(double minimum);
  double GetMaximum() const { return _maximum; }
  void SetMaximum(double maximum);
  bool IsDragging() const { return _dragging; }

  // 1 when done, 0 when refused (disabled; a drag already running or not running).
  int PerformDragStart();
  // The handle moved to value during the drag (the value is brought into the range, as a
  // handle cannot leave it).
  int PerformDragTo(double value);
  int PerformDragEnd();
  // A click on the track: the value jumps there without a drag.
  int PerformSetValue(double value);

  // The track, in pixels at density 1, is the slider's content: its width spans the range.
  static constexpr float TrackLength = 120.0f;
  static constexpr float TrackThickness = 16.0f;
  // The value under the viewer's pixel column x: the minimum at the track's left edge, the
  // maximum at its right edge, brought into the range beyond them.
  double ValueAtPixel(float x) const;

 protected:
  ~QORVidCtlSlider2() override;
  QORMathVector2Df ComputeContentSize() override;

 private:
  double Clamp(double value) const;

  double _value = 0.0;
  double _minimum = 0.0;
  double _maximum = 100.0;
  bool _dragging = false;
};
