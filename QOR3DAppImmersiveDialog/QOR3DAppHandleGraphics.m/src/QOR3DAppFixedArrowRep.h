// QOR3DAppFixedArrowRep: the torque handle's translation arrow: a straight arrow of constant screen size from a point along a direction, with a wider pick area.
#pragma once

#include "QOR3DFinalFilterBagRep.h"
#include "QORGraphicAttributeSet.h"
#include "QORMathDirectionf.h"
#include "QORMathPointf.h"
#include "QORMathTransformation.h"

class QOR3DCustomRep;

// The arrow is 16.4 screen millimetres long (a 13.2 mm shaft, a 3.2 mm head 1.5 mm wide), its
// head and pick area widened across the line of sight. The owner writes the local
// transformation directly and calls BuildRep after each change and each change of view.
class QOR3DAppFixedArrowRep : public QOR3DFinalFilterBagRep {
  QOR_DECLARE_CLASS(QOR3DAppFixedArrowRep)

 public:
  // A new representation with one reference, the scene graph's (Destroy gives it back).
  static QOR3DAppFixedArrowRep* CreateRep(const QORMathPointf& origin, const QORMathDirectionf& direction,
                                          const QORGraphicAttributeSet& attributes, bool torqueHandlePickChild);

  void SetOriginAndDirection(const QORMathPointf& origin, const QORMathDirectionf& direction) {
    _origin = origin;
    _direction = direction;
  }
  const QORMathPointf& GetOrigin() const { return _origin; }
  const QORMathDirectionf& GetDirection() const { return _direction; }
  void BuildRep();

  QOR3DCustomRep* GetVisibleChild() const { return _visible; }
  QOR3DCustomRep* GetPickChild() const { return _pick; }

  // Written directly by the owner.
  QORGraphicAttributeSet _attributes;
  QORMathTransformation _transformation;

 protected:
  ~QOR3DAppFixedArrowRep() override;
  void Destroy() override;

 private:
  QOR3DAppFixedArrowRep(const QORMathPointf& origin, const QORMathDirectionf& direction,
                        const QORGraphicAttributeSet& attributes);
  void BuildArrowHead(const QORMathPointf& p, const QORMathDirectionf& d, const QORMathVectorf& side, float ratio,
                      const QORMathDirectionf& sight, const QORMathDirectionf& up, const QORMathDirectionf& right,
                      float f);

  QORMathPointf _origin;
  QORMathDirectionf _direction;
  bool _restrictedPicking;
  QOR3DCustomRep* _visible = nullptr;
  QOR3DCustomRep* _pick = nullptr;
};
