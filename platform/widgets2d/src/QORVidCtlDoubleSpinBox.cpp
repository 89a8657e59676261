// The decimal spin box: its rounded value within its range, its line editor, the user's edits, the focus, and its meta-class builder.
#include "QORVidCtlDoubleSpinBox.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidCtlRange.h"
#include "QORVidRoutedEvent.h"
#include "QORWeakRef.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

// Holds a decimal number within a range and shows it in a child line editor. Sets from code and
// edits by the user both pass through ChangeValue, which rounds, clamps, stores, rewrites the
// editor and announces the Value property. User edits arrive through EnterValue, which adds the
// ValueChanged event if the number moved. Typed text counts only once CommitText parses it. The
// focus is one weak reference shared by the boxes, so giving it to one takes it from another.
QOR_IMPLEMENT_CLASS(QORVidCtlDoubleSpinBox, QORVidCtlAbstractSpinBox, "QORWidgets2D")

namespace {
// The box that has the keyboard focus.
QORSysWeakRef<QORVidCtlDoubleSpinBox>& Focused() {
  static QORSysWeakRef<QORVidCtlDoubleSpinBox> focused;
  return focused;
}
}  // namespace

QORVidCtlDoubleSpinBox::QORVidCtlDoubleSpinBox(QORCommand* father, const QORString& name)
    : QORVidCtlAbstractSpinBox(father, name) {
  // Adopt takes over the creation reference, so the box does not hold one too many.
  _lineEditor = QORSmartPtr<QORVidCtlLineEditor>::Adopt(new QORVidCtlLineEditor(nullptr, QORString("LineEditor")));
  AddChild(_lineEditor.Get());
  ShowText();
}

QORVidCtlDoubleSpinBox::~QORVidCtlDoubleSpinBox() = default;

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlDoubleSpinBox, ValueChanged, QORSYPEventArgs)

double QORVidCtlDoubleSpinBox::Rounded(double value) const {
  // With 2 decimals the scale is 100: 1.239 becomes 123.9, rounds to 124 and comes back as 1.24.
  const double scale = std::pow(10.0, _decimals);
  const double r = std::round(value * scale) / scale;
  // Values too large to carry decimals stay as they are.
  return std::isfinite(r) ? r : value;
}

void QORVidCtlDoubleSpinBox::ShowText() {
  _lineEditor->SetText(QORUnicodeString::BuildFromNum(_value, ("%." + std::to_string(_decimals) + "f").c_str()));
}

void QORVidCtlDoubleSpinBox::ChangeValue(double value) {
  // NaN compares unequal to everything, so it would pass the clamp and the equality test and be
  // stored.
  if (std::isnan(value)) return;
  // Clamping comes last so that rounding cannot leave the range: with 1 decimal and a maximum of
  // 1.25, 1.25 rounds to 1.3 and is brought back to 1.25.
  value = std::clamp(Rounded(value), _minimum, _maximum);
  if (value == _value) return;
  _value = value;
  ShowText();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Value");
}

void QORVidCtlDoubleSpinBox::SetValue(double value) { ChangeValue(value); }

void QORVidCtlDoubleSpinBox::SetMinimum(double minimum) {
  // The value is clamped again after a bound moves: a value of 5 becomes 8 under a minimum of 8.
  // This announces properties but raises no ValueChanged event.
  if (!std::isnan(minimum) && QORVidCtlRange::SetBound(this, _minimum, _maximum, minimum, true)) ChangeValue(_value);
}

void QORVidCtlDoubleSpinBox::SetMaximum(double maximum) {
  if (!std::isnan(maximum) && QORVidCtlRange::SetBound(this, _maximum, _minimum, maximum, false)) ChangeValue(_value);
}

void QORVidCtlDoubleSpinBox::SetSingleStep(double step) {
  if (!std::isfinite(step) || step == _singleStep) return;
  _singleStep = step;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "SingleStep");
}

void QORVidCtlDoubleSpinBox::SetDecimals(int decimals) {
  decimals = std::clamp(decimals, 0, 10);
  if (!QOR_SYP_CHANGE_PROPERTY(this, _decimals, decimals, "Decimals")) return;
  const double before = _value;
  ChangeValue(_value);
  // ChangeValue rewrites the text only if the number moved; going from 1 to 2 decimals leaves 1.5
  // as it is, yet "1.5" must become "1.50".
  if (_value == before) ShowText();
}

bool QORVidCtlDoubleSpinBox::EnterValue(double value) {
  const double before = _value;
  ChangeValue(value);
  if (_value == before) return false;
  QORSmartPtr<QORVidCtlDoubleSpinBox> self(this);
  DispatchNewEvent(ValueChanged());
  return true;
}

bool QORVidCtlDoubleSpinBox::EnterText(const QORUnicodeString& text) {
  const std::string& s = text.str();
  if (s.empty()) return false;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse good text.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(s.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (errno == ERANGE || end == s.c_str() || (end && *end != '\0')) return false;
  return EnterValue(value);
}

bool QORVidCtlDoubleSpinBox::CommitText() {
  QORSmartPtr<QORVidCtlDoubleSpinBox> self(this);
  const bool changed = EnterText(_lineEditor->GetText());
  // Runs even when nothing changed, so that refused text such as "12abc" gives way to the current
  // value.
  ShowText();
  return changed;
}

bool QORVidCtlDoubleSpinBox::StepBy(int steps) { return EnterValue(_value + steps * _singleStep); }

void QORVidCtlDoubleSpinBox::SetFocus() {
  Focused().Set(this);
  ++_focusCount;
}

bool QORVidCtlDoubleSpinBox::HasFocus() const { return Focused().Peek() == this; }

void QORVidCtlDoubleSpinBox::SelectAll() {
  _allSelected = true;
  _selectedText = _lineEditor->GetText();
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlDoubleSpinBox)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORVidCtlDoubleSpinBox, Minimum, double)
  QOR_SYP_PROPERTY(QORVidCtlDoubleSpinBox, Maximum, double)
  QOR_SYP_PROPERTY(QORVidCtlDoubleSpinBox, SingleStep, double)
  QOR_SYP_PROPERTY(QORVidCtlDoubleSpinBox, Value, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORVidCtlDoubleSpinBox, Decimals)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlDoubleSpinBox, ValueChanged)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlDoubleSpinBox), "QORVidCtlAbstractSpinBox")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlDoubleSpinBoxSYPMetaClassBuilder",
                              &fctCreateQORVidCtlDoubleSpinBoxSYPMetaClassBuilder);
  return true;
}();
}  // namespace
