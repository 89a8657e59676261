// A recorded 3D graphic primitive: kind, points and colour.
#include "QORV3DGraphicPrimitive.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORV3DManipulationEventArgs.h"

QOR_IMPLEMENT_CLASS(QORV3DGraphicPrimitive, QORV3DWidget, "QORWidgets3D")

QORSYPEvent* QORV3DGraphicPrimitive::Drag() {
  static QORSYPEventSlot slot;
  return slot.Get(QORV3DWidget::GetEventFactory(), "Drag", QORSYPRoutingBubble,
                  QORV3DManipulationEventArgs::MetaObject(), QORV3DGraphicPrimitive::MetaObject(), __FILE__, __LINE__);
}

QORV3DGraphicPrimitive::QORV3DGraphicPrimitive(const QORString& kind) : QORV3DWidget(nullptr, kind), _kind(kind) {}

QORV3DGraphicPrimitive::~QORV3DGraphicPrimitive() = default;

QORMathPoint QORV3DGraphicPrimitive::GetPoint(int index) const {
  return index >= 0 && index < GetPointCount() ? _points[index] : QORMathPoint();
}

void QORV3DGraphicPrimitive::SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha) {
  _rgba[0] = static_cast<uint8_t>(red);
  _rgba[1] = static_cast<uint8_t>(green);
  _rgba[2] = static_cast<uint8_t>(blue);
  _rgba[3] = static_cast<uint8_t>(alpha);
}

void QORV3DGraphicPrimitive::GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue,
                                          unsigned int& alpha) const {
  red = _rgba[0];
  green = _rgba[1];
  blue = _rgba[2];
  alpha = _rgba[3];
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DGraphicPrimitive)
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORV3DGraphicPrimitive, Drag)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DGraphicPrimitive), "QORV3DWidget",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DGraphicPrimitiveSYPMetaClassBuilder",
                              &fctCreateQORV3DGraphicPrimitiveSYPMetaClassBuilder);
  return true;
}();
}  // namespace
