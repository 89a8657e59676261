// The magnitudes of the process: length in metres shown in millimetres, angle in radians shown in degrees, and the dimensionless one.
#include "QORIZulMagnitude.h"

#include <cmath>
#include <string>

QOR_IMPLEMENT_CLASS(QORIZulMagnitude, QORBaseUnknown, "QORKnowledge")

QORIZulMagnitude::QORIZulMagnitude(const QORString& name, QORIZulUnit* unit) : _name(name), _unit(unit) {}
QORIZulMagnitude::~QORIZulMagnitude() = default;

QORIZulMagnitude* QORIZulMagnitude::Get(const char* name) {
  struct Known {
    QORIZulMagnitude* length;
    QORIZulMagnitude* angle;
    QORIZulMagnitude* dimensionless;
  };
  // Made once and kept for the process (reachable, never freed).
  static Known* known = [] {
    QORIZulUnit_var mm = QORIZulUnit_var::Adopt(new QORIZulUnit(QORString("mm"), 0.001));
    QORIZulUnit_var deg = QORIZulUnit_var::Adopt(new QORIZulUnit(QORString("deg"), std::acos(-1.0) / 180.0));
    return new Known{new QORIZulMagnitude(QORString("LENGTH"), mm.Get()),
                     new QORIZulMagnitude(QORString("ANGLE"), deg.Get()),
                     new QORIZulMagnitude(QORString("DIMENSIONLESS"), nullptr)};
  }();
  const std::string n = name ? name : "";
  if (n == "LENGTH") return known->length;
  if (n == "ANGLE") return known->angle;
  if (n == "DIMENSIONLESS") return known->dimensionless;
  return nullptr;
}
