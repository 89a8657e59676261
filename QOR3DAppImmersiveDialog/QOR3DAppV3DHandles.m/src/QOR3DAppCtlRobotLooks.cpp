// QOR3DAppCtlRobotLooks: completes the shown shapes of the robots' sheets from their names.
#include "QOR3DAppCtlRobotLooks.h"

#include "QORISYPIntrospectable.h"
#include "QORMathConstants.h"
#include "QORShape.h"
#include "QORSYPTemplateData.h"
#include "QORV3DCtlHandle.h"
#include "QORV3DGraphicPrimitive.h"

#include <cmath>
#include <cstring>

namespace {

// Proportions of the main size: an arrow's head and shaft, a line's width, an arc's band.
constexpr double kHeadLength = 0.25;
constexpr double kHeadRadius = 0.08;
constexpr double kShaftWidth = 0.03;
constexpr double kLineWidth = 0.015;
constexpr double kBandWidth = 0.06;
// An arc runs from 35 to 55 degrees between the two other axes.
constexpr double kArcStart = 35.0 * QORPI / 180.0;
constexpr double kArcAngle = 20.0 * QORPI / 180.0;

struct Role {
  const char* prefix;
  QORShape::Kind kind;
};
constexpr Role kRoles[] = {{"Arrow", QORShape::Arrow},
                           {"Line", QORShape::Segment},
                           {"Plane", QORShape::Square},
                           {"Arc", QORShape::ArcRibbon}};

QORMathVector Axis(int a) { return a == 0 ? QORMathI : a == 1 ? QORMathJ : QORMathK; }

// The role and axis a name gives, false for a name outside the convention.
bool Parse(const char* name, QORShape::Kind& kind, int& axis) {
  if (!name) return false;
  for (const Role& role : kRoles) {
    const size_t n = std::strlen(role.prefix);
    if (std::strncmp(name, role.prefix, n) != 0 || std::strlen(name) != n + 1) continue;
    const char letter = name[n];
    if (letter < 'X' || letter > 'Z') return false;
    kind = role.kind;
    axis = letter - 'X';
    return true;
  }
  return false;
}

void CompleteShape(QORV3DGraphicPrimitive& primitive, QORShape::Kind kind, int axis) {
  // The sheet's kind wins; a primitive whose kind differs from its name's is not ours to shape.
  QORShape shape = primitive.GetShape();
  if (shape.GetKind() != kind) return;
  const QORMathVector along = Axis(axis), next = Axis((axis + 1) % 3), last = Axis((axis + 2) % 3);
  const double size = shape.GetMainSize();
  shape.SetAxis(along);
  shape.SetReference(next);
  switch (kind) {
    case QORShape::Arrow:
      shape.SetHeadLength(kHeadLength * size);
      shape.SetHeadRadius(kHeadRadius * size);
      shape.SetWidth(kShaftWidth * size);
      break;
    case QORShape::Segment:
      shape.SetWidth(kLineWidth * size);
      break;
    case QORShape::ArcRibbon:
      shape.SetReference(std::cos(kArcStart) * next + std::sin(kArcStart) * last);
      shape.SetAngle(kArcAngle);
      shape.SetWidth(kBandWidth * size);
      break;
    default:
      break;
  }
  primitive.SetShape(shape);
}

// The handle's own colour, false when it has none.
bool HandleColour(QORBaseUnknown* handle, QORVidColor& colour) {
  QORISYPIntrospectable_var intro(handle);
  if (!intro || !intro->ContainsProperty("HandleColor")) return false;
  QORBaseUnknown* boxed = nullptr;
  if (FAILED(intro->GetProperty("HandleColor", boxed)) || !boxed) return false;
  const bool read = QORBoxingOf<QORVidColor>::Unbox(boxed, colour) == S_OK;
  boxed->Release();
  return read;
}

QORVidColor Lighter(const QORVidColor& colour) {
  auto half = [](uint8_t c) { return static_cast<uint8_t>(c + (255 - c) / 2); };
  return QORVidColor(QORVidRGB(half(colour.GetRed()), half(colour.GetGreen()), half(colour.GetBlue())),
                     colour.GetAlpha());
}

}  // namespace

void QOR3DAppCtlRobotLooks::Complete(QORSYPTemplateData* data) {
  if (!data) return;
  for (int i = 0; i < data->GetElementCount(); ++i) {
    QORShape::Kind kind = QORShape::None;
    int axis = 0;
    if (!Parse(data->GetElementName(i), kind, axis)) continue;
    if (auto* primitive = QORSysDynamicCast<QORV3DGraphicPrimitive>(data->GetElement(i)))
      CompleteShape(*primitive, kind, axis);
  }
}

void QOR3DAppCtlRobotLooks::Complete(QORSYPTemplateData* robotData, const QORListPtrQORBaseUnknown& handles) {
  Complete(robotData);
  for (int i = 1; i <= handles.Size(); ++i)
    if (auto* handle = QORSysDynamicCast<QORV3DCtl>(handles[i])) Complete(handle->GetTemplateData());
}

void QOR3DAppCtlRobotLooks::Light(const QORListPtrQORBaseUnknown& handles) {
  for (int i = 1; i <= handles.Size(); ++i) {
    auto* handle = QORSysDynamicCast<QORV3DCtlHandle>(handles[i]);
    QORVidColor colour;
    if (!handle || !handle->GetTemplateData() || !HandleColour(handle, colour)) continue;
    if (handle->GetPressedFlag()) colour = Lighter(colour);
    QORSYPTemplateData* data = handle->GetTemplateData();
    for (int e = 0; e < data->GetElementCount(); ++e) {
      QORShape::Kind kind = QORShape::None;
      int axis = 0;
      const char* name = data->GetElementName(e);
      // The grab too: where it is seen, it is the handle's shape.
      if (!Parse(name, kind, axis) && std::strcmp(name ? name : "", "GPManip") != 0) continue;
      if (auto* primitive = QORSysDynamicCast<QORV3DGraphicPrimitive>(data->GetElement(e))) primitive->SetColor(colour);
    }
  }
}
