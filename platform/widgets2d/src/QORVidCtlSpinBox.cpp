// The integer spin box: its value within its range, the user's edits and their event, and its meta-class builder.
#include "QORVidCtlSpinBox.h"

#include "QORFillDictionary.h"
#include "QORVidCtlRange.h"
#include "QORVidKeyboardFocus.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidRoutedEvent.h"

#include <algorithm>
#include <climits>
#include <string>

// Holds an integer within a range. Sets from code, bound changes and user edits all end in
// ChangeValue, which clamps, stores, invalidates the layout and announces Value. EnterValue, which
// StepBy uses, also raises ValueChanged, and only if the clamped number differs from the old one.
QOR_IMPLEMENT_CLASS(QORVidCtlSpinBox, QORVidCtl, "QORWidgets2D")

QORVidCtlSpinBox::QORVidCtlSpinBox(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {}

QORVidCtlSpinBox::~QORVidCtlSpinBox() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlSpinBox, ValueChanged, QORSYPEventArgs)

void QORVidCtlSpinBox::ChangeValue(int value) {
  // Relies on the minimum not exceeding the maximum, which SetBound keeps by moving the other
  // bound along.
  value = std::clamp(value, _minimum, _maximum);
  if (value == _value) return;
  _value = value;
  // The natural size follows the digits shown, so going from 9 to 10 can widen the box.
  InvalidateLayout();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Value");
}

void QORVidCtlSpinBox::SetValue(int value) { ChangeValue(value); }

void QORVidCtlSpinBox::SetMinimum(int minimum) {
  // In a range of 0 to 5, a minimum of 8 lifts the maximum to 8 as well, and the value then
  // follows to 8 without a ValueChanged event.
  if (QORVidCtlRange::SetBound(this, _minimum, _maximum, minimum, true)) ChangeValue(_value);
}

void QORVidCtlSpinBox::SetMaximum(int maximum) {
  if (QORVidCtlRange::SetBound(this, _maximum, _minimum, maximum, false)) ChangeValue(_value);
}

bool QORVidCtlSpinBox::EnterValue(int value) {
  const int before = _value;
  ChangeValue(value);
  // A step at the bound clamps back to the same number, so it returns false and stays silent.
  if (_value == before) return false;
  DispatchNewEvent(ValueChanged());
  return true;
}

bool QORVidCtlSpinBox::StepBy(int steps) {
  // In long arithmetic: a step past INT_MAX lands on the bound, never wraps.
  const long long target = static_cast<long long>(_value) + steps;
  // Brings the sum back into int before the cast; ChangeValue then applies the box's own range.
  return EnterValue(static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)));
}

QORMathVector2Df QORVidCtlSpinBox::ComputeContentSize() {
  if (GetChildWidgetCount() > 0) return QORVidCtl::ComputeContentSize();
  return QORVidKeyboardFocus::FieldSize(QORUnicodeString(std::to_string(_value).c_str()), GetDensity());
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlSpinBox)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORVidCtlSpinBox, Minimum)
  QOR_SYP_PROPERTY_INT(QORVidCtlSpinBox, Maximum)
  QOR_SYP_PROPERTY_INT(QORVidCtlSpinBox, Value)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlSpinBox, ValueChanged)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlSpinBox), "QORVidCtl")

namespace {
const bool g_registered = [] {
  // The address of the builder is stored under this string during static initialisation, before
  // anything can look it up from main.
  QORFillDictionary::Register("QORVidCtlSpinBoxSYPMetaClassBuilder", &fctCreateQORVidCtlSpinBoxSYPMetaClassBuilder);
  return true;
}();
}  // namespace
