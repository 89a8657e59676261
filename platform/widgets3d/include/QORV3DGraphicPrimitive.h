// QORV3DGraphicPrimitive: one graphic primitive a 3D widget draws (a line, an arrow, a disc, ...), kept for inspection.
#pragma once

#include "QORMathPoint.h"
#include "QORString.h"
#include "QORV3DManipulatorParameters.h"
#include "QORV3DWidget.h"

#include <cstdint>
#include <vector>

// A headless toolkit draws nothing: a primitive records its kind (a free name such as "Line",
// "Arrow", "Disc"), its points in the coordinates of the widget that holds it and its colour,
// so that a test or a demo sees what would be drawn. Reference counted; the widget that draws
// it holds it (QORV3DWidget::AddPrimitive).
//
// A primitive is also a 3D widget that a template names: the one a handle's template names
// "GPManip" is what the user grabs, and carries the manipulator parameters of the handle
// (QORV3DCtlHandle::GetManipulatorParameters reads and writes them there when it has one).
// Its Drag event is raised by whoever drags the primitive on its own.
class QORV3DGraphicPrimitive : public QORV3DWidget {
  QOR_DECLARE_CLASS(QORV3DGraphicPrimitive)

 public:
  explicit QORV3DGraphicPrimitive(const QORString& kind = QORString(""));

  static QORSYPEvent* Drag();

  const QORV3DManipulatorParameters& GetManipulatorParameters() const { return _parameters; }
  void SetManipulatorParameters(const QORV3DManipulatorParameters& parameters) { _parameters = parameters; }

  const QORString& GetKind() const { return _kind; }
  void AddPoint(const QORMathPoint& point) { _points.push_back(point); }
  int GetPointCount() const { return static_cast<int>(_points.size()); }
  // 0-based; the origin outside the range.
  QORMathPoint GetPoint(int index) const;

  // Each channel keeps the low 8 bits; opaque white until set.
  void SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha);
  void GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue, unsigned int& alpha) const;

 protected:
  ~QORV3DGraphicPrimitive() override;

 private:
  QORString _kind;
  std::vector<QORMathPoint> _points;
  uint8_t _rgba[4] = {255, 255, 255, 255};
  QORV3DManipulatorParameters _parameters;
};
