// The text forms of the plane math values that style sheets give widget properties.
#include "QORVidMathBoxing.h"

#include "QORSYPStyle.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Exactly two finite numbers that fit a float; a partial or trailing text is no value.
bool ReadPair(const std::string& text, float& x, float& y) {
  const char* p = text.c_str();
  double v[2];
  for (int i = 0; i < 2; ++i) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (i == 1 && *p == ',') {
      ++p;
      while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    }
    if (!*p) return false;
    char* end = nullptr;
    v[i] = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
  }
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  x = static_cast<float>(v[0]);
  y = static_cast<float>(v[1]);
  return *p == '\0' && std::isfinite(x) && std::isfinite(y);
}

QORBaseUnknown* ConvertPoint2Df(const QORUnicodeString& text) {
  float x = 0, y = 0;
  return ReadPair(text.str(), x, y) ? QORBoxingOfQORMathPoint2Df::Box(QORMathPoint2Df(x, y)) : nullptr;
}
QORBaseUnknown* ConvertVector2Df(const QORUnicodeString& text) {
  float x = 0, y = 0;
  return ReadPair(text.str(), x, y) ? QORBoxingOfQORMathVector2Df::Box(QORMathVector2Df(x, y)) : nullptr;
}

const bool g_registered = [] {
  QORSYPStyle::RegisterValueConverter("QORMathPoint2Df", &ConvertPoint2Df);
  QORSYPStyle::RegisterValueConverter("QORMathVector2Df", &ConvertVector2Df);
  return true;
}();

}  // namespace
