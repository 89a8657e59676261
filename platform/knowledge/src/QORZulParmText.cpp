// A parameter's value shown in its unit, and typed texts read whole, finite and within the manipulator's bounds.
#include "QORZulParmText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {
bool IsBoolean(QORIZulParm* parm) { return parm->GetTypeName() == "Boolean"; }

QORIZulUnit* UnitOf(QORIZulParm* parm) {
  QORIZulMagnitude* magnitude = parm->GetMagnitude();
  return magnitude ? magnitude->GetDisplayUnit() : nullptr;
}

std::string_view Trimmed(std::string_view s) {
  const size_t begin = s.find_first_not_of(" \t");
  // For a text of blanks only, begin would lie past the end and substr would throw.
  if (begin == std::string_view::npos) return {};
  const size_t end = s.find_last_not_of(" \t");
  return s.substr(begin, end - begin + 1);
}

std::string Number(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  // A negative zero prints as "-0", so its sign is dropped for display.
  return text == "-0" ? "0" : text;
}
}  // namespace

double QORZulParmText::GetShownValue(QORIZulParm* parm) {
  if (!parm) return 0.0;
  QORIZulUnit* unit = UnitOf(parm);
  // Stored values are divided by the unit's factor: a length stored as 0.05 with factor 0.001 is
  // shown as 50.
  return unit ? unit->ConvertFromStorage(parm->GetStoredValue()) : parm->GetStoredValue();
}

QORUnicodeString QORZulParmText::Format(QORIZulParm* parm) {
  if (!parm) return QORUnicodeString("");
  if (IsBoolean(parm)) return QORUnicodeString(parm->GetStoredValue() != 0.0 ? "true" : "false");
  QORIZulUnit* unit = UnitOf(parm);
  std::string text = Number(GetShownValue(parm));
  if (unit) text += unit->GetName().str();
  return QORUnicodeString(text);
}

HRESULT QORZulParmText::Parse(QORIZulParm* parm, const QORUnicodeString& text, double& stored) {
  if (!parm) return E_INVALIDARG;
  std::string_view s = Trimmed(text.str());
  if (IsBoolean(parm)) {
    if (s == "true" || s == "1") return stored = 1.0, S_OK;
    if (s == "false" || s == "0") return stored = 0.0, S_OK;
    return E_INVALIDARG;
  }
  // from_chars takes no '+': the sign is the user's habit, not part of the number.
  if (!s.empty() && s.front() == '+') {
    // One sign at most is allowed: "+-5" is refused just below, "++5" and "+ 5" by the check that
    // follows.
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return E_INVALIDARG;
  }
  if (s.empty() || s.front() == '+' || s.front() == ' ' || s.front() == '\t') return E_INVALIDARG;
  double value = 0.0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan" as numbers, hence the finite test besides the error
  // code.
  if (ec != std::errc() || !std::isfinite(value)) return E_INVALIDARG;
  QORIZulUnit* unit = UnitOf(parm);
  // from_chars stops at the first character that is not part of the number, so "12 mm" leaves "
  // mm", trimmed here to "mm".
  const std::string_view rest = Trimmed(std::string_view(end, static_cast<size_t>(s.data() + s.size() - end)));
  if (!rest.empty() && (!unit || rest != unit->GetName().str())) return E_INVALIDARG;
  // Passing false avoids creating a manipulator just to read a text. The bounds are in the display
  // unit, so the typed value is tested before it is converted.
  if (QORIZulManipulator* manipulator = parm->GetManipulator(false))
    if (!manipulator->Accepts(value)) return E_FAIL;
  const double converted = unit ? unit->ConvertToStorage(value) : value;
  // A finite number can still overflow when multiplied by a factor above 1.
  if (!std::isfinite(converted)) return E_INVALIDARG;
  stored = converted;
  return S_OK;
}
