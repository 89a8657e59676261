// The line element: its two ends, colour and thickness, with its meta-class builder.
#include "QORVidLine.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidMathBoxing.h"

#include <cmath>

// Holds a line's two ends, colour and thickness, and guards them against values that can't be
// drawn. Both point setters go through SetPoint, and each setter hands its change on under the
// property's name. The overlay painter reads the ends relative to the father widget.
QOR_IMPLEMENT_CLASS(QORVidLine, QORVidWidget, "QORWidgets2D")

QORVidLine::QORVidLine(QORCommand* father, const QORString& name) : QORVidWidget(father, name) {}

QORVidLine::~QORVidLine() = default;

// The field must be a member of this line and the name that of its property. A point with a NaN or
// infinite coordinate is refused before anything changes.
HRESULT QORVidLine::SetPoint(QORMathPoint2Df& field, const QORMathPoint2Df& point, const char* name) {
  if (!std::isfinite(point.GetX()) || !std::isfinite(point.GetY())) return E_INVALIDARG;
  QOR_SYP_CHANGE_PROPERTY(this, field, point, name);
  return S_OK;
}

HRESULT QORVidLine::SetStartPoint(const QORMathPoint2Df& point) { return SetPoint(_start, point, "StartPoint"); }

HRESULT QORVidLine::SetEndPoint(const QORMathPoint2Df& point) { return SetPoint(_end, point, "EndPoint"); }

void QORVidLine::SetLineColor(const QORVidColor& color) { QOR_SYP_CHANGE_PROPERTY(this, _color, color, "LineColor"); }

HRESULT QORVidLine::SetThickness(double thickness) {
  // The finite test is needed beside the comparison, since NaN <= 0 is false and NaN would pass.
  if (!std::isfinite(thickness) || thickness <= 0) return E_INVALIDARG;
  QOR_SYP_CHANGE_PROPERTY(this, _thickness, thickness, "Thickness");
  return S_OK;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidLine)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORVidLine, StartPoint, QORMathPoint2Df)
  QOR_SYP_PROPERTY(QORVidLine, EndPoint, QORMathPoint2Df)
  QOR_SYP_PROPERTY(QORVidLine, LineColor, QORVidColor)
  QOR_SYP_PROPERTY(QORVidLine, Thickness, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidLine), "QORVidWidget")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidLineSYPMetaClassBuilder", &fctCreateQORVidLineSYPMetaClassBuilder);
  return true;
}();
}  // namespace
