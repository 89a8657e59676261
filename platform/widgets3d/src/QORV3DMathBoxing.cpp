// The text forms of the math values that style sheets give 3D widget properties.
#include "QORV3DMathBoxing.h"

#include "QORSYPStyle.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Exactly count finite numbers, separated by blanks or one comma each ("1 0 0", "1, 0, 0"). A
// partial or trailing text is no value: a sheet that writes two coordinates for a point means
// something else than a point on the z = 0 plane.
bool ReadNumbers(const std::string& text, double* out, int count) {
  const char* p = text.c_str();
  for (int i = 0; i < count; ++i) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (i > 0 && *p == ',') {
      ++p;
      while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    }
    if (!*p) return false;
    char* end = nullptr;
    out[i] = std::strtod(p, &end);
    if (end == p || !std::isfinite(out[i])) return false;
    p = end;
  }
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  return *p == '\0';
}

QORBaseUnknown* ConvertPoint(const QORUnicodeString& text) {
  double v[3];
  return ReadNumbers(text.str(), v, 3) ? QORBoxingOfQORMathPoint::Box(QORMathPoint(v[0], v[1], v[2])) : nullptr;
}
QORBaseUnknown* ConvertVector(const QORUnicodeString& text) {
  double v[3];
  return ReadNumbers(text.str(), v, 3) ? QORBoxingOfQORMathVector::Box(QORMathVector(v[0], v[1], v[2])) : nullptr;
}

const bool g_registered = [] {
  QORSYPStyle::RegisterValueConverter("QORMathPoint", &ConvertPoint);
  QORSYPStyle::RegisterValueConverter("QORMathVector", &ConvertVector);
  return true;
}();

}  // namespace
