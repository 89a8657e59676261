// QOR3DAppArcArrowRep: the torque handle's rotation arrow: a short double-headed arc of constant screen size, with a wider pick ribbon.
#pragma once

#include "QOR3DFinalFilterBagRep.h"
#include "QORGraphicAttributeSet.h"
#include "QORMathAxis.h"
#include "QORMathDirectionf.h"
#include "QORMathPointf.h"
#include "QORMathTransformation.h"

class QOR3DCustomRep;

// The arc lies on the circle of the axis's origin and the radius, in the plane normal to the
// axis's second direction (plane mode 0) or third (any other), centred on the first direction.
// It spans 40 screen millimetres of chord, at most 20 degrees. The owner writes the attributes and
// the local transformation directly and calls BuildRep after each change and each change of view.
class QOR3DAppArcArrowRep : public QOR3DFinalFilterBagRep {
  QOR_DECLARE_CLASS(QOR3DAppArcArrowRep)

 public:
  // A new representation with one reference, the scene graph's (Destroy gives it back).
  static QOR3DAppArcArrowRep* CreateRep(const int& planeMode, bool torqueHandlePickChild);

  void SetAxisAndRadius(const QORMathAxis& axis, const float& radius) {
    _axis = axis;
    _radius = radius;
  }
  void SetPlaneMode(int mode) { _planeMode = mode; }
  int GetPlaneMode() const { return _planeMode; }
  const QORMathAxis& GetAxis() const { return _axis; }
  float GetRadius() const { return _radius; }
  void BuildRep();

  QOR3DCustomRep* GetVisibleChild() const { return _visible; }
  QOR3DCustomRep* GetPickChild() const { return _pick; }
  int GetBufferCapacity() const { return _capacity; }
  const float* GetPointBuffer() const { return _buffer; }

  // Written directly by the owner.
  QORGraphicAttributeSet _attributes{0xFD040400u, 0x000000FFu};
  QORMathTransformation _transformation;

  // The points of an elliptic arc of half-axes a and b in the plane of normal N, from the
  // direction W turned by start to end, into buffer (grown to the point count when needed);
  // returns the point count, 0 when the arc cannot be drawn at the viewer's accuracy.
  static int TessellateArc(const QORMathPoint& centre, double a, double b, const QORMathVector& N,
                           const QORMathVector& W, double start, double end, bool fixedCount, float*& buffer,
                           int& capacity, bool scaleBySize, float fixedSizeRatio);

 protected:
  ~QOR3DAppArcArrowRep() override;
  void Destroy() override;

 private:
  QOR3DAppArcArrowRep(int planeMode);
  void BuildArrowHead(const QORMathPointf& inner, const QORMathPointf& end, float ratio, const QORMathDirectionf& sight,
                      const QORMathDirectionf& up, const QORMathDirectionf& right, float f);

  int _planeMode;
  QORMathAxis _axis;
  float _radius = 0.0f;
  float* _buffer = nullptr;
  int _capacity = 0;
  bool _restrictedPicking;
  QOR3DCustomRep* _visible = nullptr;
  QOR3DCustomRep* _pick = nullptr;
};
